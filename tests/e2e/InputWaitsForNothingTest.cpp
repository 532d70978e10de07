// Every key and click takes effect without waiting for the next X event: while these tests wait for
// what an input does, they send the program nothing else (no nudge, no pointer move). Screen readers
// polling the program over the accessibility bus, as they do on every change, hold no input back.
#include "VelkorOnDisplay.h" // first: GoogleTest before any X header

#include "AccessibilityDesktop.h"

#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// An input that waits for another event waits forever here: nothing else comes.
constexpr auto actsWithin = 500ms;

class InputWaitsForNothing : public VelkorOnDisplay
{
protected:
    // Two readers asking every object for its state, children, extents and properties, and one
    // walking the tree through the readers' library, until they are ended; none if one did not start.
    std::vector<std::unique_ptr<velkor::test::AccessibilityDesktop::Watch>>
    startReaders (velkor::test::AccessibilityDesktop& desktop)
    {
        std::vector<std::unique_ptr<velkor::test::AccessibilityDesktop::Watch>> readers;
        readers.push_back (desktop.startClient ({ "flood", "600", "2" }));
        readers.push_back (desktop.startClient ({ "walks", "600" }));

        for (const auto& reader : readers)
        {
            if (reader == nullptr)
            {
                ADD_FAILURE() << "a reader did not start: " << desktop.failure();
                return {};
            }
        }

        return readers;
    }

    // The third button pressed with Space, then clicked, each time after the last one has written
    // its line.
    void pressAndClick (::Window window, int times)
    {
        ASSERT_TRUE (waitForKeyboardFocus (window));
        auto lines = messages ("startup.log").size();
        probe.pressChord ({ XK_Shift_L, XK_Tab }); // from the window: the last button

        const auto wroteItsLine = [&]
        { return velkor::test::waitUntil ([&] { return messages ("startup.log").size() == lines + 1; }, actsWithin); };

        for (int i = 0; i < times; ++i, ++lines)
        {
            probe.pressChord ({ XK_space });
            ASSERT_TRUE (wroteItsLine()) << "Space " << i + 1 << " wrote no line within 500 ms";
        }

        const auto button = layoutOf (window).pageButtons[2];

        for (int i = 0; i < times; ++i, ++lines)
        {
            clickOn (window, button);
            ASSERT_TRUE (wroteItsLine()) << "click " << i + 1 << " wrote no line within 500 ms";
        }
    }

    // Ctrl+PageDown, each time once the page before it has shown.
    void changePages (::Window window, int times)
    {
        const auto descriptionArea = onScreen (window, layoutOf (window).description);
        auto page = probe.capture (descriptionArea);

        for (int i = 0; i < times; ++i)
        {
            probe.pressChord ({ XK_Control_L, XK_Next });
            ASSERT_TRUE (velkor::test::waitUntil ([&] { return probe.capture (descriptionArea) != page; }, actsWithin))
                << "Ctrl+PageDown " << i + 1 << " showed no other page within 500 ms";
            page = probe.capture (descriptionArea);
        }
    }

    void closesNormally (velkor::test::VelkorProcess& velkor, ::Window window)
    {
        probe.requestClose (window);
        EXPECT_EQ (velkor.process().waitForExit (10s), 0);
        EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
    }
};
} // namespace

TEST_F (InputWaitsForNothing, KeysAndClicksActAtOnceWhileReadersPoll)
{
    velkor::test::AccessibilityDesktop desktop (scratch.path() / "desktop", session, home);
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    const auto readers = startReaders (desktop);
    ASSERT_FALSE (readers.empty());

    pressAndClick (window, 20);
    changePages (window, 20);
    closesNormally (velkor, window);
}

TEST_F (InputWaitsForNothing, KeysAndClicksActAtOnceWithoutABus)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    pressAndClick (window, 20);
    changePages (window, 20);
    closesNormally (velkor, window);
}

TEST_F (InputWaitsForNothing, EveryTabChangeShowsItsPageWhileAReaderWalks)
{
    velkor::test::AccessibilityDesktop desktop (scratch.path() / "desktop", session, home);
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    const auto readers = startReaders (desktop);
    ASSERT_FALSE (readers.empty());

    changePages (window, 300);
    closesNormally (velkor, window);
}
