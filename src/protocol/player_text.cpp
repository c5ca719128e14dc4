#include "protocol/player_text.h"

#include <utf8.h>

#include <iterator>

namespace Protocol {

std::string FitPlayerText(std::string_view text, std::size_t maxBytes)
{
    std::string valid;
    valid.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    if (valid.size() <= maxBytes) {
        return valid;
    }
    // A continuation byte (10xxxxxx) never starts a character: step back to the start of the one that straddles.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(valid[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    valid.resize(cut);
    return valid;
}

} // namespace Protocol
