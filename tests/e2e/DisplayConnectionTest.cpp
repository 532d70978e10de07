// Before any X header, whose macros clash with its names.
#include <gtest/gtest.h>

#include "BareXServer.h"
#include "CloseSignals.h"
#include "EndsWithoutAWindow.h"
#include "UnansweredDisplay.h"
#include "VelkorProcess.h"
#include "WaitUntil.h"

#include "support/ChildProcess.h"
#include "support/Expected.h"
#include "support/LogFiles.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

// How Velkor reaches its display: one connection, Xlib's, by Xlib's rules for each name of a
// display; a server that does not answer, or refuses, is said so within a bound.
namespace
{
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

const std::vector<std::string> unixSocketOnly { "-nolisten", "tcp" };
const std::vector<std::string> tcpOnly { "-listen", "tcp", "-nolisten", "unix", "-nolisten", "local" };

std::vector<std::string> with (std::vector<std::string> options, const std::vector<std::string>& more)
{
    options.insert (options.end(), more.begin(), more.end());
    return options;
}

// One entry of an authority file for any address (FamilyWild): family, address, number, name and
// data, each counted by two bytes, most significant first.
std::string cookieEntry (const std::string& number, const std::string& cookie)
{
    const auto counted = [] (const std::string& field) {
        return std::string { char ((field.size() >> 8) & 0xff), char (field.size() & 0xff) } + field;
    };
    return std::string ("\xff\xff", 2) + counted ("") + counted (number) + counted ("MIT-MAGIC-COOKIE-1")
           + counted (cookie);
}
} // namespace

