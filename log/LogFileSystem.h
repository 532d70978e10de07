#pragma once

#include "PathString.h"

#include <string>
#include <string_view>

namespace velkor
{

// The current user's roaming application-data folder, or an empty string when it cannot be had.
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

#ifndef _WIN32
// Where the POSIX build looks for the per-user folder, injectable so the fallbacks can be tested
// without touching the real home folder.
struct UserFolderLookups
{
    const char* (*environmentValue) (const char* name);
    std::string (*passwordDatabaseHome)();
};

// The process's own environment and password database entry.
UserFolderLookups processUserFolderLookups();

// An XDG base folder: $<variable> when absolute, else $HOME/<underHome>, else the password
// database's home plus /<underHome>; empty when none is known.
std::string xdgFolderFrom (const UserFolderLookups& lookups, const char* variable, const char* underHome);

// $XDG_CONFIG_HOME when absolute, else $HOME/.config, else the password database's home plus /.config.
std::string appDataFolderFrom (const UserFolderLookups& lookups);
#endif

} // namespace velkor
