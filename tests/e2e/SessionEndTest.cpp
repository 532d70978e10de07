#include "CloseSignals.h"
#include "Deliveries.h"
#include "UnansweredDisplay.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

#include <X11/Xatom.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string_view>
#include <thread>

// How a desktop session ends Velkor besides its window's close button: signals at log-out or when
// its terminal closes, and the X server ending under it. Each is a system close request: one
// shutdown line, the other logs whole, status 0.
using SessionEnd = VelkorOnDisplay;

namespace
{
using namespace std::chrono_literals;

struct SessionEndCase
{
    const char* name;
    std::function<void (velkor::test::VelkorProcess&, const velkor::test::XProbe&, ::Window)> end;
};

// What a person who started Velkor from a terminal sees on it once the display has gone.
constexpr const char* displayGoneMessage = "Velkor: the display went away; ending.";
constexpr const char* frameworkDebugLine = "ERROR: connection to X server broken.. terminating.\n";
} // namespace

VELKOR_TEST_F_ALSO_AGAINST (SessionEnd, SignalsEndVelkorAsACloseRequestDoes, debianPackage)
{
    const SessionEndCase cases[] {
        { "SIGTERM: log-out, kill, systemctl --user stop",
          [] (velkor::test::VelkorProcess& velkor, const velkor::test::XProbe&, ::Window)
          { velkor.process().kill (SIGTERM); } },
        { "SIGHUP: its terminal closed", [] (velkor::test::VelkorProcess& velkor, const velkor::test::XProbe&, ::Window)
          { velkor.process().kill (SIGHUP); } },
        { "SIGTERM and at once a close request",
          [] (velkor::test::VelkorProcess& velkor, const velkor::test::XProbe& desktop, ::Window window)
          {
              velkor.process().kill (SIGTERM);
              desktop.requestClose (window);
          } },
        { "SIGTERM twice",
          [] (velkor::test::VelkorProcess& velkor, const velkor::test::XProbe&, ::Window)
          {
              velkor.process().kill (SIGTERM);
              velkor.process().kill (SIGTERM);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::filesystem::remove_all (home / ".config");

        const auto [velkor, window] = startAndWaitUntilShown();
        ASSERT_NE (window, 0u) << velkor.standardError();

        c.end (velkor, probe, window);

        // Nothing else is sent to the program while it ends: the signal alone must wake it.
        EXPECT_EQ (velkor.process().waitForExit (10s), 0);
        EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
        EXPECT_EQ (messages ("startup.log"), startupLines);
        EXPECT_EQ (messages ("stability.log"), velkor::test::expected::defaultScanLines);
    }
}

TEST_F (SessionEnd, ASignalDuringTheStartEndsItOnceTheStartIsDone)
{
    auto& velkor = startVelkor();

    // As soon as the first line is on disk: the plug-in scan and the window are still to come.
    ASSERT_TRUE (velkor::test::waitUntil (
        [&] { return ! messages ("startup.log").empty() || ! velkor.process().isRunning(); }, 20s));
    velkor.process().kill (SIGTERM);

    EXPECT_EQ (velkor.process().waitForExit (20s), 0) << velkor.standardError();
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);

    const auto startup = messages ("startup.log");
    ASSERT_FALSE (startup.empty());
    EXPECT_EQ (startup.front(), startupLines.front());
    EXPECT_LE (startup.size(), startupLines.size());
}

namespace
{
// Whether the kernel has the process ignore the signal (its SigIgn mask in /proc).
bool ignores (pid_t pid, int signalNumber)
{
    std::ifstream status ("/proc/" + std::to_string (pid) + "/status");

    for (std::string line; std::getline (status, line);)
        if (line.starts_with ("SigIgn:"))
            return ((std::stoull (line.substr (7), nullptr, 16) >> (signalNumber - 1)) & 1) != 0;

    return false;
}
} // namespace

// What Velkor was started with stays: SIGHUP ignored under nohup, SIGINT for a background job of a
// shell without job control. The signal then leaves it running, and SIGTERM still ends it.
TEST_F (SessionEnd, ASignalItWasStartedIgnoringLeavesItRunning)
{
    const struct
    {
        const char* name;
        const char* ignoring; // as env(1) says it
        int signalNumber;
    } cases[] {
        { "SIGHUP, as under nohup", "--ignore-signal=HUP", SIGHUP },
        { "SIGINT, as a background job", "--ignore-signal=INT", SIGINT },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::filesystem::remove_all (home / ".config");

        const auto [velkor, window] = startAndWaitUntilShown (
            2, { .arguments = { c.ignoring, velkor::test::velkorExecutable() }, .program = "/usr/bin/env" });
        ASSERT_NE (window, 0u) << velkor.standardError();
        EXPECT_TRUE (ignores (velkor.process().pid(), c.signalNumber));

        // A signal it takes as a close request ends it in milliseconds; two seconds of it still
        // running show that this one was not taken.
        velkor.process().kill (c.signalNumber);
        EXPECT_FALSE (velkor.process().waitForExit (2s).has_value()) << "the signal ended it";

        velkor.process().kill (SIGTERM);
        EXPECT_EQ (velkor.process().waitForExit (10s), 0);
        EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
        EXPECT_EQ (messages ("startup.log"), startupLines);

        velkor.process().kill (SIGKILL); // when the SIGTERM did not end it either
        velkor.process().waitForExit (10s);
    }
}

// A close request while the start waits on an X server that takes the connection and never
// answers, and cannot take it: 2 s after the signal Velkor is gone as after any close request, its
// shutdown line written, status 0, well before its bound on the display would end it.
TEST_F (SessionEnd, ASignalWhileTheDisplayDoesNotAnswerEndsVelkorWithinItsBound)
{
    for (const auto& c : velkor::test::closeSignals)
    {
        SCOPED_TRACE (c.name);
        std::filesystem::remove_all (home / ".config");
        velkor::test::UnansweredDisplay display;

        const auto started = std::chrono::steady_clock::now();
        auto& velkor = startVelkor ({ .extraEnvironment = { { "DISPLAY", display.name() } } });
        ASSERT_TRUE (velkor::test::waitUntil (
            [&] { return display.connectionsMade() > 0 || ! velkor.process().isRunning(); }, 20s));

        std::this_thread::sleep_until (started + 1s);
        const auto sent = std::chrono::steady_clock::now();
        velkor.process().kill (c.number);

        // 2 s, and a little more for a loaded machine: within the 3 s a session manager allows.
        const auto status = velkor::test::waitForExitSayingWhen (velkor.process(), 2800ms, sent, c.name);
        EXPECT_EQ (status, 0) << velkor.standardError();
        EXPECT_EQ (messages ("startup.log"), Lines { startupLines.front() });
        EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
        EXPECT_EQ (velkor.standardError().find ("display"), std::string::npos) << velkor.standardError();

        // The next case's start must not find this one still running, as a second instance would.
        velkor.process().kill (SIGKILL);
        velkor.process().waitForExit (10s);
    }
}

TEST_F (SessionEnd, TheXServerEndingUnderItEndsItWithItsShutdownLine)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    session.endServer();

    EXPECT_EQ (velkor.process().waitForExit (10s), 0);
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
    EXPECT_EQ (messages ("startup.log"), startupLines);
    EXPECT_EQ (messages ("stability.log"), velkor::test::expected::defaultScanLines);
    // The checked build's framework also says so, in its own words, first.
    auto printed = velkor::test::withoutKnownFrameworkOutput (velkor.standardError());
    if (printed.starts_with (frameworkDebugLine))
        printed.erase (0, std::string_view (frameworkDebugLine).size());

    EXPECT_EQ (printed, std::string (displayGoneMessage) + "\n");
}

