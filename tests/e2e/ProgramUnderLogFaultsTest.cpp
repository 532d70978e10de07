// The real program with its log folder broken in the ways a user's machine can break it, run
// without root's power to ignore permission bits so that the faults really bite.
#include "VelkorOnDisplay.h"

#include "support/Expected.h"


namespace fs = std::filesystem;
using velkor::test::removeWriteBits;
using velkor::test::writeFile;

namespace
{
    enum LogFile { startupFile, stabilityFile, shutdownFile };
    const char* const fileNames[] { "startup.log", "stability.log", "shutdown.log" };

    struct FaultCase
    {
        const char* name;
        std::function<void (const fs::path& root)> arrange;
        std::string xdgConfigHome;           // below the case's root, unless it is the relative value itself
        const char* logFolder;               // where lines land, below the root
        std::array<bool, 3> linesLand;       // startup, stability, shutdown
        std::vector<std::string> createdFolders;
    };

    void makeLogFolder (const fs::path& root) { fs::create_directories (root / "config" / "Velkor"); }
}

using ProgramUnderLogFaults = VelkorOnDisplay;

TEST_F (ProgramUnderLogFaults, ProgramRunsNormallyAndTouchesNothingElse)
{
    const FaultCase cases[] {
        { "writable folder (control)", makeLogFolder, "config", "config/Velkor", { true, true, true }, {} },
        { "read-only startup.log",
          [] (const fs::path& root) { makeLogFolder (root);
                                      writeFile (root / "config/Velkor/startup.log", "earlier\r\n");
                                      removeWriteBits (root / "config/Velkor/startup.log"); },
          "config", "config/Velkor", { false, true, true }, {} },
        { "read-only log folder",
          [] (const fs::path& root) { makeLogFolder (root); removeWriteBits (root / "config/Velkor"); },
          "config", "config/Velkor", { false, false, false }, {} },
        { "log folder path taken by a file",
          [] (const fs::path& root) { fs::create_directories (root / "config"); writeFile (root / "config/Velkor", "x"); },
          "config", "config/Velkor", { false, false, false }, {} },
        { "parent of the configuration folder missing", [] (const fs::path&) {},
          "missing/config", "missing/config/Velkor", { false, false, false }, {} },
        { "full disk under stability.log",
          [] (const fs::path& root) { makeLogFolder (root);
                                      fs::create_symlink ("/dev/full", root / "config/Velkor/stability.log"); },
          "config", "config/Velkor", { true, false, true }, {} },
        { "relative XDG_CONFIG_HOME is ignored", [] (const fs::path&) {},
          "relative/config", "home/.config/Velkor", { true, true, true }, { "home/.config", "home/.config/Velkor" } },
    };

    const Lines expectedLines[] {
        { startupLines[0], startupLines[1], velkor::test::expected::userClickLine },
        [] { auto lines = velkor::test::expected::scansInARow (2);
             lines.push_back (velkor::test::expected::videoSiteLine);
             return lines; }(),
        shutdownLines,
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        velkor::test::TempFolder root;
        fs::create_directory (root.path() / "home");
        c.arrange (root.path());
        const auto before = velkor::test::snapshotTree (root.path());

        const auto isRelative = c.xdgConfigHome.rfind ("relative", 0) == 0;
        auto& velkor = startVelkor ({ .extraEnvironment = { { "HOME", (root.path() / "home").string() },
                                                            { "XDG_CONFIG_HOME", isRelative ? c.xdgConfigHome
                                                                                            : (root.path() / c.xdgConfigHome).string() } },
                                      .withoutPermissionOverride = true });

        const auto window = velkor.waitForWindow();
        ASSERT_NE (window, 0u) << velkor.standardError();

        // Clicks are handled: the pages change under them, and the buttons' clicks come in between.
        const auto layout = layoutOf (window);
        const auto description = onScreen (window, layout.description);
        ASSERT_TRUE (waitForPaint (window, description));

        for (const auto& [tab, buttons] : { std::pair (2, true), std::pair (0, false) })
        {
            const auto shown = probe.capture (description);
            clickOn (window, layout.tabButtons[static_cast<size_t> (tab)]);
            EXPECT_TRUE (waitOn (window, [&] { return probe.capture (description) != shown; }));
            if (buttons)
                for (const auto& button : layout.pageButtons)
                    clickOn (window, button);
        }

        probe.requestClose (window);
        EXPECT_EQ (waitForExit (velkor, window), 0);

        auto after = velkor::test::snapshotTree (root.path());

        for (auto file : { startupFile, stabilityFile, shutdownFile })
        {
            const auto path = fs::path (c.logFolder) / fileNames[file];

            if (c.linesLand[file])
            {
                EXPECT_EQ (velkor::test::readLogMessages (root.path() / path), expectedLines[file]) << path;
                after.erase (path.string());
            }
        }

        for (const auto& folder : c.createdFolders)
            after.erase (folder);

        // The framework asks the desktop's settings service for the scale and theme; that service
        // may keep a cache in the home folder.
        std::erase_if (after, [] (const auto& entry) { return entry.first.rfind ("home/.cache", 0) == 0; });

        EXPECT_EQ (after, before) << "something else was written or changed";
        EXPECT_FALSE (fs::exists ("relative"));
    }
}
