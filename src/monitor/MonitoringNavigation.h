#pragma once
// What the window buttons of the two monitoring windows share.
namespace vb {
class Form;
}

namespace vantrel {

class System;

// The first steps of "Main Menu": refuses (with its messages) while a trend file is being
// written or monitoring runs; otherwise hides `window`, shows the main menu with its return
// banner, and sets the set-up line and the multiplexer enable line to 0. The wait that ends
// the banner is the caller's. False when refused.
bool returnToMainMenu(System& sys, vb::Form& window);
// The end of the wait: "Monitor Subject" usable again, banner gone, no sensor check pending.
void endMainMenuWait(System& sys);

// "Summary" and "Premium Monitoring": the window left is hidden before the other is shown,
// and the temperature window, when open, comes last so it stays in front.
void swapMonitoringWindow(System& sys, vb::Form& from, vb::Form& to);

// The buttons both windows carry.
void showMultiplexerWindow(System& sys);
void showTemperatureWindow(System& sys);
void showScheduler(System& sys);
// Brings the temperature window back in front of the monitoring windows while it is open.
void keepTemperatureWindowInFront(System& sys);

}  // namespace vantrel