// Windows at log-off: WM_QUERYENDSESSION, WM_ENDSESSION, and the process terminated as soon as that
// returns, whether or not its message loop has come round to quitting.
VELKOR_TEST_F_ALSO_AGAINST (SessionEnd, WindowsEndingTheSessionLeavesTheShutdownLine, windowsUnderWine)
{
    if (velkor::test::deliveryUnderTest() != velkor::test::Delivery::windowsUnderWine)
        GTEST_SKIP() << "how Windows ends a session: Velkor.exe under Wine only";

    const auto* ender = std::getenv ("VELKOR_SESSION_ENDER");
    const auto* prefix = std::getenv ("WINEPREFIX");
    ASSERT_TRUE (ender != nullptr && prefix != nullptr)
        << "VELKOR_SESSION_ENDER and WINEPREFIX name the session ender and the prefix";

    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    const auto environment = windowsProgramEnvironment (prefix);
    EXPECT_EQ (velkor::test::runToEnd ({ "/usr/bin/wine", ender, windowTitleStart() }, environment, 60s), 0);

    EXPECT_TRUE (velkor.process().waitForExit (20s).has_value());
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
    EXPECT_EQ (messages ("startup.log"), startupLines);
    EXPECT_EQ (messages ("stability.log"), velkor::test::expected::defaultScanLines);
}

