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

// A file opened for appending with full sharing, written in text mode (LF reaches the disk as CR LF),
// closed when this goes out of scope. Each writeText reaches the file in one write at its end, whole
// even when other processes append to it at the same time.
class SharedAppendFile final
{
public:
    explicit SharedAppendFile (const PathString& path);
    ~SharedAppendFile();

    SharedAppendFile (const SharedAppendFile&) = delete;
    SharedAppendFile& operator= (const SharedAppendFile&) = delete;

    bool isOpen() const noexcept;
    void writeText (std::string_view text);

private:
   #ifdef _WIN32
    void* handle = nullptr; // INVALID_HANDLE_VALUE when not open
   #else
    int descriptor = -1;
   #endif
};

} // namespace velkor
