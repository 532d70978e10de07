#pragma once

#include "support/ChildProcess.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace velkor::test
{

// A start that can show no window, and what Velkor says on its standard error.
struct NoWindowCase
{
    const char* name;
    std::string display;
    std::vector<std::string> said; // each somewhere
    std::chrono::seconds endsWithin = std::chrono::seconds (20);
    std::vector<std::string> saidOnce {}; // each exactly once
    std::vector<std::string> notSaid {};
    Environment extraEnvironment {};
};

// Runs Velkor for the case: it says why, writes what needs no display and its shutdown line, and
// ends with 1, within the case's time. The command line runs the program given at its end.
void checkEndsWithoutAWindow (
    const NoWindowCase& c, const std::function<std::vector<std::string> (std::vector<std::string>)>& commandLine =
                               [] (auto program) { return program; });

} // namespace velkor::test
