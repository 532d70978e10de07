#include "VelkorOnDisplay.h"

#include "AccessibilityDesktop.h"

#include "support/Expected.h"

#include <X11/keysym.h>

#include <csignal>
#include <future>
#include <map>
#include <set>
#include <thread>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The accessibility bus is optional equipment: whatever it does, Velkor's window, keys, logs and
// exit go on as without one.
namespace
{
using namespace std::chrono_literals;

// A socket that takes connections and never answers, as a hung bus daemon's does.
class SilentSocket final
{
public:
    explicit SilentSocket (const std::filesystem::path& pathToUse)
        : path (pathToUse)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        path.string().copy (address.sun_path, sizeof (address.sun_path) - 1);
        fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);

        if (::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0 || ::listen (fd, 16) != 0)
        {
            ::close (std::exchange (fd, -1));
        }
    }

    ~SilentSocket()
    {
        if (fd >= 0)
            ::close (fd);
    }

    SilentSocket (const SilentSocket&) = delete;
    SilentSocket& operator= (const SilentSocket&) = delete;

    bool isListening() const { return fd >= 0; }
    std::string busAddress() const { return "unix:path=" + path.string(); }

private:
    std::filesystem::path path;
    int fd = -1;
};

struct Ending
{
    const char* name;
    void (*end) (velkor::test::VelkorProcess&, const velkor::test::XProbe&, ::Window);
};

const Ending endings[] {
    { "a close request", [] (velkor::test::VelkorProcess&, const velkor::test::XProbe& desktop, ::Window window)
      { desktop.requestClose (window); } },
    { "Ctrl+C (SIGINT)", [] (velkor::test::VelkorProcess& velkor, const velkor::test::XProbe&, ::Window)
      { velkor.process().kill (SIGINT); } },
};

class UnrulyBus : public VelkorOnDisplay
{
protected:
    // Tab and Space press a page button (the first from the window, the next from a focused one),
    // and either writes a line to the stability log within 2 s.
    bool keysActAtOnce()
    {
        const auto before = messages ("stability.log").size();
        probe.pressChord ({ XK_Tab });
        probe.pressChord ({ XK_space });
        return velkor::test::waitUntil ([&] { return messages ("stability.log").size() > before; }, 2s);
    }

    // Velkor's name on the accessibility bus, which a reader finds through the registry: a new one
    // each time it joins the bus; empty where no reader finds it (desktop.failure() says why).
    static std::string busNameOf (velkor::test::AccessibilityDesktop& desktop)
    {
        const auto lines = desktop.run ({ "bus-name" });
        return lines && lines->size() == 1 ? lines->front() : "";
    }

    // Ended as a user or the session ends it: gone within a second, with one shutdown line and 0.
    void endsAtOnce (const Ending& ending, velkor::test::VelkorProcess& velkor, ::Window window)
    {
        ending.end (velkor, probe, window);
        EXPECT_EQ (velkor.process().waitForExit (1s), 0) << "not ended within 1 s of " << ending.name;
        EXPECT_TRUE (velkor.process().waitForExit (10s).has_value());
        EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
    }
};
} // namespace

// The accessibility bus's daemon stops reading (stopped, or swamped) once Velkor has registered,
// and hundreds of tab changes follow, each of which Velkor announces to it.
TEST_F (UnrulyBus, ABusThatStopsReadingFreezesNothing)
{
    for (const auto& ending : endings)
    {
        SCOPED_TRACE (ending.name);
        std::filesystem::remove_all (home / ".config");
        velkor::test::AccessibilityDesktop desktop (scratch.path() / ("desktop-" + std::to_string (runs.size())),
                                                    session, home);
        const auto [velkor, window] = startForReaders (desktop);
        ASSERT_NE (window, 0u);

        const auto daemon = desktop.processOfTheDesktop ("at-spi2/accessibility.conf");
        ASSERT_TRUE (daemon.has_value());
        ::kill (*daemon, SIGSTOP);

        // Five times round the tabs, and more: back on the first page, its first button focused.
        for (int change = 0; change < 600; ++change)
            probe.pressChord ({ XK_Control_L, XK_Next });

        EXPECT_TRUE (waitUntilAtRest (velkor));
        EXPECT_TRUE (keysActAtOnce()) << "a key did nothing with the bus stopped";
        endsAtOnce (ending, velkor, window);

        ::kill (*daemon, SIGCONT); // so that the desktop can end it
    }
}

