/*
 * Starts eight processes that append to one log at the same time, then checks the file they leave
 * behind. Every process gets the same temporary HOME, so their lines meet in a single
 * stability.log. The processes are all started before the first wait, which lets their writing
 * overlap, and the log is examined only after each has exited with 0.
 */
#include "support/BurstLog.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <numeric>

TEST (ConcurrentAppend, LinesFromManyProcessesStayWholeAndInOrder)
{
    constexpr int writers = 8, linesEach = 10000;
    velkor::test::TempFolder home;

    auto environment = velkor::test::minimalEnvironment();
    environment["HOME"] = home.path().string();

    std::vector<std::unique_ptr<velkor::test::ChildProcess>> processes;

    for (int writer = 0; writer < writers; ++writer)
        processes.push_back (std::make_unique<velkor::test::ChildProcess> (
            std::vector<std::string> { VELKOR_LOG_DRIVER, "burst", std::to_string (writer),
                                       std::to_string (linesEach) },
            environment));

    for (auto& process : processes)
        ASSERT_EQ (process->waitForExit (std::chrono::minutes (5)), 0);

    const auto log = home.path() / ".config" / "Velkor" / "stability.log";
    const auto found = velkor::test::verifyBurst (log, writers);
    // One count comes back per writer, so the expected value is eight entries of 10000, not a
    // single total.
    EXPECT_EQ (found, std::vector<int> (writers, linesEach)) << "lines lost or extra";
    std::cout << "[ figures  ] " << writers * linesEach << " lines expected, "
              << std::accumulate (found.begin(), found.end(), 0) << " verified, " << std::filesystem::file_size (log)
              << " bytes\n";
}