// Velkor is the server's only client: its start makes one connection, the one its window uses, so
// a server that ends with its last client (a kiosk's) or resets then (xvfb-run's, a bare X
// session's) does neither under it. Each name Xlib takes for a display leads to it.
TEST (DisplayConnection, OneConnectionShowsTheWindowOnEachServerByEachNameOfIt)
{
    const struct
    {
        const char* name;
        std::vector<std::string> serverOptions;
        const char* before; // the display's name: these around its number
        const char* after;
    } cases[] {
        { "a server that ends with its last client (-terminate)", with (unixSocketOnly, { "-terminate" }), ":", "" },
        { "a server that resets when its last client leaves (no -noreset)", unixSocketOnly, ":", "" },
        { "a screen named (:N.0)", with (unixSocketOnly, { "-noreset" }), ":", ".0" },
        { "the Unix socket named (unix:N)", with (unixSocketOnly, { "-noreset" }), "unix:", "" },
        { "a server on TCP only, by :N (Xlib falls back to TCP)", with (tcpOnly, { "-noreset" }), ":", "" },
        { "a server on TCP only, by localhost:N", with (tcpOnly, { "-noreset" }), "localhost:", "" },
        { "a server on TCP only, by 127.0.0.1:N", with (tcpOnly, { "-noreset" }), "127.0.0.1:", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        velkor::test::BareXServer server (c.serverOptions);
        velkor::test::TempFolder home;
        const auto errorFile = home.path() / "stderr";
        const auto logs = home.path() / ".config" / "Velkor";

        velkor::test::ChildProcess velkor (
            { velkor::test::velkorExecutable() },
            velkor::test::velkorEnvironment (home.path(), c.before + server.number() + c.after), errorFile.string());

        // The second start-up line: the window is shown.
        velkor::test::waitUntil (
            [&] { return velkor::test::readLogMessages (logs / "startup.log").size() >= 2 || ! velkor.isRunning(); },
            20s);
        EXPECT_EQ (velkor::test::readLogMessages (logs / "startup.log"), velkor::test::expected::startupLines)
            << velkor::test::readBytes (errorFile);
        EXPECT_EQ (server.connections(), 1);
        EXPECT_EQ (server.disconnections(), 0);
        EXPECT_TRUE (server.isRunning());

        velkor.kill (SIGTERM);
        EXPECT_EQ (velkor.waitForExit (10s), 0);
        EXPECT_EQ (velkor::test::readLogMessages (logs / "shutdown.log"), velkor::test::expected::shutdownLines);
    }
}

// A hung X server, or a dead forwarded display: the connection is taken and never answered, over a
// Unix socket or TCP. Velkor waits 10 s, names the display as given, and ends with its shutdown line.
TEST (DisplayConnection, AServerThatDoesNotAnswerIsNamedWithinTheBound)
{
    const struct
    {
        const char* name;
        bool stoppedServerOnTcp; // otherwise a socket that takes connections and never answers
        const char* before; // the display's name: this before its number
    } cases[] {
        { "a socket that never answers, by :N", false, ":" },
        { "a socket that never answers, by unix:N", false, "unix:" },
        { "a stopped server on TCP only, by :N (Xlib falls back to TCP)", true, ":" },
        { "a stopped server on TCP only, by localhost:N", true, "localhost:" },
    };

    for (const auto& c : cases)
    {
        std::optional<velkor::test::UnansweredDisplay> unanswered;
        std::optional<velkor::test::BareXServer> stopped;
        std::string number;

        if (c.stoppedServerOnTcp)
        {
            stopped.emplace (tcpOnly);
            stopped->freeze();
            number = stopped->number();
        }
        else
        {
            number = unanswered.emplace().name().substr (1);
        }

        const auto display = c.before + number;
        velkor::test::checkEndsWithoutAWindow ({ c.name,
                                                 display,
                                                 { "Velkor: the display " + display + " does not answer\n" },
                                                 30s, // Velkor waits 10 s for an answer
                                                 {},
                                                 { "no display could be opened" } });
    }
}

// A server that refuses the connection (a cookie it does not know, or none): Xlib's reason once,
// and Velkor's own line naming the display, not a hint about DISPLAY that is not the cause.
TEST (DisplayConnection, ARefusedConnectionIsSaidOnceWithItsReason)
{
    velkor::test::TempFolder files;
    const auto serversCookies = files.path() / "server", othersCookies = files.path() / "other";
    velkor::test::writeFile (serversCookies, cookieEntry ("", "0123456789abcdef"));
    velkor::test::writeFile (othersCookies, cookieEntry ("", "fedcba9876543210"));

    velkor::test::BareXServer server (with (unixSocketOnly, { "-noreset", "-auth", serversCookies.string() }));
    const auto display = ":" + server.number();

    const struct
    {
        const char* name;
        std::string authorityFile; // empty: none (the home folder has no .Xauthority)
        const char* reason;
    } cases[] {
        { "a cookie the server does not know", othersCookies.string(), "Invalid MIT-MAGIC-COOKIE-1 key\n" },
        { "no cookie", "", "Authorization required, but no authorization protocol specified\n" },
    };

    for (const auto& c : cases)
    {
        velkor::test::Environment environment;

        if (! c.authorityFile.empty())
            environment["XAUTHORITY"] = c.authorityFile;

        velkor::test::checkEndsWithoutAWindow ({ c.name,
                                                 display,
                                                 { "Velkor: the display " + display + " refused the connection\n" },
                                                 20s,
                                                 { c.reason },
                                                 { "DISPLAY to", "no display could be opened" },
                                                 environment });
    }
}

// The display freezes while Velkor runs (a stopped server, a hung compositor), and a close signal
// comes: the shutdown waits on the server (the window's destruction asks it for the window's
// hints), and Velkor is gone 2 s after the signal all the same, its shutdown line written.
TEST (FrozenDisplay, EachCloseSignalEndsVelkorWithinItsBound)
{
    for (const auto& c : velkor::test::closeSignals)
    {
        SCOPED_TRACE (c.name);
        velkor::test::BareXServer server (with (unixSocketOnly, { "-noreset" }));
        velkor::test::TempFolder home;
        const auto errorFile = home.path() / "stderr";
        const auto logs = home.path() / ".config" / "Velkor";

        velkor::test::ChildProcess velkor ({ velkor::test::velkorExecutable() },
                                           velkor::test::velkorEnvironment (home.path(), ":" + server.number()),
                                           errorFile.string());
        ASSERT_TRUE (velkor::test::waitUntil (
            [&] { return velkor::test::readLogMessages (logs / "startup.log").size() >= 2; }, 20s))
            << velkor::test::readBytes (errorFile);

        server.freeze();
        const auto sent = std::chrono::steady_clock::now();
        velkor.kill (c.number);

        // 2 s, and a second more for a loaded machine: within the 3 s a session manager allows.
        const auto status = velkor::test::waitForExitSayingWhen (velkor, 3s, sent, c.name);
        EXPECT_EQ (status, 0) << velkor::test::readBytes (errorFile);
        EXPECT_EQ (velkor::test::readLogMessages (logs / "shutdown.log"), velkor::test::expected::shutdownLines);

        server.thaw();
        velkor.kill (SIGKILL); // when it did not end
        velkor.waitForExit (10s);
    }
}
