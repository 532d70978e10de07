/*
 * Reads a process's threads from /proc/PID/task, adding up their context switches or collecting
 * their names. Activity over a period is the difference of two readings around a sleep, so these
 * calls block the calling thread for that time.
 */
#include "ProcessActivity.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace velkor::test
{

namespace
{
    long contextSwitchesOfTask (const std::filesystem::path& task)
    {
        long total = 0;
        std::ifstream status (task / "status");

        // Matches from the line's start, because "voluntary_ctxt_switches:" also occurs inside the
        // nonvoluntary name. A task that ended before its file was opened yields no lines and
        // counts as 0.
        for (std::string line; std::getline (status, line);)
            if (line.starts_with ("voluntary_ctxt_switches:") || line.starts_with ("nonvoluntary_ctxt_switches:"))
                total += std::stol (line.substr (line.find (':') + 1));

        return total;
    }

    std::filesystem::path tasksOf (pid_t pid)
    {
        return "/proc/" + std::to_string (pid) + "/task";
    }
} // namespace

long contextSwitches (pid_t pid)
{
    long total = 0;

    for (const auto& task : std::filesystem::directory_iterator (tasksOf (pid)))
        total += contextSwitchesOfTask (task.path());

    return total;
}

long contextSwitchesDuring (pid_t pid, std::chrono::milliseconds period)
{
    const auto before = contextSwitches (pid);
    std::this_thread::sleep_for (period);
    return contextSwitches (pid) - before;
}

long mainThreadContextSwitchesDuring (pid_t pid, std::chrono::milliseconds period)
{
    // The main thread's task id equals the process id.
    const auto mainThread = tasksOf (pid) / std::to_string (pid);
    const auto before = contextSwitchesOfTask (mainThread);
    std::this_thread::sleep_for (period);
    return contextSwitchesOfTask (mainThread) - before;
}

long mostContextSwitchesAtRest (std::chrono::milliseconds period)
{
    constexpr long perSecond = 2;
    // Multiplies before dividing, as whole numbers are cut off: 1500 ms allows 3 switches, 400 ms
    // allows 0.
    return perSecond * period.count() / 1000;
}

bool atRestDuring (pid_t pid, std::chrono::milliseconds period)
{
    return contextSwitchesDuring (pid, period) <= mostContextSwitchesAtRest (period);
}

std::multiset<std::string> threadNames (pid_t pid)
{
    // A multiset, so threads sharing a name are each kept.
    std::multiset<std::string> names;

    for (const auto& task : std::filesystem::directory_iterator ("/proc/" + std::to_string (pid) + "/task"))
    {
        std::ifstream comm (task.path() / "comm");
        std::string name;
        std::getline (comm, name);
        names.insert (name);
    }

    return names;
}

} // namespace velkor::test
