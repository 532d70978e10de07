#pragma once

// Before any X header: Xlib defines None and Bool as macros, which GoogleTest's own names clash with.
#include <gtest/gtest.h>

#include "AccessibilityDesktop.h"
#include "Deliveries.h"
#include "ExpectedLayout.h"
#include "ProcessActivity.h"
#include "VelkorProcess.h"
#include "WaitUntil.h"
#include "XProbe.h"
#include "XvfbSession.h"

#include "support/Expected.h"
#include "support/FrameworkReports.h"
#include "support/LogFiles.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// One private X server with a window manager, and a home folder, for each test of the real program.
class VelkorOnDisplay : public ::testing::Test
{
protected:
    using Lines = std::vector<std::string>;

    explicit VelkorOnDisplay (
        velkor::test::XvfbSession::WindowManager manager = velkor::test::XvfbSession::WindowManager::openbox)
        : session (manager)
    {
        std::filesystem::create_directory (home);
    }

    // Every run of the program ended without a framework report that is not a known one.
    void TearDown() override
    {
        for (const auto& run : runs)
            EXPECT_EQ (velkor::test::unexpectedFrameworkReports (run->standardError()), Lines {})
                << "what the program printed:\n"
                << run->standardError();
    }

    // Starts the program; the fixture keeps it and kills it at the end if it still runs.
    velkor::test::VelkorProcess& startVelkor (const velkor::test::VelkorProcess::Options& options = {})
    {
        return startVelkorWithHome (home, options);
    }

    velkor::test::VelkorProcess& startVelkorWithHome (const std::filesystem::path& homeToUse,
                                                      const velkor::test::VelkorProcess::Options& options)
    {
        const auto errorFile = scratch.path() / ("stderr-" + std::to_string (runs.size()));
        runs.push_back (std::make_unique<velkor::test::VelkorProcess> (session, homeToUse, errorFile, options));
        return *runs.back();
    }

    struct Shown
    {
        velkor::test::VelkorProcess& velkor;
        ::Window window; // 0 when the window did not show or the start-up lines did not follow
    };

    // Starts the program and waits until its window is on screen, the startup log holds the given
    // number of lines (a run's two, after any earlier runs' lines) and the window has painted: a
    // person clicks only what they can see.
    Shown startAndWaitUntilShown (size_t startupLinesExpected = 2,
                                  const velkor::test::VelkorProcess::Options& options = {})
    {
        auto& velkor = startVelkor (options);
        const auto window = velkor.waitForWindow();
        const auto shown =
            window != 0 && waitForLines ("startup.log", startupLinesExpected) && waitForCloseButtonPaint (window);
        return { velkor, shown ? window : 0 };
    }

    // Starts the program on an accessibility desktop and waits until its window is shown and has the
    // keyboard, and a reader finds it there (it has registered): 0 as the window when any of that
    // did not happen, which the failures say.
    Shown startForReaders (velkor::test::AccessibilityDesktop& desktop)
    {
        EXPECT_TRUE (desktop.isReady()) << desktop.failure();
        const auto shown = startAndWaitUntilShown (2, { .extraEnvironment = desktop.programEnvironment() });

        if (shown.window == 0)
        {
            ADD_FAILURE() << "the window did not show:\n" << shown.velkor.standardError();
            return shown;
        }

        if (! waitForKeyboardFocus (shown.window))
        {
            ADD_FAILURE() << "the window never had the keyboard";
            return { shown.velkor, 0 };
        }

        if (! desktop.readerFindsVelkor (std::chrono::seconds (10)))
        {
            ADD_FAILURE() << "no reader found Velkor on the desktop: " << desktop.failure();
            return { shown.velkor, 0 };
        }

        return shown;
    }

    std::filesystem::path logFile (const char* name) const { return home / ".config" / "Velkor" / name; }
    Lines messages (const char* name) const { return velkor::test::readLogMessages (logFile (name)); }

    // Waits for a log file to hold this many lines; false if it does not within the timeout.
    bool waitForLines (const char* name, size_t count)
    {
        return waitOn ([&] { return messages (name).size() >= count; });
    }

    // Waits up to ten seconds for a condition on what the program shows or does. Nothing is sent to
    // the program meanwhile: an input that takes effect only once another event comes is a fault.
    bool waitOn (const std::function<bool()>& condition) const
    {
        return velkor::test::waitUntil (condition, std::chrono::seconds (10));
    }

