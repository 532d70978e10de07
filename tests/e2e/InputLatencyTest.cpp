// Every key and click takes effect without waiting for the next X event: while these tests wait for
// what an input does, they send the program nothing else (no nudge, no pointer move). Screen readers
// polling the program over the accessibility bus, as they do on every change, must not hold any
// input back.
#include "VelkorOnDisplay.h" // first: GoogleTest before any X header

#include "AccessibilityDesktop.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
    using namespace std::chrono_literals;

    // An input that waits for another event waits forever here: nothing else comes. Any bound tells
    // the two apart; this one is generous for the checked build on a loaded machine.
    constexpr auto actsWithin = 2s;
    constexpr int timesEach = 20;

    class InputWaitsForNothing : public VelkorOnDisplay
    {
    protected:
        // The third button pressed with Space, then clicked, then the pages changed with
        // Ctrl+PageDown, each time after the last one has taken effect.
        void pressClickAndChangePages (::Window window)
        {
            const auto layout = layoutOf (window);
            const auto descriptionArea = onScreen (window, layout.description);
            ASSERT_TRUE (waitForKeyboardFocus (window));

            auto lines = messages ("startup.log").size();
            probe.pressChord ({ XK_Shift_L, XK_Tab }); // from the window: the last button

            std::vector<double> keyToLine;

            for (int i = 0; i < timesEach; ++i)
            {
                const auto pressed = std::chrono::steady_clock::now();
                probe.pressChord ({ XK_space });
                ASSERT_TRUE (velkor::test::waitUntil ([&] { return messages ("startup.log").size() == lines + 1; }, actsWithin))
                    << "Space " << i + 1 << " wrote no line";
                keyToLine.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - pressed).count());
                ++lines;
            }

            // Figures to read, not to judge: from the key going down (held 30 ms) to its line on disk.
            std::sort (keyToLine.begin(), keyToLine.end());
            std::cout << "[ figures  ] Space to line: median " << keyToLine[keyToLine.size() / 2] << " ms, worst "
                      << keyToLine.back() << " ms, of " << keyToLine.size() << "\n";

            for (int i = 0; i < timesEach; ++i)
            {
                clickOn (window, layout.pageButtons[2]);
                ASSERT_TRUE (velkor::test::waitUntil ([&] { return messages ("startup.log").size() == lines + 1; }, actsWithin))
                    << "click " << i + 1 << " wrote no line";
                ++lines;
            }

            auto page = probe.capture (descriptionArea);

            for (int i = 0; i < timesEach; ++i)
            {
                probe.pressChord ({ XK_Control_L, XK_Next });
                ASSERT_TRUE (velkor::test::waitUntil ([&] { return probe.capture (descriptionArea) != page; }, actsWithin))
                    << "Ctrl+PageDown " << i + 1 << " showed no other page";
                page = probe.capture (descriptionArea);
            }
        }
    };
}

TEST_F (InputWaitsForNothing, KeysAndClicksActAtOnceWhileReadersPoll)
{
    velkor::test::AccessibilityDesktop desktop { scratch.path() / "desktop", session, home };
    ASSERT_TRUE (desktop.isReady()) << desktop.failure();

    const auto [velkor, window] = startAndWaitUntilShown (2, { .extraEnvironment = desktop.programEnvironment() });
    ASSERT_NE (window, 0u) << velkor.standardError();

    // Two readers asking every object for its state, one walking the tree, all the while.
    std::vector<std::unique_ptr<velkor::test::AccessibilityDesktop::Watch>> readers;

    for (const auto* how : { "states", "states", "walk" })
    {
        readers.push_back (desktop.startClient ({ "poll", how, "600" }));
        ASSERT_NE (readers.back(), nullptr) << desktop.failure();
    }

    pressClickAndChangePages (window);

    probe.requestClose (window);
    EXPECT_EQ (velkor.process().waitForExit (10s), 0);
}

TEST_F (InputWaitsForNothing, KeysAndClicksActAtOnceWithoutABus)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    pressClickAndChangePages (window);

    probe.requestClose (window);
    EXPECT_EQ (velkor.process().waitForExit (10s), 0);
}
