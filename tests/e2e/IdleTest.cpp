// A window that people leave open: while nothing changes, Velkor sleeps, and whatever wakes it
// (a click, a tab, a key, a resize) is painted as before.
#include "ProcessActivity.h"
#include "VelkorOnDisplay.h"

#include <X11/keysym.h>

#include <functional>
#include <utility>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using velkor::test::atRestDuring, velkor::test::contextSwitchesDuring, velkor::test::mainThreadContextSwitchesDuring,
    velkor::test::mostContextSwitchesAtRest;

// What the framework still does once a window has painted and taken the focus: it frees the back
// buffer a second after the last paint, and checks which window is active until a check finds
// nothing changed. From three seconds after the start (the window is shown well within the first
// half second) it has nothing more to do; it had until 4.3 s after the focus came.
constexpr auto settling = 2500ms;
} // namespace

using IdleWindow = VelkorOnDisplay;

TEST_F (IdleWindow, SleepsWhileNothingChanges)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    std::this_thread::sleep_for (settling);

    constexpr auto watched = 5s;

    EXPECT_LE (contextSwitchesDuring (velkor.process().pid(), watched), mostContextSwitchesAtRest (watched))
        << "context switches of all threads in " << watched.count() << " s, the window untouched";
}

// Once the start is well behind it, the message loop sleeps until something comes: it does not wake
// every so often to look for a Ctrl+C, which wakes it itself.
TEST_F (IdleWindow, TheMessageThreadSleepsUntilSomethingComes)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    // Past the timers of the first seconds (the framework's look at which window is active, its
    // freeing of the back buffer).
    std::this_thread::sleep_for (15s);

    constexpr auto watched = 6s;
    EXPECT_EQ (mainThreadContextSwitchesDuring (velkor.process().pid(), watched), 0)
        << "context switches of the message thread in " << watched.count() << " s, the window untouched";
}

// Each change, made once the program has gone to sleep, reaches the screen.
TEST_F (IdleWindow, PaintsEveryChangeAfterSleeping)
{
    using velkor::test::ScreenRect;

    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();
    const auto pid = velkor.process().pid();
    const auto layout = layoutOf (window);

    // The resize drags the corner this far; the resizer is drawn in the new corner once the window repaints.
    constexpr int growX = 80, growY = 40;
    const auto cornerOnScreen = [&]
    {
        const auto b = probe.boundsOnScreen (window);
        return std::pair (b.x + b.width, b.y + b.height);
    };

    struct Change
    {
        const char* what;
        std::function<ScreenRect()> whereItShows;
        std::function<void()> make;
    };

    const Change changes[] {
        { "a click on the page's third button (it takes the focus, and shows it)",
          [&] { return onScreen (window, layout.pageButtons[2]); }, [&] { clickOn (window, layout.pageButtons[2]); } },
        { "a click on the second tab (its page is shown)", [&] { return onScreen (window, layout.description); },
          [&] { clickOn (window, layout.tabButtons[1]); } },
        { "Tab (the focus moves on to the page's second button, and shows its ring)",
          [&] { return onScreen (window, layout.pageButtons[1]); }, [&] { probe.pressChord ({ XK_Tab }); } },
        { "a resize from the corner (the window grows and paints its new corner)",
          [&]
          {
              const auto [x, y] = cornerOnScreen();
              return ScreenRect { x + growX - 16, y + growY - 16, 12, 12 };
          },
          [&]
          {
              const auto [x, y] = cornerOnScreen();
              probe.drag (x - 4, y - 4, x - 4 + growX, y - 4 + growY);
          } },
    };

    for (const auto& change : changes)
    {
        // Untouched until it rests, be it waiting to free its back buffer or with nothing left to do.
        ASSERT_TRUE (velkor::test::waitUntil ([&] { return atRestDuring (pid, 2s); }, 30s))
            << "before " << change.what << ", the program never came to rest";
        const auto area = change.whereItShows();
        const auto before = probe.capture (area);

        change.make();

        EXPECT_TRUE (waitOn ([&] { return probe.capture (area) != before; })) << change.what << " did not show";
    }
}
