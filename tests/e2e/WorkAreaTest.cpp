// What the window manager leaves windows of the screen, its panels aside (its work area), is where
// Velkor starts centred and what its own maximise fills, as the area is at that moment: a panel
// moved or resized after the start changes what the next maximise fills.
#include "UnderTestWindowManager.h"

#include "support/Expected.h"

namespace
{
using velkor::test::ScreenRect;

struct WorkAreaChange
{
    const char* name;
    ScreenRect area; // as the window manager publishes it
};

// The tests' window manager publishes no work area of its own; the test publishes each as a window
// manager does when its panels change.
class UsableArea : public UnderTestWindowManager
{
protected:
    UsableArea()
        : UnderTestWindowManager (0, {})
    {
    }

    void clickMaximiseButton (::Window window) const
    {
        const auto [closeX, closeY] = closeButtonCentre (probe.boundsOnScreen (window));
        probe.click (closeX - velkor::test::titleBarHeight * 12 / 10, closeY);
    }
};
} // namespace

TEST_F (UsableArea, VelkorStartsCentredInItAndItsMaximiseFillsItAsItIsThen)
{
    ASSERT_TRUE (managing) << "the window manager did not start";

    using velkor::test::expected::windowWidth, velkor::test::expected::windowHeight;
    constexpr auto screenWidth = velkor::test::XvfbSession::screenWidth;
    constexpr auto screenHeight = velkor::test::XvfbSession::screenHeight;

    // The first at the start; each later one while Velkor runs, from where the one before left it.
    const WorkAreaChange changes[] {
        { "a panel along the bottom", { 0, 0, screenWidth, screenHeight - 40 } },
        { "the panel moved to the top and made taller", { 0, 60, screenWidth, screenHeight - 60 } },
        { "a second panel along the left", { 100, 60, screenWidth - 100, screenHeight - 60 } },
        { "the panels hidden", { 0, 0, screenWidth, screenHeight } },
    };

    probe.setWorkArea (changes[0].area);
    auto& run = startVelkor();
    const auto window = run.waitForWindow();
    ASSERT_NE (window, 0u) << run.standardError();

    const auto& first = changes[0].area;
    const ScreenRect centred { first.x + (first.width - windowWidth) / 2, first.y + (first.height - windowHeight) / 2,
                               windowWidth, windowHeight };
    EXPECT_TRUE (waitOn ([&] { return probe.boundsOnScreen (window) == centred; }))
        << "started at " << probe.boundsOnScreen (window) << ", not centred in " << first << " at " << centred;
    ASSERT_TRUE (waitForPaint (closeButtonArea (probe.boundsOnScreen (window))));

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        probe.setWorkArea (change.area);

        // The window stays where it is; its maximise fills the area as it is now, its restore undoes it.
        // The change reaches Velkor before the click, which comes after it from the same client.
        const auto before = probe.boundsOnScreen (window);
        clickMaximiseButton (window);
        EXPECT_TRUE (waitOn ([&] { return probe.boundsOnScreen (window) == change.area; }))
            << "maximised from " << before << " to " << probe.boundsOnScreen (window) << ", not to " << change.area;

        clickMaximiseButton (window);
        EXPECT_TRUE (waitOn ([&] { return probe.boundsOnScreen (window) == before; }))
            << "restored to " << probe.boundsOnScreen (window) << ", not to " << before;
    }

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (run), 0) << run.standardError();
}
