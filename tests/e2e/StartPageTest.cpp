#include "VelkorOnDisplay.h"

using StartPage = VelkorOnDisplay;

// The page shown at start, used straight away: no tab chosen, nothing watched on screen but the
// logs (which is all that a renderer that paints once, as under Wine, allows).
TEST_F (StartPage, ItsThreeButtonsActWithoutChoosingATab)
{
    auto& velkor = startVelkor();
    const auto window = velkor.waitForWindow();
    ASSERT_NE (window, 0u);
    ASSERT_TRUE (waitForLines ("startup.log", 2, window));

    const auto layout = layoutOf (window);
    auto startup = startupLines;
    auto stability = velkor::test::defaultScanLines();

    pressThePageButtons (window, layout, startup, stability);

    EXPECT_EQ (messages ("startup.log"), startup);
    EXPECT_EQ (messages ("stability.log"), stability);

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (velkor, window), 0);
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
}
