#pragma once
// Every window control kind, for the windows that use many of them.
#include "platform/vb/CheckBox.h"
#include "platform/vb/ComboBox.h"
#include "platform/vb/CommandButton.h"
#include "platform/vb/ControlArray.h"
#include "platform/vb/Frame.h"
#include "platform/vb/Label.h"
#include "platform/vb/OptionButton.h"
#include "platform/vb/PictureBox.h"
#include "platform/vb/TextBox.h"
#include "platform/vb/Timer.h"
