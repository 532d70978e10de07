#ifndef _WIN32

# include "LogFileSystem.h"

# include "LogLine.h"
# include "UserFolders.h"

# include <fcntl.h>
# include <sys/stat.h>
# include <unistd.h>

namespace velkor
{

namespace
{
    std::string parentOf (const std::string& path)
    {
        const auto slash = path.find_last_of ('/');
        return slash == std::string::npos || slash == 0 ? std::string() : path.substr (0, slash);
    }
} // namespace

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

void SharedAppendFile::writeLine (std::string_view line)
{
    // One write of the whole line: O_APPEND then keeps lines from several processes whole.
    const auto bytes = withCrLfLineEnds (line);
    [[maybe_unused]] const auto written = ::write (descriptor, bytes.data(), bytes.size());
}

} // namespace velkor

#endif
