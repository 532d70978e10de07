#pragma once

#include "XProbe.h"
#include "XvfbSession.h"

#include "support/ChildProcess.h"
#include "support/TestAccount.h"

#include <filesystem>

namespace velkor::test
{

// The real program, started on a test's display with a home folder of the test's own and
// nothing else from the test's environment (no locale variables in particular).
class VelkorProcess final
{
public:
    struct Options
    {
        std::vector<std::string> arguments {};
        Environment extraEnvironment {};
        bool withoutPermissionOverride = false; // root as bound by permission bits as any user
        const TestAccount* account = nullptr; // run as this account instead of the test's
        std::string program {}; // instead of velkorExecutable()
    };

    // Its standard error goes to errorFile.
    VelkorProcess (const XvfbSession& session, const std::filesystem::path& home,
                   const std::filesystem::path& errorFile, const Options& options);

    ChildProcess& process() noexcept { return child; }
    std::string standardError() const;

    // Its one top-level window, once it is on screen; 0 if none shows within the timeout.
    ::Window waitForWindow (std::chrono::milliseconds timeout = std::chrono::seconds (20));

private:
    std::filesystem::path errorFile;
    ChildProcess child;
    XProbe probe;
};

// The program under test: the one built here, or the one VELKOR_APP_UNDER_TEST names (an
// installed copy, for instance).
std::string velkorExecutable();

// The program's environment for a test: PATH, HOME and, when given, DISPLAY.
Environment velkorEnvironment (const std::filesystem::path& home, const std::string& display);

} // namespace velkor::test
