/*
 * Counts each byte that is not a UTF-8 continuation byte (10xxxxxx) as a character, and cuts the
 * text just before the 201st.
 */
#include "platform/vbrt/Quote.h"

namespace vbrt {

std::string clipped(std::string_view text) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    if (!continuation && ++characters > kQuotedCharacters) return std::string(text.substr(0, i)) + "...";
  }
  return std::string(text);
}

std::string quoted(std::string_view text) { return "\"" + clipped(text) + "\""; }

}  // namespace vbrt