namespace
{
// A client of the desktop's own that hears every request to bring a window to the front, as a
// window manager does: they are sent to the root window for whoever listens to its children.
class ActivationRequests final
{
public:
    explicit ActivationRequests (const std::string& displayName)
        : display (XOpenDisplay (displayName.c_str()))
    {
        if (display == nullptr)
            return;

        activeWindow = XInternAtom (display, "_NET_ACTIVE_WINDOW", False);
        XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
        XSync (display, False);
    }

    ~ActivationRequests()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    ActivationRequests (const ActivationRequests&) = delete;
    ActivationRequests& operator= (const ActivationRequests&) = delete;

    // The timestamps of the requests for this window heard since the last call, in order.
    std::vector<long> timestampsFor (::Window window)
    {
        std::vector<long> timestamps;

        if (display == nullptr)
            return timestamps;

        XSync (display, False);

        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);

            if (event.type == ClientMessage && event.xclient.message_type == activeWindow
                && event.xclient.window == window)
                timestamps.push_back (event.xclient.data.l[1]);
        }

        return timestamps;
    }

private:
    ::Display* display;
    Atom activeWindow = None;
};
} // namespace

using WindowNames = VelkorOnDisplay;

VELKOR_TEST_F_ALSO_AGAINST (WindowNames, AsWindowManagersReadThem, debianPackage)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    for (const auto* property : { "_NET_WM_NAME", "_NET_WM_ICON_NAME" })
        EXPECT_EQ (probe.utf8Text (window, property), velkor::test::expected::windowTitle) << property;
}

TEST_F (WindowNames, EveryRequestToComeToTheFrontCarriesTheUsersTime)
{
    ActivationRequests requests (session.displayName());

    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    auto startup = startupLines;
    auto stability = velkor::test::expected::defaultScanLines;
    const auto atStart = requests.timestampsFor (window);

    // A click on the page's third button: the window comes to the front on the press.
    const auto layout = layoutOf (window);
    clickOn (window, layout.pageButtons[2]);
    addLinesOfButton (2, startup, stability);
    ASSERT_TRUE (waitOn ([&] { return messages ("startup.log") == startup; }));
    const auto afterClick = requests.timestampsFor (window);

    ASSERT_FALSE (atStart.empty()) << "the window asks to be brought to the front when it shows";
    ASSERT_FALSE (afterClick.empty()) << "and again when it is clicked";

    for (const auto time : atStart)
        EXPECT_NE (time, 0) << "a request when the window showed";

    for (const auto time : afterClick)
        EXPECT_GT (time, atStart.back())
            << "a request after the click carries the click's time, later than the start's";

    probe.requestClose (window);
    EXPECT_EQ (velkor.process().waitForExit (10s), 0);
}
