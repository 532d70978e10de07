// The order in which the program does what a user can see: its lines across the three log files
// and its window shown and gone. The log's stamps are whole seconds, so the order is read from the
// program's own system calls instead.
#include "Deliveries.h"
#include "SystemCallTrace.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

// Runs the program under the tracer until it has shown its window and written its second start
// line, closes it, and waits until the trace is whole; the window, or 0 (and the test failed).
class WriteOrder : public VelkorOnDisplay
{
protected:
    void SetUp() override
    {
#ifndef NDEBUG
        // The checked build's framework stops a traced program at its first assertion, as it would
        // for a debugger, and LeakSanitizer cannot run under a tracer: the order is read from the
        // release build and from Velkor.exe.
        GTEST_SKIP() << "a build with the framework's assertions cannot run under a tracer";
#endif
        VelkorOnDisplay::SetUp();
    }

    ::Window runTracedAndClose (const std::filesystem::path& trace)
    {
        const auto command = velkor::test::straceCommandLine (trace, { velkor::test::velkorExecutable() });
        auto& velkor =
            startVelkor ({ .arguments = { command.begin() + 1, command.end() }, .program = command.front() });

        const auto window = velkor.waitForWindow();
        EXPECT_NE (window, 0u) << velkor.standardError();

        if (window == 0)
            return 0;

        const auto bothStartLines = waitForLines ("startup.log", 2);
        EXPECT_TRUE (bothStartLines) << "the second start line never came";

        if (! bothStartLines)
            return 0;

        probe.requestClose (window);
        EXPECT_EQ (waitForExit (velkor), 0);
        const auto ended =
            velkor::test::waitUntil ([&] { return velkor::test::traceHasEnded (trace); }, std::chrono::seconds (60));
        EXPECT_TRUE (ended) << "the trace did not end";
        return ended ? window : 0;
    }
};

VELKOR_TEST_F_ALSO_AGAINST (WriteOrder, StartLineScanWindowSecondStartLineShutdownLineThenNoWindow, windowsUnderWine)
{
    const auto trace = scratch.path() / "system-calls";
    const auto window = runTracedAndClose (trace);
    ASSERT_NE (window, 0u);

    std::vector<std::string> expected { "startup.log" };
    expected.insert (expected.end(), velkor::test::expected::defaultScanLines.size(), "stability.log");
    expected.insert (expected.end(), { "map", "startup.log", "shutdown.log", "gone" });

    EXPECT_EQ (velkor::test::readOrderOfWrites (trace, window), expected);
}

// The window is made once: a window made and thrown away before it showed cost the start a second
// native window and everything sent to it.
TEST_F (WriteOrder, TheWindowShownIsTheOnlyWindowMadeThatCouldShow)
{
    const auto trace = scratch.path() / "system-calls";
    const auto window = runTracedAndClose (trace);
    ASSERT_NE (window, 0u);

    EXPECT_EQ (velkor::test::readWindowsMadeForShowing (trace), std::vector<::Window> { window });
}
