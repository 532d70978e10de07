// Which of the program's objects a call names: the paths the bridge gives out, and what else a
// client may send.
#include "ObjectTable.h"

#include <gtest/gtest.h>

namespace
{
struct PathCase
{
    const char* path;
    std::optional<int> id;
};

const PathCase pathCases[] {
    { "/org/a11y/atspi/accessible/root", velkor::atspi::ObjectTable::application },
    { "/org/a11y/atspi/accessible/1", 1 },
    { "/org/a11y/atspi/accessible/2147483647", 2147483647 },
    { "/org/a11y/atspi/accessible/2147483648", std::nullopt }, // beyond any number given out
    { "/org/a11y/atspi/accessible/0", std::nullopt }, // the application is only root
    { "/org/a11y/atspi/accessible/01", std::nullopt }, // never given out: not object 1
    { "/org/a11y/atspi/accessible/0001", std::nullopt },
    { "/org/a11y/atspi/accessible/+1", std::nullopt },
    { "/org/a11y/atspi/accessible/-3", std::nullopt },
    { "/org/a11y/atspi/accessible/3x", std::nullopt },
    { "/org/a11y/atspi/accessible/", std::nullopt },
    { "/org/a11y/atspi/accessible", std::nullopt },
    { "/org/a11y/atspi/accessibles/3", std::nullopt },
    { "/org/a11y/atspi/accessible/3/4", std::nullopt },
    { "/org/a11y/atspi/cache", std::nullopt },
    { "", std::nullopt },
    { nullptr, std::nullopt },
};
} // namespace

TEST (AccessibleObjectPath, NamesAnObjectOnlyInTheFormTheBridgeGivesOut)
{
    for (const auto& c : pathCases)
    {
        SCOPED_TRACE (c.path != nullptr ? c.path : "(no path)");
        EXPECT_EQ (velkor::atspi::ObjectTable::idOfPath (c.path), c.id);
    }
}
