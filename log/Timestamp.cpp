/*
 * Turns a moment into fixed-layout text: makeTimestamp reads the clock and converts it to local
 * time, and formatTimestamp lays out any broken-down time it is given.
 */
#include "Timestamp.h"

#include <array>
#include <cstdio>

namespace velkor
{

std::string formatTimestamp (const std::tm& localTime)
{
    // Laid out by hand rather than with strftime, whose %b and %p follow the process's locale.
    static constexpr std::array<const char*, 12> monthNames { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    // Hours 0 and 12 both leave remainder 0 and are shown as 12; hour 14 is shown as 02.
    const auto hour12 = localTime.tm_hour % 12 == 0 ? 12 : localTime.tm_hour % 12;

    char text[32] {};
    // The remainder by 12 keeps the month lookup inside the table.
    std::snprintf (text, sizeof (text), "%02d %s %04d %02d:%02d:%02d%s", localTime.tm_mday,
                   monthNames[static_cast<size_t> (localTime.tm_mon) % monthNames.size()], localTime.tm_year + 1900,
                   hour12, localTime.tm_min, localTime.tm_sec, localTime.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::string makeTimestamp()
{
    const auto now = std::time (nullptr);
    std::tm localTime {};

#ifdef _WIN32
    // The Windows function takes the destination first, the POSIX one the source.
    localtime_s (&localTime, &now);
#else
    localtime_r (&now, &localTime);
#endif

    return formatTimestamp (localTime);
}

} // namespace velkor
