#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What an answer repeats of the call it answers: never more than a few hundred bytes, whatever the
// call held, so that a reply is as large as what it says and not as what it was asked.
namespace velkor::atspi
{

// The most a name has on the bus: an interface's, a member's, a bus name, a signature.
inline constexpr size_t longestName = 255;

// The text, or where it is longer than the limit (at least a few bytes), its start and a mark
// ("…") in that many bytes: cut between characters, so that UTF-8 stays UTF-8.
std::string cutShort (std::string_view text, size_t limit);

// A name a call gave, as an error may repeat it: at most as long as a name can be.
inline std::string echoedName (std::string_view name)
{
    return cutShort (name, longestName);
}

} // namespace velkor::atspi
