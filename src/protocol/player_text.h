#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Protocol {

/// Player-written text made fit for a message's text field: every invalid UTF-8 sequence becomes U+FFFD (a peer's
/// parser refuses a message whose text is not UTF-8), and the result is cut to at most `maxBytes` bytes without
/// splitting a character. Without a limit nothing is cut.
std::string FitPlayerText(std::string_view text, std::size_t maxBytes = std::string_view::npos);

} // namespace Protocol
