// Finding the accessibility bus: the order of the places looked in, and a real session bus with
// the desktop's accessibility-bus service on it.
#include "BusAddress.h"

#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace
{
using velkor::atspi::BusAddressSources;
using Answer = std::optional<std::string>;

// Makes a place to look out of a fixed answer, so the order can be tried without a real variable,
// window or bus. The lambda keeps its own copy of the answer.
std::function<Answer()> answering (Answer answer)
{
    return [answer] { return answer; };
}

struct OrderCase
{
    const char* what;
    // The first three are what each place answers, in the order they are asked; nullopt means the
    // place has nothing.
    Answer environment, rootWindow, sessionBus, expected;
};

// The places answer with different paths, so the result shows which one was taken. In the fourth
// row two empty strings are passed over and /c is reached.
const OrderCase orderCases[] {
    { "the variable first", "unix:path=/a", "unix:path=/b", "unix:path=/c", "unix:path=/a" },
    { "then the root window's property", std::nullopt, "unix:path=/b", "unix:path=/c", "unix:path=/b" },
    { "then the session bus", std::nullopt, std::nullopt, "unix:path=/c", "unix:path=/c" },
    { "an empty answer is none", "", "", "unix:path=/c", "unix:path=/c" },
    { "nowhere", std::nullopt, std::nullopt, std::nullopt, std::nullopt },
};
} // namespace

TEST (AccessibilityBusAddress, IsLookedForInTheVariableTheRootWindowThenTheSessionBus)
{
    for (const auto& c : orderCases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (velkor::atspi::findBusAddress (
                       { answering (c.environment), answering (c.rootWindow), answering (c.sessionBus) }),
                   c.expected);
    }
}

TEST (AccessibilityBusAddress, LaterPlacesAreNotAskedOnceOneAnswers)
{
    auto sessionBusAsked = false;
    // Asking every place and then choosing would give the same address, so only the flag set by
    // the third one shows that the search stopped early.
    const BusAddressSources sources { answering ("unix:path=/a"), answering (std::nullopt),
                                      [&]
                                      {
                                          sessionBusAsked = true;
                                          return Answer {};
                                      } };
    EXPECT_EQ (velkor::atspi::findBusAddress (sources), "unix:path=/a");
    EXPECT_FALSE (sessionBusAsked);
}

TEST (AccessibilityBusAddress, WithoutASessionBusNoneIsStarted)
{
    velkor::test::TempFolder home;
    velkor::test::ScopedEnvironment environment;
    environment.remove ("DBUS_SESSION_BUS_ADDRESS");
    environment.set ("XDG_RUNTIME_DIR", home.path().string()); // no bus socket in it
    // The home folder is the same empty folder, so a file written to either place is caught by the
    // emptiness check below.
    environment.set ("HOME", home.path().string());

    EXPECT_EQ (velkor::atspi::addressFromSessionBus (std::chrono::seconds (5)), std::nullopt);
    EXPECT_TRUE (std::filesystem::is_empty (home.path())) << "something was started or written for a session bus";
}

TEST (AccessibilityBusAddress, TheSessionBusServiceGivesTheAccessibilityBus)
{
    // A private session bus, set up as the end-to-end tests' desktop is; the desktop's
    // accessibility-bus launcher is started by it on the first call, with the test's home folder.
    velkor::test::TempFolder scratch;
    const auto addressFile = scratch.path() / "session-bus";
    auto daemonEnvironment = velkor::test::minimalEnvironment();
    daemonEnvironment["HOME"] = scratch.path().string();
    velkor::test::ChildProcess sessionBus ({ "/bin/bash", VELKOR_ACCESSIBILITY_DESKTOP, scratch.path().string() },
                                           daemonEnvironment, "/dev/null", addressFile.string());
    std::string address;

    // Up to 100 tries 50 ms apart, about five seconds in all. A file that is missing or still
    // empty leaves the address empty, and the loop goes on.
    for (int attempt = 0; attempt < 100 && address.empty(); ++attempt)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        // Opened anew on each try to see what has been written since. Reading stops at white
        // space, so a line end does not become part of the address.
        std::ifstream (addressFile) >> address;
    }

    ASSERT_FALSE (address.empty()) << "the session bus did not start";

    velkor::test::ScopedEnvironment environment;
    // Set only once the private bus has given its address, so that the lookup goes to that bus and
    // not to the caller's own.
    environment.set ("DBUS_SESSION_BUS_ADDRESS", address);
    // The limit has to cover the start of the launcher as well as its answer.
    const auto busAddress = velkor::atspi::addressFromSessionBus (std::chrono::seconds (20));

    // Stops the test here when there is no address, because the checks below dereference it.
    ASSERT_TRUE (busAddress.has_value());
    EXPECT_TRUE (busAddress->starts_with ("unix:")) << *busAddress;
    EXPECT_NE (*busAddress, address) << "the session bus itself, not the accessibility bus";
}
