// The order in which the program does what a user can see: its lines across the three log files
// and its window shown and gone. The log's stamps are whole seconds, so the order is read from the
// program's own system calls instead.
#include "Deliveries.h"
#include "SystemCallTrace.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

using WriteOrder = VelkorOnDisplay;

VELKOR_TEST_F_ALSO_AGAINST (WriteOrder, StartLineScanWindowSecondStartLineShutdownLineThenNoWindow, windowsUnderWine)
{
#ifndef NDEBUG
    // The checked build's framework stops a traced program at its first assertion, as it would for
    // a debugger, and LeakSanitizer cannot run under a tracer: the order is read from the release
    // build and from Velkor.exe.
    GTEST_SKIP() << "a build with the framework's assertions cannot run under a tracer";
#endif

    const auto trace = scratch.path() / "system-calls";
    const auto command = velkor::test::straceCommandLine (trace, { velkor::test::velkorExecutable() });
    auto& velkor = startVelkor ({ .arguments = { command.begin() + 1, command.end() }, .program = command.front() });

    const auto window = velkor.waitForWindow();
    ASSERT_NE (window, 0u) << velkor.standardError();
    ASSERT_TRUE (waitForLines ("startup.log", 2));

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (velkor), 0);
    ASSERT_TRUE (
        velkor::test::waitUntil ([&] { return velkor::test::traceHasEnded (trace); }, std::chrono::seconds (60)));

    std::vector<std::string> expected { "startup.log" };
    expected.insert (expected.end(), velkor::test::expected::defaultScanLines.size(), "stability.log");
    expected.insert (expected.end(), { "map", "startup.log", "shutdown.log", "gone" });

    EXPECT_EQ (velkor::test::readOrderOfWrites (trace, window), expected);
}

// The window is made once: a window made and thrown away before it showed cost the start a second
// native window and everything sent to it.
TEST_F (WriteOrder, TheWindowShownIsTheOnlyWindowMadeThatCouldShow)
{
#ifndef NDEBUG
    GTEST_SKIP() << "a build with the framework's assertions cannot run under a tracer";
#endif

    const auto trace = scratch.path() / "system-calls";
    const auto command = velkor::test::straceCommandLine (trace, { velkor::test::velkorExecutable() });
    auto& velkor = startVelkor ({ .arguments = { command.begin() + 1, command.end() }, .program = command.front() });

    const auto window = velkor.waitForWindow();
    ASSERT_NE (window, 0u) << velkor.standardError();
    ASSERT_TRUE (waitForPaint (onScreen (window, layoutOf (window).description)));

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (velkor), 0);
    ASSERT_TRUE (
        velkor::test::waitUntil ([&] { return velkor::test::traceHasEnded (trace); }, std::chrono::seconds (60)));

    EXPECT_EQ (velkor::test::readWindowsMadeForShowing (trace), std::vector<::Window> { window });
}
