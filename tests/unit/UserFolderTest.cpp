#include "LogFileSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
    // The lookups of one case, reachable from the plain function pointers the log takes.
    std::map<std::string, const char*> environmentOfCase;
    std::string passwordHomeOfCase;
    int passwordLookups = 0;

    velkor::UserFolderLookups caseLookups()
    {
        return { [] (const char* name) -> const char*
                 {
                     const auto found = environmentOfCase.find (name);
                     return found != environmentOfCase.end() ? found->second : nullptr;
                 },
                 [] { ++passwordLookups; return passwordHomeOfCase; } };
    }
}

TEST (UserFolder, ChoosesTheFirstUsableSource)
{
    const struct
    {
        const char* xdgConfigHome;
        const char* home;
        std::string passwordHome;
        std::string expected;
    } cases[] {
        { "/xdg",     "/home/u", "/pw", "/xdg" },
        { "xdg",      "/home/u", "/pw", "/home/u/.config" },
        { "",         "/home/u", "/pw", "/home/u/.config" },
        { nullptr,    "/home/u", "/pw", "/home/u/.config" },
        { nullptr,    nullptr,   "/pw", "/pw/.config" },
        { nullptr,    "",        "/pw", "/pw/.config" },
        { nullptr,    "home/u",  "/pw", "/pw/.config" },
        { "relative", nullptr,   "/pw", "/pw/.config" },
        { nullptr,    nullptr,   "",    "" },
    };

    for (const auto& c : cases)
    {
        environmentOfCase.clear();

        if (c.xdgConfigHome != nullptr)
            environmentOfCase["XDG_CONFIG_HOME"] = c.xdgConfigHome;

        if (c.home != nullptr)
            environmentOfCase["HOME"] = c.home;

        passwordHomeOfCase = c.passwordHome;

        EXPECT_EQ (velkor::appDataFolderFrom (caseLookups()), c.expected)
            << "XDG_CONFIG_HOME=" << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)") << " password home=" << c.passwordHome;
    }
}

TEST (UserFolder, PasswordDatabaseIsAskedOnlyWhenTheEnvironmentHasNoAnswer)
{
    environmentOfCase = { { "HOME", "/home/u" } };
    passwordLookups = 0;
    velkor::appDataFolderFrom (caseLookups());
    EXPECT_EQ (passwordLookups, 0);

    environmentOfCase.clear();
    velkor::appDataFolderFrom (caseLookups());
    EXPECT_EQ (passwordLookups, 1);
}
