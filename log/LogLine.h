#pragma once

#include <string>
#include <string_view>

namespace velkor
{

// "<timestamp>  <message>\n", the message cut at its first NUL. The line end becomes CR LF on disk.
std::string composeLogLine (std::string_view timestamp, const std::string& message);

// What a Windows text-mode stream puts on disk for the given text: every LF becomes CR LF.
std::string toTextModeBytes (std::string_view text);

} // namespace velkor
