/*
 * Checks which source decides the per-user configuration folder, using fake lookups instead of the
 * real environment and password database. The tests fill the shared environment, passwordHome and
 * passwordLookups, then pass lookups() to the function under test. Because these variables outlive
 * a test, each test sets what it relies on first.
 */
#include "support/FakeUserFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace velkor::test::fakeUserFolders;

TEST (UserFolder, ChoosesTheFirstUsableSource)
{
    const struct
    {
        const char* xdgConfigHome;
        const char* home;
        std::string passwordHome;
        // XDG_CONFIG_HOME is taken as it is, while the other two sources get "/.config" added. An
        // empty or relative value counts as unset: "xdg" with HOME "/home/u" gives
        // "/home/u/.config".
        std::string expected;
    } cases[] {
        { "/xdg", "/home/u", "/pw", "/xdg" },
        { "xdg", "/home/u", "/pw", "/home/u/.config" },
        { "", "/home/u", "/pw", "/home/u/.config" },
        { nullptr, "/home/u", "/pw", "/home/u/.config" },
        { nullptr, nullptr, "/pw", "/pw/.config" },
        { nullptr, "", "/pw", "/pw/.config" },
        { nullptr, "home/u", "/pw", "/pw/.config" },
        { "relative", nullptr, "/pw", "/pw/.config" },
        { nullptr, nullptr, "", "" },
    };

    for (const auto& c : cases)
    {
        environment.clear();

        // A null pointer leaves the variable out altogether, which is a different case from
        // setting it to an empty string.
        if (c.xdgConfigHome != nullptr)
            environment["XDG_CONFIG_HOME"] = c.xdgConfigHome;

        if (c.home != nullptr)
            environment["HOME"] = c.home;

        passwordHome = c.passwordHome;

        EXPECT_EQ (velkor::appDataFolderFrom (lookups()), c.expected)
            << "XDG_CONFIG_HOME=" << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)") << " password home=" << c.passwordHome;
    }
}

TEST (UserFolder, PasswordDatabaseIsAskedOnlyWhenTheEnvironmentHasNoAnswer)
{
    environment = { { "HOME", "/home/u" } };
    passwordLookups = 0;
    velkor::appDataFolderFrom (lookups());
    EXPECT_EQ (passwordLookups, 0);

    environment.clear();
    velkor::appDataFolderFrom (lookups());
    // The call with HOME added nothing to the counter, so this 1 comes from the second call alone.
    EXPECT_EQ (passwordLookups, 1);
}
