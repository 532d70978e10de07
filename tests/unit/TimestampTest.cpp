/*
 * Checks the text of timestamps and the bytes of complete log lines. Most tests pass fixed
 * calendar times to the formatter, so the results do not depend on the clock, while makeTimestamp
 * is checked only for its layout. One test changes the locale of the whole process and puts it
 * back when its guard goes out of scope. The log line tests chain composition and line-end
 * conversion, as the bytes reach the disk.
 */
#include "LogLine.h"
#include "Timestamp.h"
#include "support/LogFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{
// std::tm counts years from 1900 and months from 0, so 2026 and 7 are stored as 126 and 6. The
// weekday, the day of the year and the daylight-saving flag stay 0.
std::tm localTime (int year, int month, int day, int hour, int minute, int second)
{
    std::tm time {};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

struct TimestampCase
{
    std::tm time;
    const char* expected;
};

// Switches the whole process to a locale whose month names and AM/PM are not English.
class ForeignLocale final
{
public:
    // Passing nullptr only asks for the current locale, whose name is copied because a later
    // setlocale call may overwrite the returned text. The first name the system accepts wins; if
    // it accepts none, the locale stays as it was.
    ForeignLocale()
        : previous (std::setlocale (LC_ALL, nullptr))
    {
        for (const auto* name : { "de_DE.UTF-8", "fr_FR.UTF-8", "vi_VN.UTF-8" })
            if (std::setlocale (LC_ALL, name) != nullptr)
                return;
    }

    ~ForeignLocale() { std::setlocale (LC_ALL, previous.c_str()); }

    // False when none of the names was accepted, which tells the test to skip.
    bool isActive() const { return std::string (std::setlocale (LC_ALL, nullptr)) != previous; }

private:
    std::string previous;
};
} // namespace

TEST (Timestamp, TwelveHourClockAroundMidnightAndNoon)
{
    // Hour 0 is written as 12 AM and hour 12 stays 12 but turns to PM; from 13 on, 12 is
    // subtracted, so 13 becomes 01.
    const TimestampCase cases[] {
        { localTime (2026, 7, 3, 14, 5, 9), "03 Jul 2026 02:05:09PM" },
        { localTime (2027, 1, 1, 0, 30, 0), "01 Jan 2027 12:30:00AM" },
        { localTime (2027, 1, 1, 0, 0, 0), "01 Jan 2027 12:00:00AM" },
        { localTime (2027, 1, 1, 11, 59, 59), "01 Jan 2027 11:59:59AM" },
        { localTime (2027, 1, 1, 12, 0, 0), "01 Jan 2027 12:00:00PM" },
        { localTime (2027, 1, 1, 13, 0, 0), "01 Jan 2027 01:00:00PM" },
        { localTime (2026, 12, 31, 23, 59, 59), "31 Dec 2026 11:59:59PM" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (velkor::formatTimestamp (c.time), c.expected);
}

TEST (Timestamp, EnglishMonthsAndMeridiemUnderAForeignLocale)
{
    ForeignLocale locale;

    if (! locale.isActive())
        GTEST_SKIP() << "no non-English locale is installed (the test command generates de_DE.UTF-8)";

    const char* months[] { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

    for (int month = 1; month <= 12; ++month)
    {
        EXPECT_EQ (velkor::formatTimestamp (localTime (2026, month, 9, 8, 7, 6)),
                   "09 " + std::string (months[month - 1]) + " 2026 08:07:06AM");
        // The date takes 11 characters, a space 1 and the time 8, so AM or PM starts at index 20.
        EXPECT_EQ (velkor::formatTimestamp (localTime (2026, month, 9, 20, 7, 6)).substr (20), "PM");
    }

    EXPECT_TRUE (velkor::test::isTimestamp (velkor::makeTimestamp())) << velkor::makeTimestamp();
}

TEST (Timestamp, CurrentTimeHasTheLineLayout)
{
    const auto stamp = velkor::makeTimestamp();
    EXPECT_EQ (stamp.size(), 22u);
    EXPECT_TRUE (velkor::test::isTimestamp (stamp)) << stamp;
}

TEST (LogLine, BytesOnDiskForTheDocumentedExample)
{
    const auto line = velkor::composeLogLine (velkor::formatTimestamp (localTime (2026, 7, 3, 14, 5, 9)), "abc");
    const unsigned char expected[] { 0x30, 0x33, 0x20, 0x4A, 0x75, 0x6C, 0x20, 0x32, 0x30, 0x32,
                                     0x36, 0x20, 0x30, 0x32, 0x3A, 0x30, 0x35, 0x3A, 0x30, 0x39,
                                     0x50, 0x4D, 0x20, 0x20, 0x61, 0x62, 0x63, 0x0D, 0x0A };

    EXPECT_EQ (velkor::withCrLfLineEnds (line), std::string (std::begin (expected), std::end (expected)));
}

TEST (LogLine, MessageIsCutAtNulAndKeepsItsLineFeeds)
{
    const std::string stamp = "01 Jan 2027 12:30:00AM";
    const struct
    {
        std::string message;
        // A message ends at its first NUL, so "ab\0cd" leaves "ab" and "\0x" leaves nothing after
        // the two spaces. Each line feed gains a carriage return even where one already precedes
        // it: "cr\r\nlf" ends up with two.
        std::string onDisk;
    } cases[] {
        { "", stamp + "  \r\n" },
        { std::string ("ab\0cd", 5), stamp + "  ab\r\n" },
        { std::string ("\0x", 2), stamp + "  \r\n" },
        { "one\ntwo", stamp + "  one\r\ntwo\r\n" },
        { "cr\r\nlf", stamp + "  cr\r\r\nlf\r\n" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (velkor::withCrLfLineEnds (velkor::composeLogLine (stamp, c.message)), c.onDisk);
}
