/*
 * Starts ten Velkor processes together and checks that one stays, with a single window and one
 * start's worth of log lines, while the other nine exit with code 0 and show no window.
 */
#include "Deliveries.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

using RacingStarts = VelkorOnDisplay;

VELKOR_TEST_F_ALSO_AGAINST (RacingStarts, TenAtOnceGiveOneWindowAndNineQuietExits, windowsUnderWine)
{
    constexpr int starts = 10;
    std::vector<velkor::test::VelkorProcess*> racers;

    for (int i = 0; i < starts; ++i)
        racers.push_back (&startVelkor());

    const auto running = [&]
    { return std::count_if (racers.begin(), racers.end(), [] (auto* racer) { return racer->process().isRunning(); }); };

    // Waits for at most one, not exactly one: if all ten exit, the wait ends at once and the next
    // check reports 0 instead of a timeout.
    ASSERT_TRUE (velkor::test::waitUntil ([&] { return running() <= 1; }, std::chrono::seconds (60)));
    ASSERT_EQ (running(), 1) << "exactly one start keeps running";

    velkor::test::VelkorProcess* winner = nullptr;

    for (auto* racer : racers)
    {
        // A zero timeout is enough, as this process has already ended and only its exit code is
        // wanted.
        if (racer->process().isRunning())
            winner = racer;
        else
            EXPECT_EQ (racer->process().waitForExit (std::chrono::seconds (0)), 0) << racer->standardError();
    }

    const auto window = winner->waitForWindow();
    ASSERT_NE (window, 0u);
    ASSERT_TRUE (waitForLines ("startup.log", 2));

    for (auto* racer : racers)
        EXPECT_EQ (probe.windowsOfProcess (racer->process().pid()).size(), racer == winner ? 1u : 0u);

    EXPECT_EQ (messages ("startup.log"), startupLines);
    EXPECT_EQ (messages ("stability.log"), velkor::test::expected::defaultScanLines);
    // Nine lines, one from each early exit; the winner adds the tenth after its window is closed
    // below.
    EXPECT_EQ (messages ("shutdown.log"), Lines (starts - 1, shutdownLines.front()));

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (*winner), 0);
    EXPECT_EQ (messages ("shutdown.log"), Lines (starts, shutdownLines.front()));
}