// The registry ends (as when it crashed) and is started again, as a desktop does: Velkor embeds
// itself in the new one, and a reader started afterwards finds it.
TEST_F (UnrulyBus, ARestartedRegistryListsItAgain)
{
    velkor::test::AccessibilityDesktop desktop (scratch.path() / "desktop", session, home);
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    const auto registry = desktop.processOfTheDesktop ("at-spi2-registryd");
    ASSERT_TRUE (registry.has_value());
    ::kill (*registry, SIGKILL);
    ASSERT_TRUE (
        velkor::test::waitUntil ([&] { return desktop.processOfTheDesktop ("at-spi2-registryd") != registry; }, 10s));

    // The reader's first call starts the registry again.
    EXPECT_TRUE (desktop.readerFindsVelkor (30s)) << desktop.failure();
    EXPECT_TRUE (keysActAtOnce());
    endsAtOnce (endings[0], velkor, window);
}

// A bus that takes the connection and never answers it, where Velkor finds it first: named by
// AT_SPI_BUS_ADDRESS, or a session bus with no other address.
TEST_F (UnrulyBus, ABusThatNeverAnswersHoldsUpNothing)
{
    for (const auto* variable : { "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS" })
        for (const auto& ending : endings)
        {
            SCOPED_TRACE (std::string (variable) + ", ended by " + ending.name);
            std::filesystem::remove_all (home / ".config");
            SilentSocket silent (scratch.path() / ("silent-" + std::to_string (runs.size())));
            ASSERT_TRUE (silent.isListening());

            const auto [velkor, window] =
                startAndWaitUntilShown (2, { .extraEnvironment = { { variable, silent.busAddress() } } });
            ASSERT_NE (window, 0u) << velkor.standardError();
            ASSERT_TRUE (waitForKeyboardFocus (window));

            EXPECT_TRUE (keysActAtOnce());
            endsAtOnce (ending, velkor, window);
        }
}

// Several readers call Velkor as fast as it answers while its user changes tabs and clicks: every
// click writes its line, and every call is answered.
TEST_F (UnrulyBus, AFloodOfCallsCostsNoClickAndLeavesItAnswering)
{
    velkor::test::AccessibilityDesktop desktop (scratch.path() / "desktop", session, home);
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    auto flood = std::async (std::launch::async, [&] { return desktop.run ({ "flood", "8", "4" }); });
    std::this_thread::sleep_for (1s); // the clients have connected and are calling

    // Round the five tabs twice, the third button of each page clicked: each click writes the click line.
    auto startup = startupLines;
    const auto layout = layoutOf (window);

    for (int page = 0; page < 10; ++page)
    {
        probe.pressChord ({ XK_Control_L, XK_Next });
        clickOn (window, layout.pageButtons[2]);
        startup.push_back (velkor::test::expected::userClickLine);
        EXPECT_TRUE (waitOn ([&] { return messages ("startup.log") == startup; })) << "click " << page;
    }

    const auto said = flood.get();
    ASSERT_TRUE (said.has_value()) << desktop.failure();
    std::map<std::string, long> counts;

    for (const auto& line : *said)
        if (const auto fields = velkor::test::fieldsOf (line); fields.size() == 2)
            counts[fields[0]] = std::stol (fields[1]);

    EXPECT_GT (counts["calls"], 1000) << "the clients were hardly answered";
    EXPECT_EQ (counts["timeouts"], 0) << "calls not answered within 2 s";
    endsAtOnce (endings[0], velkor, window);
}

