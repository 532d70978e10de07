#pragma once

#include <string>
#include <string_view>

namespace velkor
{

// "<timestamp>  <message>\n", the message cut at its first NUL. The writer stores it with CR LF line ends.
std::string composeLogLine (std::string_view timestamp, const std::string& message);

// The bytes a line is stored as: every LF, the line's end and any inside the message, becomes CR LF.
std::string withCrLfLineEnds (std::string_view text);

} // namespace velkor
