#include "VelkorProcess.h"

#include "WaitUntil.h"

#include "support/LogFiles.h"

#include <cstdlib>

namespace velkor::test
{

std::string velkorExecutable()
{
    const auto* chosen = std::getenv ("VELKOR_APP_UNDER_TEST");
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
        for (const auto& [name, value] : extra)
            environment[name] = value;

        return environment;
    }

    std::vector<std::string> commandLine (const VelkorProcess::Options& options)
    {
        std::vector<std::string> all { options.program.empty() ? velkorExecutable() : options.program };
        all.insert (all.end(), options.arguments.begin(), options.arguments.end());

        if (options.account != nullptr)
            return options.account->runAs (all);

        return options.withoutPermissionOverride ? withoutPermissionOverride (all) : all;
    }
} // namespace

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

    // A window manager can leave the map request sitting in its Xlib queue, unread, when it came in
    // while it was still starting (openbox does when its start-up takes longer, as on a system whose
    // font cache is incomplete): it is nudged while the window is awaited.
    waitUntil (
        [&]
        {
            const auto windows = probe.windowsOfProcess (child.pid());
            window = windows.size() == 1 && probe.isViewable (windows.front()) ? windows.front() : 0;
            return window != 0 || ! child.isRunning();
        },
        timeout, [this] { probe.nudgeWindowManager(); });

    return window;
}

} // namespace velkor::test
