#pragma once

#include "PathString.h"

#include <string>
#include <string_view>

namespace velkor
{

// The current user's roaming application-data folder, or an empty string when it cannot be had
// (POSIX: the XDG rules' config folder, account/UserFolders.h).
PathString appDataFolder();

// Creates the log folder's last component; failures are left for the open to show.
void createLogFolder (const PathString& logFolder);

// A file opened for appending with full sharing, closed when this goes out of scope. Each writeLine
// stores its line with CR LF line ends in one write at the file's end, whole even when other
// processes append to it at the same time.
class SharedAppendFile final
{
public:
    explicit SharedAppendFile (const PathString& path);
    ~SharedAppendFile();

    SharedAppendFile (const SharedAppendFile&) = delete;
    SharedAppendFile& operator= (const SharedAppendFile&) = delete;

    bool isOpen() const noexcept;
    void writeLine (std::string_view line);

private:
#ifdef _WIN32
    void* handle = nullptr; // a HANDLE from CreateFileW, INVALID_HANDLE_VALUE when not open
    bool takesTurns = true; // false when the file could be opened for appending only
#else
    int descriptor = -1;
#endif
};

} // namespace velkor
