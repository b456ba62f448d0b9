#pragma once
// The dataflow user-interface blocks, each drawn as the window control it derives from.
#include "platform/blocks/UiCheckBox.h"
#include "platform/blocks/UiCommandButton.h"
#include "platform/blocks/UiLabel.h"
#include "platform/blocks/UiNumericText.h"
#include "platform/blocks/UiTextBox.h"
