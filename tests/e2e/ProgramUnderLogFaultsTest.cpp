// The real program with its log folder broken in the ways a user's machine can break it, run
// without root's power to ignore permission bits so that the faults really bite.
#include "Deliveries.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;
using velkor::test::removeWriteBits;
using velkor::test::writeFile;

namespace
{
enum LogFile
{
    startupFile,
    stabilityFile,
    shutdownFile
};
const char* const fileNames[] { "startup.log", "stability.log", "shutdown.log" };

// Where a fault bites: both builds, or the one whose rules it is about.
enum class Builds
{
    both,
    linuxOnly,
    windowsOnly
};

// The log folder of both builds here: in ~/.config, which the Windows build's Wine prefix links
// its %APPDATA% to.
constexpr const char* usualLogFolder = "home/.config/Velkor";

struct FaultCase
{
    const char* name;
    std::function<void (const fs::path& root)> arrange;
    std::array<bool, 3> linesLand; // startup, stability, shutdown
    Builds builds = Builds::both;
    const char* heldSharing = nullptr; // Windows: startup.log held open by another program sharing this
    std::string xdgConfigHome {}; // Linux: below the case's root, unless it is the relative value itself
    const char* logFolder = usualLogFolder; // where lines land, below the root
    std::vector<std::string> createdFolders {};
};

const fs::path logFolder { usualLogFolder };

void makeLogFolder (const fs::path& root)
{
    fs::create_directories (root / logFolder);
}

// A line from an earlier run, for the cases that start with a startup.log.
const std::string earlierLine = "01 Jan 2026 09:00:00AM  earlier\r\n";

void makeStartupLog (const fs::path& root, fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write)
{
    makeLogFolder (root);
    writeFile (root / logFolder / "startup.log", earlierLine);
    fs::permissions (root / logFolder / "startup.log", permissions);
}

bool isUnderWine()
{
    return velkor::test::deliveryUnderTest() == velkor::test::Delivery::windowsUnderWine;
}

// Under Wine, the prefix's server opens the files, so it must run without root's override too:
// each case runs in a Wine session started that way (the Windows tests' runner ends any other),
// on the case's display, kept alive by a program that holds startup.log when the case says so,
// and ended with the case, so that no later program joins it. The session's own desktop files
// (menus, file types) go to a home folder of its own.
class WineSessionWithoutOverride final
{
public:
    WineSessionWithoutOverride (const std::string& heldFile, const char* sharing, const fs::path& ready,
                                velkor::test::Environment environment)
    {
        const auto* runner = std::getenv ("VELKOR_WINE_RUN");
        const auto* holderProgram = std::getenv ("VELKOR_SHARE_HOLDER");
        const auto* prefix = std::getenv ("WINEPREFIX");

        if (runner == nullptr || holderProgram == nullptr || prefix == nullptr)
            throw std::runtime_error ("VELKOR_WINE_RUN, VELKOR_SHARE_HOLDER and WINEPREFIX name the Windows tests' "
                                      "runner, share holder and prefix");

        wineEnvironment = { { "PATH", environment["PATH"] }, { "WINEPREFIX", prefix } };
        fs::remove (ready);
        holder = std::make_unique<velkor::test::ChildProcess> (
            std::vector<std::string> { runner, holderProgram, heldFile, sharing, "Z:" + ready.string() }, environment);

        if (! velkor::test::waitUntil ([&] { return fs::exists (ready) || ! holder->isRunning(); },
                                       std::chrono::seconds (30))
            || ! fs::exists (ready))
            throw std::runtime_error ("the share holder did not start under Wine");
    }

    ~WineSessionWithoutOverride()
    {
        holder.reset();
        velkor::test::runToEnd ({ "/bin/sh", "-c", "wineserver -k 2> /dev/null; wineserver -w" }, wineEnvironment);
    }

    WineSessionWithoutOverride (const WineSessionWithoutOverride&) = delete;
    WineSessionWithoutOverride& operator= (const WineSessionWithoutOverride&) = delete;

private:
    std::unique_ptr<velkor::test::ChildProcess> holder;
    velkor::test::Environment wineEnvironment;
};
} // namespace

using ProgramUnderLogFaults = VelkorOnDisplay;

