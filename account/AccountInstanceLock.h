#pragma once

#include "UserFolders.h"

#include <string>

namespace velkor
{

// One running Velkor per account (POSIX).
//
// The lock is a file in a folder only the account can write: $XDG_RUNTIME_DIR when it is an absolute
// path to a folder the account owns with no access for anyone else (what the XDG base-directory rules
// promise for it), otherwise a folder named after the program in the account's cache folder ($XDG_CACHE_HOME when
// absolute, else ~/.cache), made private. Nothing another account can write decides whether this
// one's Velkor starts. The file is opened without following symlinks and closed on exec; the kernel
// drops the lock when the process ends, however it ends.
class AccountInstanceLock final
{
public:
    enum class State
    {
        held, // this process is the account's running instance
        heldElsewhere, // another process of the account holds it
        unavailable // no lock could be made (see problem()); the caller goes on without one
    };

    // Takes the lock of the program with this name ("<name>.lock").
    explicit AccountInstanceLock (const std::string& applicationName);
    // The same, with the environment and home folder that the lookups give (for tests).
    AccountInstanceLock (const std::string& applicationName, const UserFolderLookups& lookups);
    ~AccountInstanceLock();

    AccountInstanceLock (const AccountInstanceLock&) = delete;
    AccountInstanceLock& operator= (const AccountInstanceLock&) = delete;

    State state() const noexcept { return current; }

    // Why no lock could be made, for a message; empty otherwise.
    const std::string& problem() const noexcept { return why; }

    // The folder the lock was looked for in (empty when none could be named).
    const std::string& folder() const noexcept { return place; }

private:
    State current = State::unavailable;
    std::string why, place;
    int descriptor = -1;
};

} // namespace velkor
