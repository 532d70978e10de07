/*
 * Starts Velkor a second time while the first is running, and checks that the second exits with
 * status 0 and no window, while the first keeps its process, window and place. Both starts write
 * to the same logs, so the order matters: the logs are compared before the first is closed, since
 * closing it adds a shutdown line of its own.
 */
#include "Deliveries.h"
#include "VelkorOnDisplay.h"

#include "UnansweredDisplay.h"

#include "support/Expected.h"

using SingleInstance = VelkorOnDisplay;

VELKOR_TEST_F_ALSO_AGAINST (SingleInstance, SecondStartOnlyLogsItsShutdownAndLeavesTheFirstAlone, windowsUnderWine)
{
    const auto [first, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << first.standardError();
    const auto bounds = probe.boundsOnScreen (window);

    // The second start's display answers nothing: it has no business with the window system. (Not
    // under Wine, whose window-system driver connects for every program it starts.)
    std::optional<velkor::test::UnansweredDisplay> unanswered;
    velkor::test::Environment secondEnvironment;

    if (velkor::test::deliveryUnderTest() != velkor::test::Delivery::windowsUnderWine)
        secondEnvironment["DISPLAY"] = unanswered.emplace().name();

    auto& second = startVelkor ({ .arguments = { "--another", "file.txt" }, .extraEnvironment = secondEnvironment });
    EXPECT_EQ (second.process().waitForExit (std::chrono::seconds (10)), 0);

    if (unanswered)
    {
        EXPECT_EQ (unanswered->connectionsMade(), 0) << "the second start connected to its display";
    }

    EXPECT_TRUE (probe.windowsOfProcess (second.process().pid()).empty());
    // With the first still running, this single shutdown line is the second's; the other two logs
    // hold no more than one start writes.
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
    EXPECT_EQ (messages ("startup.log"), startupLines);
    EXPECT_EQ (messages ("stability.log"), velkor::test::expected::defaultScanLines);

    EXPECT_TRUE (first.process().isRunning());
    EXPECT_EQ (probe.windowsOfProcess (first.process().pid()), std::vector<::Window> { window });
    EXPECT_EQ (probe.boundsOnScreen (window), bounds);

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (first), 0);
    EXPECT_EQ (messages ("shutdown.log"), Lines (2, shutdownLines.front()));
}
