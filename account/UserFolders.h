#pragma once

#include <string>

// The account's own folders as the XDG base-directory rules find them (POSIX).
namespace velkor
{

// Where the folders are looked for, injectable so the fallbacks can be tested without touching the
// real home folder.
struct UserFolderLookups
{
    const char* (*environmentValue) (const char* name);
    std::string (*passwordDatabaseHome)();
};

// The process's own environment and password database entry.
UserFolderLookups processUserFolderLookups();

// The XDG rules take a folder only when its path is absolute; a relative one is ignored.
bool isAbsolutePath (const char* path);

// An XDG base folder: $<variable> when absolute, else $HOME/<underHome>, else the password
// database's home plus /<underHome>; empty when none is known.
std::string xdgFolderFrom (const UserFolderLookups& lookups, const char* variable, const char* underHome);

// The application-data folder: $XDG_CONFIG_HOME when absolute, else $HOME/.config, else the password
// database's home plus /.config.
std::string appDataFolderFrom (const UserFolderLookups& lookups);

} // namespace velkor
