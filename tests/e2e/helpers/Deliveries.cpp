/*
 * Keeps a table from each delivery to the full names of its tests, filled by static initialisers
 * before main, and turns one entry into a GoogleTest filter. Choosing a delivery also records it
 * for the tests to ask about.
 */
#include "Deliveries.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace velkor::test
{

namespace
{
    std::map<Delivery, std::vector<std::string>>& testsByDelivery()
    {
        // Made on first use, since initialisers in other source files may run before this file's
        // own.
        static std::map<Delivery, std::vector<std::string>> tests;
        return tests;
    }

    std::optional<Delivery> chosen;
} // namespace

std::optional<Delivery> deliveryUnderTest()
{
    return chosen;
}

bool alsoRunsAgainst (const char* suite, const char* test, std::initializer_list<Delivery> deliveries)
{
    for (const auto delivery : deliveries)
        testsByDelivery()[delivery].push_back (std::string (suite) + "." + test);

    return true;
}

std::string filterForDelivery (const std::string& name)
{
    const std::map<std::string, Delivery> names { { "debian-package", Delivery::debianPackage },
                                                  { "windows-under-wine", Delivery::windowsUnderWine } };
    const auto found = names.find (name);

    if (found == names.end())
        throw std::invalid_argument ("no delivery is called " + name);

    // Set only after the name was found, so an unknown name leaves no delivery chosen.
    chosen = found->second;
    std::string filter;

    for (const auto& test : testsByDelivery()[found->second])
        filter += (filter.empty() ? "" : ":") + test;

    // Names are joined as "A.x:A.y"; "-*" excludes every test.
    return filter.empty() ? "-*" : filter;
}

} // namespace velkor::test
