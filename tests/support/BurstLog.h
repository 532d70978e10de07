#pragma once

#include "drivers/BurstPattern.h"

#include "LogFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace velkor::test
{

// Checks every line of a log written by concurrent bursts: whole, one writer's letter only, and each
// writer's lengths in the order it wrote them. Returns how many lines of each writer were found.
inline std::vector<int> verifyBurst (const std::filesystem::path& file, int writers)
{
    std::vector<int> found (static_cast<size_t> (writers), 0);

    for (const auto& message : readLogMessages (file))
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

} // namespace velkor::test
