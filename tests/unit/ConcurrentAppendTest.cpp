#include "BurstPattern.h"

#include "support/ChildProcess.h"
#include "support/LogFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <numeric>

namespace
{
    // Checks every line of a burst log: whole, one writer's letter only, and each writer's lengths
    // in the order it wrote them. Returns how many lines of each writer were found.
    std::vector<int> verifyBurst (const std::filesystem::path& file, int writers)
    {
        std::vector<int> found (static_cast<size_t> (writers), 0);

        for (const auto& message : velkor::test::readLogMessages (file))
        {
            const auto writer = message.empty() ? -1 : message.front() - 'A';

            if (writer < 0 || writer >= writers || message.find_first_not_of (message.front()) != std::string::npos)
            {
                ADD_FAILURE() << "a line mixes writers or is empty: " << message.substr (0, 80);
                continue;
            }

            auto& count = found[static_cast<size_t> (writer)];

            if (message.size() != burstLineLength (writer, count))
                ADD_FAILURE() << "writer " << writer << " line " << count << " has " << message.size()
                              << " letters, expected " << burstLineLength (writer, count);

            ++count;
        }

        return found;
    }
}

TEST (ConcurrentAppend, LinesFromManyProcessesStayWholeAndInOrder)
{
    constexpr int writers = 8, linesEach = 10000;
    velkor::test::TempFolder home;

    auto environment = velkor::test::minimalEnvironment();
    environment["HOME"] = home.path().string();

    std::vector<std::unique_ptr<velkor::test::ChildProcess>> processes;

    for (int writer = 0; writer < writers; ++writer)
        processes.push_back (std::make_unique<velkor::test::ChildProcess> (
            std::vector<std::string> { VELKOR_LOG_DRIVER, "burst", std::to_string (writer), std::to_string (linesEach) },
            environment));

    for (auto& process : processes)
        ASSERT_EQ (process->waitForExit (std::chrono::minutes (5)), 0);

    const auto log = home.path() / ".config" / "Velkor" / "stability.log";
    const auto found = verifyBurst (log, writers);
    EXPECT_EQ (found, std::vector<int> (writers, linesEach)) << "lines lost or extra";
    std::cout << "[ figures  ] " << writers * linesEach << " lines expected, "
              << std::accumulate (found.begin(), found.end(), 0) << " verified, "
              << std::filesystem::file_size (log) << " bytes\n";
}
