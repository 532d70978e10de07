#include "Deliveries.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

using SingleInstance = VelkorOnDisplay;

VELKOR_TEST_F_ALSO_AGAINST (SingleInstance, SecondStartOnlyLogsItsShutdownAndLeavesTheFirstAlone, windowsUnderWine)
{
    const auto [first, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << first.standardError();
    const auto bounds = probe.boundsOnScreen (window);

    auto& second = startVelkor ({ .arguments = { "--another", "file.txt" } });
    EXPECT_EQ (second.process().waitForExit (std::chrono::seconds (10)), 0);

    EXPECT_TRUE (probe.windowsOfProcess (second.process().pid()).empty());
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
    EXPECT_EQ (messages ("startup.log"), startupLines);
    EXPECT_EQ (messages ("stability.log"), velkor::test::expected::defaultScanLines);

    EXPECT_TRUE (first.process().isRunning());
    EXPECT_EQ (probe.windowsOfProcess (first.process().pid()), std::vector<::Window> { window });
    EXPECT_EQ (probe.boundsOnScreen (window), bounds);

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (first, window), 0);
    EXPECT_EQ (messages ("shutdown.log"), Lines (2, shutdownLines.front()));
}
