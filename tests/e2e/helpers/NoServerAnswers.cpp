/*
 * Builds a command prefix that puts a program into private namespaces, and keeps it only after
 * trying it out against a real X server. Until both trials pass, the prefix stays empty and the
 * object counts as unavailable.
 */
#include "NoServerAnswers.h"

#include "XvfbSession.h"

#include "support/ChildProcess.h"

#include <unistd.h>

namespace velkor::test
{

namespace
{
    // The namespaces and the empty folder; the program runs in them in place of the shell, with its
    // own process id.
    const std::vector<std::string> hidingServers {
        "/bin/sh", "-c",
        "[ ! -d /tmp/.X11-unix ] || mount -t tmpfs -o mode=1777,size=64k no-displays /tmp/.X11-unix || exit 125; "
        "exec \"$0\" \"$@\""
    };

    std::vector<std::string> joined (std::vector<std::string> first, const std::vector<std::string>& second)
    {
        first.insert (first.end(), second.begin(), second.end());
        return first;
    }

    // xdpyinfo exits with 0 only if it could connect to the display.
    bool reaches (const std::vector<std::string>& prefix, const std::string& display)
    {
        return runToEnd (joined (prefix, { "/usr/bin/xdpyinfo", "-display", display }), minimalEnvironment()) == 0;
    }
} // namespace

NoServerAnswers::NoServerAnswers()
{
    std::vector<std::string> unshare { "/usr/bin/unshare", "--net", "--mount", "--propagation", "private" };

    // Goes right after the program's name, among unshare's own options. Mapping to root creates a
    // user namespace, in which an ordinary user may make the other two.
    if (::geteuid() != 0)
        unshare.insert (unshare.begin() + 1, "--map-root-user");

    const auto candidate = joined (unshare, hidingServers);

    if (runToEnd (joined (candidate, { "/bin/true" }), minimalEnvironment()) != 0)
    {
        problem = "no private network and mount namespace can be made here (root or user namespaces needed)";
        return;
    }

    XvfbSession server (XvfbSession::WindowManager::none);

    // The server must answer outside first; otherwise one that never worked would seem to be
    // hidden.
    if (! reaches ({}, server.displayName()) || reaches (candidate, server.displayName()))
    {
        problem = "a private network and mount namespace does not hide an X server here";
        return;
    }

    prefix = candidate;
}

// The shell takes the program's first word as $0 and the rest as $@. Ask isAvailable() first: with
// an empty prefix the program would run unhidden.
std::vector<std::string> NoServerAnswers::commandLine (const std::vector<std::string>& program) const
{
    return joined (prefix, program);
}

} // namespace velkor::test
