#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velkor::test
{

using Environment = std::map<std::string, std::string>;

// A program started with exactly the given arguments and environment; killed at scope end if it
// still runs.
class ChildProcess final
{
public:
    ChildProcess (const std::vector<std::string>& arguments, const Environment& environment,
                  const std::string& standardErrorFile = "/dev/null",
                  const std::string& standardOutputFile = "/dev/null");
    ~ChildProcess();

    ChildProcess (const ChildProcess&) = delete;
    ChildProcess& operator= (const ChildProcess&) = delete;

    pid_t pid() const noexcept { return processId; }

    // The exit status once it has ended within the timeout; -1 - signal number when a signal ended it.
    std::optional<int> waitForExit (std::chrono::milliseconds timeout);

    bool isRunning();
    void kill (int signal);

private:
    pid_t processId = -1;
    std::optional<int> status;
};

// Waits as waitForExit does, and says on standard output how the process ended, or that it had not,
// and how long after `since`: a figure for whoever reads the test's output, not a check.
std::optional<int> waitForExitSayingWhen (ChildProcess& process, std::chrono::milliseconds timeout,
                                          std::chrono::steady_clock::time_point since, const std::string& what);

// Runs a program to its end and returns its exit status (or nothing if it outlived the timeout).
std::optional<int> runToEnd (const std::vector<std::string>& arguments, const Environment& environment,
                             std::chrono::milliseconds timeout = std::chrono::seconds (30));

// Arguments that run a command without the capabilities that let root ignore permission bits;
// unchanged for an ordinary user, whom the bits bind anyway.
std::vector<std::string> withoutPermissionOverride (std::vector<std::string> arguments);

// PATH and the sanitizers' settings, and nothing else, from the test's own environment.
Environment minimalEnvironment();

} // namespace velkor::test
