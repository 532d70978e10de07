#pragma once

#include <ctime>
#include <string>

namespace velkor
{

// "03 Jul 2026 02:05:09PM": 22 characters, English month names and AM/PM whatever the locale.
std::string formatTimestamp (const std::tm& localTime);

// The current local time, truncated to whole seconds, as formatTimestamp lays it out.
std::string makeTimestamp();

} // namespace velkor
