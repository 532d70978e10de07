/*
 * Resolves the account's base folders from the environment, then from the password database.
 * Lookups go through the two function pointers of UserFolderLookups, and a path that is not
 * absolute counts as missing at each step.
 */
#include "UserFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace velkor
{

namespace
{
    std::string homeFromPasswordDatabase()
    {
        std::vector<char> buffer (16384);
        passwd entry {};
        passwd* found = nullptr;

        // A missing entry gives 0 with a null result, so both are checked. The path lies in the
        // local buffer and is copied into the returned string.
        if (getpwuid_r (getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
            && isAbsolutePath (found->pw_dir))
            return found->pw_dir;

        return {};
    }
} // namespace

UserFolderLookups processUserFolderLookups()
{
    return { [] (const char* name) -> const char* { return std::getenv (name); }, homeFromPasswordDatabase };
}

bool isAbsolutePath (const char* path)
{
    return path != nullptr && path[0] == '/';
}

std::string xdgFolderFrom (const UserFolderLookups& lookups, const char* variable, const char* underHome)
{
    // With the variable set to "cache" and HOME to "/home/u", the result for ".cache" is
    // "/home/u/.cache".
    if (const auto* folder = lookups.environmentValue (variable); isAbsolutePath (folder))
        return folder;

    if (const auto* home = lookups.environmentValue ("HOME"); isAbsolutePath (home))
        return std::string (home) + "/" + underHome;

    if (const auto home = lookups.passwordDatabaseHome(); ! home.empty())
        return home + "/" + underHome;

    return {};
}

std::string appDataFolderFrom (const UserFolderLookups& lookups)
{
    return xdgFolderFrom (lookups, "XDG_CONFIG_HOME", ".config");
}

} // namespace velkor
