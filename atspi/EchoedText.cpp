#include "EchoedText.h"

#include <cassert>

namespace velkor::atspi
{

std::string cutShort (std::string_view text, size_t limit)
{
    constexpr std::string_view mark = "\u2026";
    assert (limit >= mark.size());

    if (text.size() <= limit)
        return std::string (text);

    // Back to the first byte of the character the cut would fall in (UTF-8's continuation bytes
    // are 10xxxxxx).
    auto end = limit - mark.size();

    while (end > 0 && (static_cast<unsigned char> (text[end]) & 0xc0) == 0x80)
        --end;

    return std::string (text.substr (0, end)) + std::string (mark);
}

} // namespace velkor::atspi