VELKOR_TEST_F_ALSO_AGAINST (ProgramUnderLogFaults, ProgramRunsNormallyAndTouchesNothingElse, windowsUnderWine)
{
    using enum Builds;
    const FaultCase cases[] {
        { "writable folder (control)", makeLogFolder, { true, true, true } },
        { "read-only startup.log",
          [] (const fs::path& root)
          { makeStartupLog (root, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
          { false, true, true } },
        // Wine's server opens every file it writes for reading too, so no Windows program can
        // append to such a file under Wine.
        { "write-only startup.log",
          [] (const fs::path& root)
          { makeStartupLog (root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write); },
          { true, true, true },
          linuxOnly },
        { "read-only log folder",
          [] (const fs::path& root)
          {
              makeLogFolder (root);
              removeWriteBits (root / logFolder);
          },
          { false, false, false } },
        { "log folder path taken by a file",
          [] (const fs::path& root)
          {
              fs::create_directories (root / logFolder.parent_path());
              writeFile (root / logFolder, "x");
          },
          { false, false, false } },
        { "full disk under stability.log",
          [] (const fs::path& root)
          {
              makeLogFolder (root);
              fs::create_symlink ("/dev/full", root / logFolder / "stability.log");
          },
          { true, false, true } },
        { "startup.log held by a program sharing writes only",
          [] (const fs::path& root) { makeStartupLog (root); },
          { true, true, true },
          windowsOnly,
          "write" },
        { "startup.log held by a program sharing reads only",
          [] (const fs::path& root) { makeStartupLog (root); },
          { false, true, true },
          windowsOnly,
          "read" },
        { "startup.log held by a program sharing nothing",
          [] (const fs::path& root) { makeStartupLog (root); },
          { false, true, true },
          windowsOnly,
          "none" },
        { "parent of the configuration folder missing",
          [] (const fs::path&) {},
          { false, false, false },
          linuxOnly,
          nullptr,
          "missing/config",
          "missing/config/Velkor" },
        { "relative XDG_CONFIG_HOME is ignored",
          [] (const fs::path&) {},
          { true, true, true },
          linuxOnly,
          nullptr,
          "relative/config",
          "home/.config/Velkor",
          { "home/.config", "home/.config/Velkor" } },
    };

    const Lines expectedLines[] {
        { startupLines[0], startupLines[1], velkor::test::expected::userClickLine },
        []
        {
            auto lines = velkor::test::expected::scansInARow (2);
            lines.push_back (velkor::test::expected::videoSiteLine);
            return lines;
        }(),
        shutdownLines,
    };

    for (const auto& c : cases)
    {
        if (c.builds == (isUnderWine() ? linuxOnly : windowsOnly))
            continue;

        SCOPED_TRACE (c.name);
        velkor::test::TempFolder root;
        fs::create_directory (root.path() / "home");
        c.arrange (root.path());
        auto before = velkor::test::snapshotTree (root.path());

        std::optional<WineSessionWithoutOverride> wineSession;

        if (isUnderWine())
            wineSession.emplace (c.heldSharing != nullptr ? "Z:" + (root.path() / logFolder / "startup.log").string()
                                                          : "-",
                                 c.heldSharing != nullptr ? c.heldSharing : "none", scratch.path() / "held",
                                 velkor::test::velkorEnvironment (scratch.path() / "wine-home", session.displayName()));

        velkor::test::Environment environment { { "HOME", (root.path() / "home").string() } };

        if (! c.xdgConfigHome.empty())
            environment["XDG_CONFIG_HOME"] =
                c.xdgConfigHome.starts_with ("relative") ? c.xdgConfigHome : (root.path() / c.xdgConfigHome).string();

        auto& velkor = startVelkor ({ .extraEnvironment = environment, .withoutPermissionOverride = true });

        const auto window = velkor.waitForWindow();
        ASSERT_NE (window, 0u) << velkor.standardError();

        // Clicks are handled: the pages change under them, and the buttons' clicks come in between.
        // Wine shows a window's first frame only, so there the start page's buttons are pressed
        // (they act by position on every page) once the window has the focus.
        const auto layout = layoutOf (window);
        const auto description = onScreen (window, layout.description);
        ASSERT_TRUE (waitForPaint (description));

        if (isUnderWine())
        {
            // Only the buttons whose lines can be seen are pressed, each once the one before has
            // written: Wine handles a close request before clicks still queued, and under load it
            // can take a quick click for the next one.
            ASSERT_TRUE (waitForKeyboardFocus (window));
            // The first two buttons write the last scan's lines and the video-site line to
            // stability.log, the third the click line to startup.log: each file's expected lines
            // end with them.
            const auto& stability = expectedLines[stabilityFile];
            const std::pair<LogFile, size_t> linesAfterEachButton[] { { stabilityFile, stability.size() - 1 },
                                                                      { stabilityFile, stability.size() },
                                                                      { startupFile,
                                                                        expectedLines[startupFile].size() } };

            for (size_t button = 0; button < 3; ++button)
            {
                const auto [file, count] = linesAfterEachButton[button];

                if (! c.linesLand[file])
                    continue;

                clickOn (window, layout.pageButtons[button]);
                const auto path = root.path() / c.logFolder / fileNames[file];
                const auto earlier = before.contains ((fs::path (c.logFolder) / fileNames[file]).string()) ? 1u : 0u;
                EXPECT_TRUE (waitOn ([&] { return velkor::test::readLogMessages (path).size() >= count + earlier; }))
                    << "button " << button;
            }
        }
        else
        {
            for (const auto& [tab, buttons] : { std::pair (2, true), std::pair (0, false) })
            {
                const auto shown = probe.capture (description);
                clickOn (window, layout.tabButtons[static_cast<size_t> (tab)]);
                EXPECT_TRUE (waitOn ([&] { return probe.capture (description) != shown; }));

                if (buttons)
                    for (const auto& button : layout.pageButtons)
                        clickOn (window, button);
            }
        }

        probe.requestClose (window);
        EXPECT_EQ (waitForExit (velkor), 0);

        auto after = velkor::test::snapshotTree (root.path());

        for (auto file : { startupFile, stabilityFile, shutdownFile })
        {
            const auto path = fs::path (c.logFolder) / fileNames[file];

            if (c.linesLand[file])
            {
                auto expected = expectedLines[file];

                if (before.contains (path.string()))
                    expected.insert (expected.begin(), "earlier");

                EXPECT_EQ (velkor::test::readLogMessages (root.path() / path), expected) << path;
                after.erase (path.string());
                before.erase (path.string());
            }
        }

        for (const auto& folder : c.createdFolders)
            after.erase (folder);

        // The program's own instance lock, in its cache folder.
        for (const auto* own : { "home/.cache", "home/.cache/Velkor", "home/.cache/Velkor/Velkor.lock" })
            after.erase (own);

        EXPECT_EQ (after, before) << "something else was written or changed";
        EXPECT_FALSE (fs::exists ("relative"));
    }
}
