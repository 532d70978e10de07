/*
 * Starts programs with fork and execve and follows each one until it has been reaped. The optional
 * status is the shared state: waitForExit fills it once, and isRunning, kill and the destructor
 * all go through it, so a process that has been reaped is neither waited for nor signalled again.
 * The free functions build on this to run a program to its end, or prepare the arguments and
 * environment for one.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velkor::test
{

namespace
{
    int decodeStatus (int rawStatus)
    {
        // An exit code of 3 gives 3, while an end by SIGKILL (9) gives -10; exit codes are never
        // negative, so the two cannot be confused.
        return WIFEXITED (rawStatus) ? WEXITSTATUS (rawStatus) : -1 - WTERMSIG (rawStatus);
    }
} // namespace

ChildProcess::ChildProcess (const std::vector<std::string>& arguments, const Environment& environment,
                            const std::string& standardErrorFile, const std::string& standardOutputFile)
{
    // Owns the text that envp points into, so it must stay alive and unchanged until execve.
    // Everything is built before the fork, because a child forked from a multithreaded process
    // should not allocate memory.
    std::vector<std::string> environmentText;

    for (const auto& [name, value] : environment)
        environmentText.push_back (name + "=" + value);

    std::vector<char*> argv, envp;

    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));

    for (const auto& entry : environmentText)
        envp.push_back (const_cast<char*> (entry.c_str()));

    // execve finds the end of both arrays by their null pointer.
    argv.push_back (nullptr);
    envp.push_back (nullptr);

    const auto parent = ::getpid();
    processId = ::fork();

    if (processId < 0)
        throw std::runtime_error ("fork failed");

    if (processId == 0)
    {
        // Its own process group, so that killing it takes whatever it started too.
        ::setpgid (0, 0);

        // A test program that crashes or aborts takes its children with it, instead of leaving an X
        // server behind on a display (:0 too) that the next run's tests would find answering.
        ::prctl (PR_SET_PDEATHSIG, SIGTERM);

        // The death signal only covers a parent that dies after prctl. One that died between fork
        // and prctl shows up here as a changed parent id.
        if (::getppid() != parent)
            ::_exit (127);

        if (const auto input = ::open ("/dev/null", O_RDONLY); input >= 0)
            ::dup2 (input, STDIN_FILENO);

        if (const auto errors = ::open (standardErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); errors >= 0)
            ::dup2 (errors, STDERR_FILENO);

        // If a file cannot be opened, the child keeps the inherited stream. A failed execve does
        // not throw in the parent either: it appears as exit status 127.
        if (const auto output = ::open (standardOutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); output >= 0)
            ::dup2 (output, STDOUT_FILENO);

        ::execve (argv[0], argv.data(), envp.data());
        ::_exit (127);
    }
}

ChildProcess::~ChildProcess()
{
    // Asked first, so that an X server removes its lock file and socket; forced if it lingers.
    kill (SIGTERM);

    // Together the two waits can hold the destructor for up to 15 seconds.
    if (! waitForExit (std::chrono::seconds (5)))
    {
        kill (SIGKILL);
        waitForExit (std::chrono::seconds (10));
    }
}

std::optional<int> ChildProcess::waitForExit (std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;

    while (! status)
    {
        int rawStatus = 0;

        // WNOHANG makes this a poll, so a timeout of 0 still checks once. The result is stored
        // because a child can be reaped only once; after a timeout, status stays empty and the
        // call may be repeated.
        if (::waitpid (processId, &rawStatus, WNOHANG) == processId)
            status = decodeStatus (rawStatus);
        else if (std::chrono::steady_clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    return status;
}

bool ChildProcess::isRunning()
{
    return processId > 0 && ! waitForExit (std::chrono::milliseconds (0)).has_value();
}

void ChildProcess::kill (int signal)
{
    // The negative id addresses the whole process group that the child created for itself.
    if (isRunning())
        ::kill (-processId, signal);
}

std::optional<int> waitForExitSayingWhen (ChildProcess& process, std::chrono::milliseconds timeout,
                                          std::chrono::steady_clock::time_point since, const std::string& what)
{
    const auto status = process.waitForExit (timeout);
    std::cout << what << ": " << (status ? "ended with " + std::to_string (*status) : "still running") << " after "
              << std::chrono::duration<double> (std::chrono::steady_clock::now() - since).count() << " s" << std::endl;
    return status;
}

std::optional<int> runToEnd (const std::vector<std::string>& arguments, const Environment& environment,
                             std::chrono::milliseconds timeout)
{
    // On a timeout the result is empty, and the destructor then ends the program before this
    // function returns.
    ChildProcess process (arguments, environment);
    return process.waitForExit (timeout);
}

std::vector<std::string> withoutPermissionOverride (std::vector<std::string> arguments)
{
    if (::geteuid() != 0)
        return arguments;

    // The bounding set limits what root gains at the next execve, so the command itself starts
    // without these capabilities. The "--" ends setpriv's own options, leaving those of the
    // command untouched.
    arguments.insert (arguments.begin(),
                      { "/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--" });
    return arguments;
}

Environment minimalEnvironment()
{
    const auto* path = std::getenv ("PATH");
    Environment environment { { "PATH", path != nullptr ? path : "/usr/bin:/bin" } };

    // A sanitizer build's settings reach the programs it starts.
    for (const auto* name : { "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS" })
        if (const auto* value = std::getenv (name))
            environment[name] = value;

    return environment;
}

} // namespace velkor::test
