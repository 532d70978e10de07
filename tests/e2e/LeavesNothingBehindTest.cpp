// The program's only outputs are its window and its logs: on a desktop with no settings daemon and no
// session bus, where the framework reads the theme with the desktop's settings tool, nothing that it
// starts outlives it and nothing but the logs (and its own instance lock) is left in the home.
#include "VelkorOnDisplay.h" // before any X header, whose macros clash with its names

#include "SystemCallTrace.h"

#include <csignal>
#include <set>

namespace fs = std::filesystem;

namespace
{
// The settings tool's backend (dconf) reads the user's settings database from this file.
constexpr const char* userSettingsDatabase = ".config/dconf/user";

// Writes a dark theme into the home's settings database with the desktop's own tools, on a private
// session bus that ends with them.
void storeDarkThemeIn (const fs::path& home)
{
    velkor::test::Environment environment { { "PATH", "/usr/bin:/bin" }, { "HOME", home.string() } };
    ASSERT_EQ (velkor::test::runToEnd ({ "/usr/bin/dbus-run-session", "--", "/usr/bin/gsettings", "set",
                                         "org.gnome.desktop.interface", "gtk-theme", "Velkor-test-dark" },
                                       environment),
               0);
    ASSERT_TRUE (fs::exists (home / userSettingsDatabase));
    fs::remove_all (home / ".cache"); // the tools' own, from this setting up
}

// What a run may leave in the home: its log folder, and its instance lock in its cache folder.
bool isTheProgramsOwn (const std::string& entry)
{
    for (const auto* own : { ".config", ".config/Velkor", ".cache", ".cache/Velkor", ".cache/Velkor/Velkor.lock" })
        if (entry == own)
            return true;

    return entry.starts_with (".config/Velkor/") && entry.ends_with (".log");
}
} // namespace

using LeavesNothingBehind = VelkorOnDisplay;

TEST_F (LeavesNothingBehind, NoProgramItStartsOutlivesItAndOnlyItsLogsAreWritten)
{
#ifndef NDEBUG
    // The checked build's framework stops a traced program at its first assertion (see WriteOrder).
    GTEST_SKIP() << "a build with the framework's assertions cannot run under a tracer";
#endif

    // Without it, GLib cannot start a session bus, and the case that holds the tools open shows nothing.
    ASSERT_TRUE (fs::exists ("/usr/bin/dbus-launch")) << "dbus-x11 is needed (scripts/install-dependencies.sh)";

    using namespace std::chrono_literals;
    const struct
    {
        const char* name;
        std::chrono::milliseconds holdEachExit;
        bool darkThemeStored;
        int starts;
    } cases[] {
        // Every process's end held back, as a busy machine holds a short-lived child: the settings
        // tool's other threads then get to do all they would.
        { "the settings tool held open", 2000ms, false, 2 },
        { "a dark theme in the user's settings database", 0ms, true, 1 },
    };

    const std::set<std::string> settingsTools { "/usr/bin/env", "/usr/bin/gsettings", "/usr/bin/dconf" };
    auto traces = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        velkor::test::TempFolder root;
        const auto caseHome = root.path() / "home";
        fs::create_directory (caseHome);

        if (c.darkThemeStored)
            storeDarkThemeIn (caseHome);

        const auto withoutTheProgramsOwn = [&]
        {
            auto tree = velkor::test::snapshotTree (caseHome);
            std::erase_if (tree, [] (const auto& entry) { return isTheProgramsOwn (entry.first); });
            return tree;
        };
        const auto before = withoutTheProgramsOwn();

        for (auto start = 0; start < c.starts; ++start)
        {
            const auto trace = scratch.path() / ("started-" + std::to_string (++traces));
            const auto command =
                velkor::test::straceStartsCommandLine (trace, { velkor::test::velkorExecutable() }, c.holdEachExit);
            auto& velkor = startVelkorWithHome (
                caseHome, { .arguments = { command.begin() + 1, command.end() }, .program = command.front() });
            const auto window = velkor.waitForWindow();
            ASSERT_NE (window, 0u) << velkor.standardError();
            EXPECT_TRUE (waitForPaint (onScreen (window, layoutOf (window).description)));
            EXPECT_TRUE (waitUntilAtRest (velkor));
            probe.requestClose (window);
            EXPECT_EQ (waitForExit (velkor), 0);

            // Whatever it started has ended with it (a bus daemon would go on and on), and it started
            // nothing but the settings tools. What still runs is ended here.
            const auto ended = velkor::test::waitUntil ([&] { return velkor::test::traceHasEnded (trace); }, 10s);

            for (const auto thread : velkor::test::threadsStillRunning (trace))
                ::kill (thread, SIGKILL);

            auto started = velkor::test::readStartedPrograms (trace);
            ASSERT_FALSE (started.empty());
            started.erase (started.begin()); // the program itself
            EXPECT_TRUE (ended) << "something the program started still runs; it started "
                                << testing::PrintToString (started);
            std::erase_if (started, [&] (const auto& program) { return settingsTools.contains (program); });
            EXPECT_EQ (started, std::vector<std::string> {}) << "started besides the settings tools";

            if (c.darkThemeStored)
            {
                // The theme is still read from where the desktop keeps it.
                const auto opened = velkor::test::readOpenedFiles (trace);
                EXPECT_NE (std::find (opened.begin(), opened.end(), caseHome / userSettingsDatabase), opened.end())
                    << "the user's settings database was not read";
            }
        }

        EXPECT_EQ (withoutTheProgramsOwn(), before) << "left in the home besides the logs and the instance lock";
    }
}
