#include "Deliveries.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

using StartPage = VelkorOnDisplay;

// The page shown at start, used straight away: no tab chosen, nothing watched on screen but the
// logs (which is all that a renderer that paints once, as under Wine, allows).
VELKOR_TEST_F_ALSO_AGAINST (StartPage, ItsThreeButtonsActWithoutChoosingATab, windowsUnderWine)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    const auto layout = layoutOf (window);
    auto startup = startupLines;
    auto stability = velkor::test::expected::defaultScanLines;

    pressThePageButtons (window, layout, startup, stability);

    closeAndCheckLogs (velkor, window, startup, stability);
}
