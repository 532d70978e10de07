/*
 * Chooses each tab in turn, saves a screenshot of it and presses its page's buttons, checking the
 * logs as it goes. The expected lines are carried from tab to tab in two lists, so each comparison
 * covers the whole run so far.
 */
#include "Deliveries.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

#include "ExpectedLayout.h"
#include "Screenshot.h"

#include "TabSpec.h"

using TabPages = VelkorOnDisplay;

VELKOR_TEST_F_ALSO_AGAINST (TabPages, EveryTabShowsItsPageAndItsButtonsActByPosition, debianPackage)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    const auto layout = layoutOf (window);
    const auto descriptionArea = onScreen (window, layout.description);
    ASSERT_TRUE (waitForPaint (descriptionArea)) << "the first page never painted its description";

    auto startup = startupLines;
    auto stability = velkor::test::expected::defaultScanLines;

    for (size_t tab = 0; tab < tabSpecs.size(); ++tab)
    {
        SCOPED_TRACE (tabSpecs[tab].name);
        // Captured before the click, since the page may have changed by the time the click
        // returns.
        const auto before = probe.capture (descriptionArea);
        clickOn (window, layout.tabButtons[tab]);

        // The first page is already showing, so choosing its tab changes nothing that could be
        // waited for.
        if (tab > 0)
        {
            EXPECT_TRUE (waitOn ([&] { return probe.capture (descriptionArea) != before; }))
                << "the page did not change";
        }

        EXPECT_TRUE (velkor::test::savePng (probe.capture (probe.boundsOnScreen (window)),
                                            std::filesystem::path (VELKOR_SCREENSHOT_DIR)
                                                / (std::to_string (tab + 1) + "-" + tabSpecs[tab].name + ".png")));

        // The lists are still as the previous tab's buttons left them, so a line written by the
        // click itself would show here.
        EXPECT_TRUE (logsBecome (startup, stability)) << "choosing a tab writes nothing";
        EXPECT_FALSE (std::filesystem::exists (logFile ("shutdown.log")));

        pressThePageButtons (window, layout, startup, stability);
    }

    closeAndCheckLogs (velkor, window, startup, stability);
}
