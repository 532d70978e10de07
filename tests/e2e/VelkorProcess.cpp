/*
 * Runs Velkor as a child process on a test's X server and finds its window there. The child gets a
 * minimal environment plus home, display and the caller's extras, and its standard error is read
 * back from a file.
 */
#include "VelkorProcess.h"

#include "WaitUntil.h"

#include "support/LogFiles.h"

#include <cstdlib>

namespace velkor::test
{

std::string velkorExecutable()
{
    const auto* chosen = std::getenv ("VELKOR_APP_UNDER_TEST");
    // A variable set to an empty string counts as unset.
    return chosen != nullptr && *chosen != 0 ? chosen : VELKOR_APP;
}

Environment velkorEnvironment (const std::filesystem::path& home, const std::string& display)
{
    auto environment = minimalEnvironment();
    environment["HOME"] = home.string();

    if (! display.empty())
        environment["DISPLAY"] = display;

    return environment;
}

namespace
{
    Environment merged (Environment environment, const Environment& extra)
    {
        // Extras are applied last, so an extra HOME or DISPLAY replaces the one velkorEnvironment
        // set.
        for (const auto& [name, value] : extra)
            environment[name] = value;

        return environment;
    }

    std::vector<std::string> commandLine (const VelkorProcess::Options& options)
    {
        std::vector<std::string> all { velkorExecutable() };
        all.insert (all.end(), options.arguments.begin(), options.arguments.end());
        return options.withoutPermissionOverride ? withoutPermissionOverride (all) : all;
    }
}

// The child's initialiser reads errorFile, so the class must declare errorFile before child.
VelkorProcess::VelkorProcess (const XvfbSession& session, const std::filesystem::path& home,
                              const std::filesystem::path& errorFileToUse, const Options& options)
    : errorFile (errorFileToUse),
      child (commandLine (options), merged (velkorEnvironment (home, session.displayName()), options.extraEnvironment),
             errorFile.string()),
      probe (session.connection())
{
}

std::string VelkorProcess::standardError() const
{
    return readBytes (errorFile);
}

::Window VelkorProcess::waitForWindow (std::chrono::milliseconds timeout)
{
    ::Window window = 0;

    waitUntil ([&]
    {
        const auto windows = probe.windowsOfProcess (child.pid());
        // Exactly one viewable window counts; with two, this resets to 0 and polling goes on.
        window = windows.size() == 1 && probe.isViewable (windows.front()) ? windows.front() : 0;
        // An exited child ends the wait early, so callers must handle 0 before the timeout too.
        return window != 0 || ! child.isRunning();
    }, timeout);

    return window;
}

} // namespace velkor::test
