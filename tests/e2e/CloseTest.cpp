/*
 * Takes Velkor through a full run for each way a user or the desktop can close it, and expects the
 * same exit status and the same three logs every time. The ways differ only in the function that a
 * table entry holds; starting, waiting and checking are shared.
 */
#include "Deliveries.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

#include <X11/keysym.h>

#include <functional>

namespace
{
struct CloseCase
{
    const char* name;
    std::function<void (const velkor::test::XProbe&, ::Window)> close;
};
} // namespace

using Closing = VelkorOnDisplay;

VELKOR_TEST_F_ALSO_AGAINST (Closing, EachWayOfClosingLogsOneShutdownLineAndExitsWithZero, debianPackage,
                            windowsUnderWine)
{
    const CloseCase cases[] {
        { "close button",
          [this] (const velkor::test::XProbe& desktop, ::Window window)
          {
              // The click is given relative to the window, so only the size is taken from the
              // screen bounds and the origin is set to 0, 0.
              const auto bounds = desktop.boundsOnScreen (window);
              const auto [buttonX, buttonY] = closeButtonCentre ({ 0, 0, bounds.width, bounds.height });
              clickInWindow (window, buttonX, buttonY);
          } },
        { "Alt+F4",
          [] (const velkor::test::XProbe& desktop, ::Window window)
          {
              // Key presses go to the window with the focus, so it has to be set before the chord.
              desktop.focus (window);
              desktop.pressChord ({ XK_Alt_L, XK_F4 });
          } },
        { "close request from the window manager",
          [] (const velkor::test::XProbe& desktop, ::Window window) { desktop.requestClose (window); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The cases share one home; without this the second case would find the first one's lines
        // in its logs as well.
        std::filesystem::remove_all (home / ".config");

        const auto [velkor, window] = startAndWaitUntilShown();
        ASSERT_NE (window, 0u) << velkor.standardError();

        c.close (probe, window);

        // The logs are read after the exit, when the shutdown line can no longer be on its way.
        EXPECT_EQ (waitForExit (velkor), 0);
        EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
        EXPECT_EQ (messages ("startup.log"), startupLines);
        EXPECT_EQ (messages ("stability.log"), velkor::test::expected::defaultScanLines);
    }
}