    // Waits until the program has drawn all it had to and stays at rest. (Two captures alike can
    // come too soon: a checked build can take longer to start painting after a click than the two take.)
    static bool waitUntilAtRest (velkor::test::VelkorProcess& velkor)
    {
        using namespace std::chrono_literals;
        return velkor::test::waitUntil ([&] { return velkor::test::atRestDuring (velkor.process().pid(), 500ms); },
                                        20s);
    }

    // Its exit status once it has ended.
    std::optional<int> waitForExit (velkor::test::VelkorProcess& velkor) const
    {
        waitOn ([&] { return ! velkor.process().isRunning(); });
        return velkor.process().waitForExit (std::chrono::seconds (0));
    }

    // Where the program's own layout puts a control of its content, on screen, for the window as it is now.
    velkor::test::ScreenRect onScreen (::Window window, const velkor::test::LocalRect& r) const
    {
        const auto bounds = probe.boundsOnScreen (window);
        return { bounds.x + velkor::test::contentLeft + r.x, bounds.y + velkor::test::contentTop + r.y, r.width,
                 r.height };
    }

    velkor::test::ContentLayout layoutOf (::Window window) const
    {
        const auto bounds = probe.boundsOnScreen (window);
        return velkor::test::layoutOfContent (bounds.width - 2 * velkor::test::contentLeft,
                                              bounds.height - velkor::test::contentTop - 1);
    }

    void clickOn (::Window window, const velkor::test::LocalRect& r) const
    {
        clickInWindow (window, velkor::test::contentLeft + r.x + r.width / 2,
                       velkor::test::contentTop + r.y + r.height / 2);
    }

    // Clicks a point of the window, from its top-left corner, as a user does: the pointer moves there,
    // the button goes down and up. Under Wine, a Windows program of the tests' own
    // (VELKOR_WINDOW_CLICK) gives the click to Windows' own input queue at that point of the window
    // where Wine has the window. Through the X server, the click would reach the window only where
    // Wine and the server agree on its place, which Wine can have wrong (a new window kept at (0, 0)
    // while the window manager has it centred; the press raises the window and Wine moves it there
    // between the press and the release) and learns only from the server's events, as late as Wine
    // comes to read them. From the queue on, the click takes the path of any: the system hands it to
    // the window at the point, whose own handling acts on it or not, so a click that does nothing
    // fails the test's wait for what it does.
    void clickInWindow (::Window window, int x, int y) const
    {
        if (velkor::test::deliveryUnderTest() != velkor::test::Delivery::windowsUnderWine)
        {
            const auto bounds = probe.boundsOnScreen (window);
            probe.click (bounds.x + x, bounds.y + y);
            return;
        }

        const auto* clicker = std::getenv ("VELKOR_WINDOW_CLICK");
        const auto* prefix = std::getenv ("WINEPREFIX");

        if (clicker == nullptr || prefix == nullptr)
        {
            ADD_FAILURE() << "VELKOR_WINDOW_CLICK and WINEPREFIX name the window clicker and the prefix";
            return;
        }

        const auto said = scratch.path() / "window-click";
        std::optional<int> status;
        {
            velkor::test::ChildProcess click (
                { "/usr/bin/wine", clicker, windowTitleStart(), std::to_string (x), std::to_string (y) },
                windowsProgramEnvironment (prefix), said.string());
            status = click.waitForExit (std::chrono::seconds (60));
        }

        EXPECT_EQ (status, 0) << "the click at (" << x << ", " << y
                              << ") of the window: " << velkor::test::readBytes (said);
    }

    // What a Windows program of the tests' own runs with, beside Velkor.exe in the prefix.
    velkor::test::Environment windowsProgramEnvironment (const char* prefix) const
    {
        auto environment = velkor::test::minimalEnvironment();
        environment.insert ({ { "WINEPREFIX", prefix },
                              { "WINEDEBUG", "-all" },
                              { "WINEDLLOVERRIDES", "mscoree,mshtml=" },
                              { "DISPLAY", session.displayName() },
                              { "HOME", home.string() } });
        return environment;
    }

    // How the Windows programs of the tests' own find Velkor.exe's window: by its title's start.
    static std::string windowTitleStart()
    {
        return velkor::test::expected::name + " " + velkor::test::expected::version;
    }

