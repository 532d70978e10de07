#ifndef _WIN32

#include "LogFileSystem.h"

#include "LogLine.h"

#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velkor
{

namespace
{
    bool isAbsolute (const char* path) { return path != nullptr && path[0] == '/'; }

    std::string homeFromPasswordDatabase()
    {
        std::vector<char> buffer (16384);
        passwd entry {};
        passwd* found = nullptr;

        if (getpwuid_r (getuid(), &entry, buffer.data(), buffer.size(), &found) == 0
             && found != nullptr && isAbsolute (found->pw_dir))
            return found->pw_dir;

        return {};
    }

    std::string parentOf (const std::string& path)
    {
        const auto slash = path.find_last_of ('/');
        return slash == std::string::npos || slash == 0 ? std::string() : path.substr (0, slash);
    }
}

UserFolderLookups processUserFolderLookups()
{
    return { [] (const char* name) -> const char* { return std::getenv (name); }, homeFromPasswordDatabase };
}

std::string xdgFolderFrom (const UserFolderLookups& lookups, const char* variable, const char* underHome)
{
    if (const auto* folder = lookups.environmentValue (variable); isAbsolute (folder))
        return folder;

    if (const auto* home = lookups.environmentValue ("HOME"); isAbsolute (home))
        return std::string (home) + "/" + underHome;

    if (const auto home = lookups.passwordDatabaseHome(); ! home.empty())
        return home + "/" + underHome;

    return {};
}

std::string appDataFolderFrom (const UserFolderLookups& lookups)
{
    return xdgFolderFrom (lookups, "XDG_CONFIG_HOME", ".config");
}

PathString appDataFolder()
{
    return appDataFolderFrom (processUserFolderLookups());
}

void createLogFolder (const PathString& logFolder)
{
    // ~/.config is often missing on a new account, where Windows always has its folder: create it
    // (private, as the XDG rules ask) but nothing above it.
    if (const auto userFolder = parentOf (logFolder); ! userFolder.empty())
        ::mkdir (userFolder.c_str(), 0700);

    ::mkdir (logFolder.c_str(), 0777);
}

SharedAppendFile::SharedAppendFile (const PathString& path)
    : descriptor (::open (path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666))
{
}

SharedAppendFile::~SharedAppendFile()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

bool SharedAppendFile::isOpen() const noexcept
{
    return descriptor >= 0;
}

void SharedAppendFile::writeText (std::string_view text)
{
    // One write of the whole line: O_APPEND then keeps lines from several processes whole.
    const auto bytes = toTextModeBytes (text);
    [[maybe_unused]] const auto written = ::write (descriptor, bytes.data(), bytes.size());
}

} // namespace velkor

#endif