// A client calls every method and property of every interface Velkor's objects offer with outsized
// and malformed arguments (names of 1 KiB and 1 MiB, noncharacters, combining marks, a right-to-left
// override, wrong types, extreme numbers, an argument more or fewer), and paths of 1 MiB that name
// no object: each call is answered, or refused with one of the errors Velkor gives and a short
// text, within a second; afterwards Velkor is still on the bus, registered, and a key acts at once.
TEST_F (UnrulyBus, OutsizedAndMalformedCallsGetShortAnswersAndLeaveItOnTheBus)
{
    velkor::test::AccessibilityDesktop desktop (scratch.path() / "desktop", session, home);
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);
    const auto name = busNameOf (desktop);
    ASSERT_FALSE (name.empty()) << desktop.failure();

    const auto cases = desktop.run ({ "hostile" });
    ASSERT_TRUE (cases.has_value()) << desktop.failure();
    const std::set<std::string> answers { "answered", "org.freedesktop.DBus.Error.InvalidArgs",
                                          "org.freedesktop.DBus.Error.UnknownInterface",
                                          "org.freedesktop.DBus.Error.UnknownMethod",
                                          "org.freedesktop.DBus.Error.UnknownObject" };
    std::set<std::string> members;

    for (const auto& line : *cases)
    {
        const auto fields = velkor::test::fieldsOf (line);
        ASSERT_EQ (fields.size(), 6u) << line;
        SCOPED_TRACE (fields[1] + ": " + fields[2]);
        members.insert (fields[1]);
        EXPECT_EQ (answers.count (fields[3]), 1u) << fields[3];
        EXPECT_LT (std::stol (fields[4]), 1000) << "milliseconds to answer";
        EXPECT_LE (std::stol (fields[5]), 512) << "bytes of the error's text";
    }

    // Every interface's members were tried, and every property read.
    for (const auto* member : { "org.a11y.atspi.Accessible.GetChildAtIndex", "org.a11y.atspi.Application.GetLocale",
                                "org.a11y.atspi.Component.GetAccessibleAtPoint", "org.a11y.atspi.Action.DoAction",
                                "org.a11y.atspi.Selection.SelectChild", "org.a11y.atspi.Text.GetTextAtOffset",
                                "org.a11y.atspi.Cache.GetItems", "org.freedesktop.DBus.Properties.Set",
                                "org.freedesktop.DBus.Introspectable.Introspect" })
        EXPECT_EQ (members.count (member), 1u) << member;

    EXPECT_GT (cases->size(), 400u);
    EXPECT_EQ (busNameOf (desktop), name) << "Velkor left the bus: " << desktop.failure();
    EXPECT_TRUE (desktop.readerFindsVelkor (1s)) << "no longer registered: " << desktop.failure();
    EXPECT_TRUE (keysActAtOnce());
    endsAtOnce (endings[0], velkor, window);
}

// The bus's daemon stops reading for 3 s while Velkor has calls to answer whose answers are more
// than the socket takes, so that they wait longer than Velkor waits for a bus; then it reads again:
// Velkor has given that connection up and is back on the bus, registered under a new name, within
// 5 s, and a key acts at once.
TEST_F (UnrulyBus, ABusThatStallsAndReadsAgainHasItBack)
{
    velkor::test::AccessibilityDesktop desktop (scratch.path() / "desktop", session, home);
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);
    const auto name = busNameOf (desktop);
    ASSERT_FALSE (name.empty()) << desktop.failure();

    const auto daemon = desktop.processOfTheDesktop ("at-spi2/accessibility.conf");
    ASSERT_TRUE (daemon.has_value());

    // Velkor is held for a moment, so that hundreds of the calls wait in its socket while the daemon
    // stops (each answer near 3 KiB); then it reads them, and answers.
    velkor.process().kill (SIGSTOP);
    const auto calls = desktop.startClient ({ "send-calls", name, "3000" });
    std::this_thread::sleep_for (200ms);
    const auto stopped = std::chrono::steady_clock::now();
    ::kill (*daemon, SIGSTOP);
    velkor.process().kill (SIGCONT);
    std::this_thread::sleep_until (stopped + 3s);
    ::kill (*daemon, SIGCONT);
    const auto resumed = std::chrono::steady_clock::now();
    ASSERT_NE (calls, nullptr) << desktop.failure();

    const auto backUnderANewName = [&]
    {
        const auto now = busNameOf (desktop);
        return ! now.empty() && now != name;
    };
    EXPECT_TRUE (velkor::test::waitUntil (backUnderANewName, 5s)) << "not back: " << desktop.failure();
    EXPECT_LT (std::chrono::steady_clock::now() - resumed, 5s);
    EXPECT_TRUE (desktop.readerFindsVelkor (1s)) << desktop.failure();
    EXPECT_TRUE (keysActAtOnce());
    endsAtOnce (endings[0], velkor, window);
}
