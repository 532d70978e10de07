// A window that people leave open: while nothing changes, Velkor sleeps, and whatever wakes it
// (a click, a tab, a key, a resize) is painted as before.
#include "VelkorOnDisplay.h"

#include <X11/keysym.h>

#include <fstream>
#include <string>
#include <thread>

namespace
{
    using namespace std::chrono_literals;

    // How often the process's threads have been switched out so far (voluntarily, to sleep or wait, or
    // not), all of them together: each time one woke and went to sleep again counts.
    long contextSwitches (pid_t pid)
    {
        long total = 0;

        for (const auto& task : std::filesystem::directory_iterator ("/proc/" + std::to_string (pid) + "/task"))
        {
            std::ifstream status (task.path() / "status");

            for (std::string line; std::getline (status, line);)
                if (line.starts_with ("voluntary_ctxt_switches:") || line.starts_with ("nonvoluntary_ctxt_switches:"))
                    total += std::stol (line.substr (line.find (':') + 1));
        }

        return total;
    }

    long contextSwitchesDuring (pid_t pid, std::chrono::milliseconds period)
    {
        const auto before = contextSwitches (pid);
        std::this_thread::sleep_for (period);
        return contextSwitches (pid) - before;
    }

    // The framework frees a window's back buffer three seconds after its last paint, which takes one
    // wake-up; a window left for longer than that has nothing more to do.
    constexpr auto settling = 4s;

    // A window at rest still wakes now and then (the framework's event loop looks round every two
    // seconds): at most two wake-ups a second, all threads together. One whose framework repaints on
    // a free-running timer wakes about 500 times a second, and one that checks which window is active
    // every 1.7 s, three.
    constexpr long mostSwitchesPerSecondAtRest = 2;

    bool atRestDuring (pid_t pid, std::chrono::seconds period)
    {
        return contextSwitchesDuring (pid, period) <= mostSwitchesPerSecondAtRest * period.count();
    }
}

using IdleWindow = VelkorOnDisplay;

TEST_F (IdleWindow, SleepsWhileNothingChanges)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    std::this_thread::sleep_for (settling);

    constexpr auto watched = 5s;
    const auto switches = contextSwitchesDuring (velkor.process().pid(), watched);

    EXPECT_LE (switches, mostSwitchesPerSecondAtRest * watched.count()) << "context switches of all threads in "
                                                                        << watched.count() << " s, the window untouched";
}

// Each change, made once the program has gone to sleep, reaches the screen.
TEST_F (IdleWindow, PaintsEveryChangeAfterSleeping)
{
    using velkor::test::ScreenRect;

    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();
    const auto pid = velkor.process().pid();
    const auto layout = layoutOf (window);

    // The new bottom-right corner after a resize: its resizer is drawn there once the window repaints.
    const auto grownBy = [&] (int dx, int dy)
    {
        const auto bounds = probe.boundsOnScreen (window);
        return ScreenRect { bounds.x + bounds.width + dx - 16, bounds.y + bounds.height + dy - 16, 12, 12 };
    };

    struct Change
    {
        const char* what;
        std::function<ScreenRect()> whereItShows;
        std::function<void()> make;
    };

    const Change changes[] {
        { "a click on the page's third button (it takes the focus, and shows it)",
          [&] { return onScreen (window, layout.pageButtons[2]); },
          [&] { clickOn (window, layout.pageButtons[2]); } },
        { "a click on the second tab (its page is shown)",
          [&] { return onScreen (window, layout.description); },
          [&] { clickOn (window, layout.tabButtons[1]); } },
        { "Tab (the focus moves on to the page's second button, and shows its ring)",
          [&] { return onScreen (window, layout.pageButtons[1]); },
          [&] { probe.pressChord ({ XK_Tab }); } },
        { "a resize from the corner (the window grows and paints its new corner)",
          [&] { return grownBy (80, 40); },
          [&]
          {
              const auto bounds = probe.boundsOnScreen (window);
              const auto cornerX = bounds.x + bounds.width - 4, cornerY = bounds.y + bounds.height - 4;
              probe.drag (cornerX, cornerY, cornerX + 80, cornerY + 40);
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

        EXPECT_TRUE (waitOn (window, [&] { return probe.capture (area) != before; })) << change.what << " did not show";
    }
}
