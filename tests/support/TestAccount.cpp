/*
 * Finds an account by name, has useradd make it when the lookup finds none, and keeps its uid and
 * gid, which runAs puts into a setpriv command line and give passes to chown.
 */
#include "TestAccount.h"

#include "ChildProcess.h"

#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace velkor::test
{

namespace
{
    const passwd* lookUp (const std::string& name)
    {
        return ::getpwnam (name.c_str());
    }
} // namespace

TestAccount::TestAccount (const std::string& accountName)
    : name (accountName)
{
    if (lookUp (name) == nullptr)
        runToEnd ({ "/usr/sbin/useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent", "--shell",
                    "/usr/sbin/nologin", name },
                  minimalEnvironment());

    // This second lookup decides whether the account exists now, whatever useradd returned.
    const auto* entry = lookUp (name);

    if (entry == nullptr)
        throw std::runtime_error ("the account " + name + " could not be made");

    uid = entry->pw_uid;
    gid = entry->pw_gid;
}

std::vector<std::string> TestAccount::runAs (std::vector<std::string> arguments) const
{
    // The prefix goes in front of the command, and its closing "--" keeps setpriv from taking the
    // command's own options for its own.
    arguments.insert (arguments.begin(), { "/usr/bin/setpriv", "--reuid=" + std::to_string (uid),
                                           "--regid=" + std::to_string (gid), "--clear-groups", "--" });
    return arguments;
}

void TestAccount::give (const std::filesystem::path& path) const
{
    if (::chown (path.c_str(), uid, gid) != 0)
        throw std::runtime_error ("cannot give " + path.string() + " to " + name);
}

} // namespace velkor::test
