#include "support/ChildProcess.h"
#include "support/LogFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A test program that dies without running its destructors (a crash, an abort, a timeout's kill)
// leaves none of the programs it started running: an X server left on a display would answer the
// next run's tests there.
TEST (ChildProcess, ItsChildrenEndWhenATestProgramDiesAbruptly)
{
    int pipeEnds[2];
    ASSERT_EQ (::pipe (pipeEnds), 0);

    const auto testProgram = ::fork();
    ASSERT_GE (testProgram, 0);

    if (testProgram == 0)
    {
        velkor::test::ChildProcess server ({ "/bin/sleep", "60" }, velkor::test::minimalEnvironment());
        const auto pid = server.pid();
        [[maybe_unused]] const auto written = ::write (pipeEnds[1], &pid, sizeof pid);
        std::abort();
    }

    ::close (pipeEnds[1]);
    pid_t started = 0;
    ASSERT_EQ (::read (pipeEnds[0], &started, sizeof started), static_cast<ssize_t> (sizeof started));
    ::close (pipeEnds[0]);

    int status = 0;
    ::waitpid (testProgram, &status, 0);
    ASSERT_TRUE (WIFSIGNALED (status)) << "the test program was to abort";

    // Ended: gone, or a zombie that whoever inherited it has not reaped yet.
    const auto hasEnded = [started]
    {
        if (::kill (started, 0) != 0 && errno == ESRCH)
            return true;

        const auto stat = velkor::test::readBytes ("/proc/" + std::to_string (started) + "/stat");
        const auto afterName = stat.rfind (')');
        return afterName != std::string::npos && stat.compare (afterName, 3, ") Z") == 0;
    };

    bool ended = false;

    for (int tries = 0; tries < 500 && ! ended; ++tries)
    {
        ended = hasEnded();
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    if (! ended)
        ::kill (started, SIGKILL);

    EXPECT_TRUE (ended) << "process " << started << " outlived the test program that started it";
}