    // Waits until the area shows more than one colour: something has been drawn there.
    bool waitForPaint (const velkor::test::ScreenRect& area) const
    {
        return waitOn ([&] { return isDrawn (probe, area); });
    }

    // The same for the window's close button, wherever the window is by then: a window manager may
    // still be placing it.
    bool waitForCloseButtonPaint (::Window window) const
    {
        return waitOn ([&] { return isDrawn (probe, closeButtonArea (probe.boundsOnScreen (window))); });
    }

    static bool isDrawn (const velkor::test::XProbe& screen, const velkor::test::ScreenRect& area)
    {
        const auto pixels = screen.capture (area).pixels;
        return std::adjacent_find (pixels.begin(), pixels.end(), std::not_equal_to<>()) != pixels.end();
    }

    // Waits until the startup and stability logs hold exactly these lines.
    bool logsBecome (const Lines& startup, const Lines& stability) const
    {
        return waitOn ([&] { return messages ("startup.log") == startup && messages ("stability.log") == stability; });
    }

    // A person types once the window is theirs: the window manager gives a new window the focus
    // (Wine's window takes it a moment after it has painted, and keys before that are lost).
    bool waitForKeyboardFocus (::Window window) const
    {
        return waitOn ([&] { return probe.holdsKeyboardFocus (window); });
    }

    // Adds what the current page's button (0, 1 or 2, by position) writes when pressed to the
    // expected startup and stability lines.
    static void addLinesOfButton (size_t button, Lines& startup, Lines& stability)
    {
        const auto& scan = velkor::test::expected::defaultScanLines;

        switch (button)
        {
            case 0: stability.insert (stability.end(), scan.begin(), scan.end()); break;
            case 1: stability.push_back (velkor::test::expected::videoSiteLine); break;
            default: startup.push_back (velkor::test::expected::userClickLine); break;
        }
    }

    // Presses the current page's three buttons in order, checking after each that exactly its lines
    // were added to the expected startup and stability lines (which it updates).
    void pressThePageButtons (::Window window, const velkor::test::ContentLayout& layout, Lines& startup,
                              Lines& stability)
    {
        const char* whatEachWrites[] { "first button: a quick scan", "second button: the video-site line",
                                       "third button: the click line" };

        for (size_t button = 0; button < 3; ++button)
        {
            clickOn (window, layout.pageButtons[button]);
            addLinesOfButton (button, startup, stability);
            EXPECT_TRUE (logsBecome (startup, stability)) << whatEachWrites[button];
        }
    }

    // Closes the window as a window manager asks, then checks the exit status and the final lines of
    // the three logs (closing adds only the shutdown line).
    void closeAndCheckLogs (velkor::test::VelkorProcess& velkor, ::Window window, const Lines& startup,
                            const Lines& stability)
    {
        probe.requestClose (window);
        EXPECT_EQ (waitForExit (velkor), 0);
        EXPECT_EQ (messages ("startup.log"), startup);
        EXPECT_EQ (messages ("stability.log"), stability);
        EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
    }

    // Where the framework draws the close button: the rightmost of three title-bar buttons, each
    // 1.2 title-bar heights wide, inside the window's border.
    static std::pair<int, int> closeButtonCentre (const velkor::test::ScreenRect& window)
    {
        using velkor::test::titleBarHeight, velkor::test::windowBorder;
        constexpr int buttonWidth = titleBarHeight * 12 / 10;
        return { window.x + window.width - windowBorder - buttonWidth / 2 - 1,
                 window.y + windowBorder + titleBarHeight / 2 };
    }

    // Where the close button's cross is drawn: blank until the window's first paint.
    static velkor::test::ScreenRect closeButtonArea (const velkor::test::ScreenRect& window)
    {
        const auto [x, y] = closeButtonCentre (window);
        return { x - 5, y - 5, 11, 11 };
    }

    static inline const Lines& startupLines = velkor::test::expected::startupLines;
    static inline const Lines& shutdownLines = velkor::test::expected::shutdownLines;

    velkor::test::TempFolder scratch;
    std::filesystem::path home = scratch.path() / "home";
    velkor::test::XvfbSession session;
    velkor::test::XProbe probe { session.connection() };
    std::vector<std::unique_ptr<velkor::test::VelkorProcess>> runs;
};
