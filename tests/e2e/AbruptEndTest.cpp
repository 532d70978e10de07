/*
 * Kills Velkor with SIGKILL in the middle of a run of clicks that make it write scans, then starts
 * it again in the same home. The first half checks what the killed run left on disk: complete
 * lines in scan order and no shutdown log. The second half keeps the raw bytes of both logs and
 * checks that the next run adds behind them and closes normally.
 */
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

#include <csignal>
#include <iostream>

using AbruptEnd = VelkorOnDisplay;

namespace
{
// True when lines are the start-up scan followed by whole or cut-short repeats of it.
bool areRepeatedScans (const std::vector<std::string>& lines)
{
    const auto scan = velkor::test::expected::defaultScanLines;

    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] != scan[i % scan.size()])
            return false;

    return true;
}
} // namespace

TEST_F (AbruptEnd, KilledDuringAClickStormLeavesWholeLinesAndTheNextRunAppends)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    const auto layout = layoutOf (window);
    ASSERT_TRUE (waitForPaint (onScreen (window, layout.pageButtons[0])));

    // Clicks keep coming while scans are being written; the kill lands in the middle of them.
    for (int click = 0; click < 40; ++click)
    {
        clickOn (window, layout.pageButtons[0]);

        // Clicks 31 to 39 still go out after the kill, so the input does not stop at a convenient
        // moment.
        if (click == 30)
            velkor.process().kill (SIGKILL);
    }

    // Death by signal n is expected as -1 - n, here -10, which no normal exit status can equal.
    ASSERT_EQ (velkor.process().waitForExit (std::chrono::seconds (10)), -1 - SIGKILL);

    const auto afterKill = messages ("stability.log"); // fails the test on any torn line
    EXPECT_TRUE (areRepeatedScans (afterKill));
    EXPECT_GT (afterKill.size(), 5u) << "the storm ran scans before the kill";
    // The start-up scan's 5 lines are taken off first: 23 lines give 18 / 5 = 3 full click scans
    // and 23 % 5 = 3 lines of a cut one.
    std::cout << "[ figures  ] " << afterKill.size() << " whole stability lines on disk after the kill ("
              << (afterKill.size() - 5) / 5 << " full scans from clicks, " << (afterKill.size() % 5)
              << " lines of a cut scan)\n";
    EXPECT_EQ (messages ("startup.log"), startupLines);
    EXPECT_FALSE (std::filesystem::exists (logFile ("shutdown.log")));

    const auto stabilityBytes = velkor::test::readBytes (logFile ("stability.log"));
    const auto startupBytes = velkor::test::readBytes (logFile ("startup.log"));

    // The killed run left two startup lines, so this run's second one is the fourth in the file.
    const auto [next, nextWindow] = startAndWaitUntilShown (4);
    ASSERT_NE (nextWindow, 0u) << "the killed run's lock must not stop the next one";

    probe.requestClose (nextWindow);
    EXPECT_EQ (waitForExit (next), 0);

    auto expectedStability = afterKill;
    const auto scan = velkor::test::expected::defaultScanLines;
    expectedStability.insert (expectedStability.end(), scan.begin(), scan.end());

    EXPECT_EQ (velkor::test::readBytes (logFile ("stability.log")).substr (0, stabilityBytes.size()), stabilityBytes);
    EXPECT_EQ (velkor::test::readBytes (logFile ("startup.log")).substr (0, startupBytes.size()), startupBytes);
    EXPECT_EQ (messages ("stability.log"), expectedStability);
    EXPECT_EQ (messages ("startup.log"),
               (Lines { startupLines[0], startupLines[1], startupLines[0], startupLines[1] }));
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
}
