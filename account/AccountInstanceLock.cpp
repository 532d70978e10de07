/*
 * Finds a folder that only this account can write in, opens a lock file there and puts a POSIX
 * record lock on it. The constructor does it all in one pass: the runtime folder, else the cache
 * folder, then the file, then a lock attempt that does not wait. A step that fails leaves the
 * state unavailable, with its reason in the problem text. The descriptor stays open for the
 * object's life, because closing it gives the lock up.
 */
#include "AccountInstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor
{

namespace
{
    // A descriptor of the folder if it belongs to this account and nobody else can write in it, so
    // that nobody else can put, replace or remove a file there; -1 otherwise.
    int openPrivateFolder (const std::string& path)
    {
        // The checks go through this descriptor, and the lock file is opened relative to it, so
        // the folder judged is the folder used even if the path comes to name another.
        const auto folder = ::open (path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (folder < 0)
            return -1;

        struct stat status = {};

        if (::fstat (folder, &status) == 0 && status.st_uid == ::geteuid()
            && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0)
            return folder;

        ::close (folder);
        return -1;
    }

    std::string describe (int error)
    {
        return std::strerror (error);
    }
} // namespace

AccountInstanceLock::AccountInstanceLock (const std::string& applicationName)
    : AccountInstanceLock (applicationName, processUserFolderLookups())
{
}

AccountInstanceLock::AccountInstanceLock (const std::string& applicationName, const UserFolderLookups& lookups)
{
    auto folder = -1;

    if (const auto* runtime = lookups.environmentValue ("XDG_RUNTIME_DIR"); isAbsolutePath (runtime))
        if ((folder = openPrivateFolder (runtime)) >= 0)
            place = runtime;

    if (folder < 0)
    {
        const auto cache = xdgFolderFrom (lookups, "XDG_CACHE_HOME", ".cache");

        if (cache.empty())
        {
            why = "no folder of this account's could be found";
            return;
        }

        // The cache folder is often missing on a new account: made private, as the XDG rules ask.
        place = cache + "/" + applicationName;
        ::mkdir (cache.c_str(), 0700);
        ::mkdir (place.c_str(), 0700);

        // The results of mkdir are not looked at, since it also fails when the folder exists: this
        // check alone decides.
        if ((folder = openPrivateFolder (place)) < 0)
        {
            why = place + " is not a folder that only this account can write";
            return;
        }
    }

    descriptor =
        ::openat (folder, (applicationName + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Saved before close, which may overwrite errno.
    const auto openError = errno;
    ::close (folder);

    if (descriptor < 0)
    {
        why = "cannot open a lock file in " + place + ": " + describe (openError);
        return;
    }

    // The length stays zero, which means up to the end of the file however long, so an empty file
    // can be locked.
    struct flock wholeFile = {};
    wholeFile.l_type = F_WRLCK;
    wholeFile.l_whence = SEEK_SET;

    if (::fcntl (descriptor, F_SETLK, &wholeFile) == 0)
    {
        current = State::held;
        return;
    }

    const auto lockError = errno;

    // POSIX lets a lock held by another process be reported with either error.
    if (lockError == EACCES || lockError == EAGAIN)
        current = State::heldElsewhere;
    else
        why = "cannot lock a file in " + place + ": " + describe (lockError);

    ::close (descriptor);
    descriptor = -1;
}

AccountInstanceLock::~AccountInstanceLock()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

} // namespace velkor
