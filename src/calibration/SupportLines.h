#pragma once
// Whom the operator calls when the unit's calibration cannot be confirmed. Set for a build with
// cmake -DVANTREL_SUPPORT_CONTACT_LINE="..." -DVANTREL_SUPPORT_PHONE_LINE="...".
#include <string_view>

#ifndef VANTREL_SUPPORT_CONTACT_LINE
#define VANTREL_SUPPORT_CONTACT_LINE "Please contact Vantrel technical support"
#endif
#ifndef VANTREL_SUPPORT_PHONE_LINE
#define VANTREL_SUPPORT_PHONE_LINE "Telephone: 555-0100"
#endif

namespace vantrel::calibration {

inline constexpr std::string_view SupportContactLine = VANTREL_SUPPORT_CONTACT_LINE;
inline constexpr std::string_view SupportPhoneLine = VANTREL_SUPPORT_PHONE_LINE;

}  // namespace vantrel::calibration
