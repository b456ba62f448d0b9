#pragma once
// Every instrument control, for the windows that place them.
#include "platform/instruments/CBarMeter.h"
#include "platform/instruments/CKnob.h"
#include "platform/instruments/CLed.h"
#include "platform/instruments/CScope.h"
#include "platform/instruments/CSlider.h"
#include "platform/instruments/CStripChart.h"
#include "platform/instruments/CToggleSwitch.h"
#include "platform/instruments/Grid.h"
