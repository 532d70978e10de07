/*
 * Starts Velkor with varied arguments and locales and checks its logs, title, place and exit, then
 * drags its edges and corner to see which of them resize it. The first two tests share one helper,
 * which takes the program from a cleared configuration folder through to its exit, so that each
 * case is judged by its own lines. The last test drives the pointer instead, and reads the
 * window's bounds again before each drag, because the one before may have moved or resized it.
 */
#include "Deliveries.h"
#include "VelkorOnDisplay.h"

#include "support/Expected.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace
{
struct StartCase
{
    const char* name;
    std::vector<std::string> arguments;
    velkor::test::Environment environment;
};

// Each argument is its index followed by the given number of x's, so no two are equal: a count of
// 3 and a length of 100000 give arguments starting with 0, 1 and 2, of 100001 bytes each.
std::vector<std::string> manyArguments (int count, size_t length)
{
    std::vector<std::string> arguments;

    for (int i = 0; i < count; ++i)
        arguments.push_back (std::to_string (i) + std::string (length, 'x'));

    return arguments;
}
} // namespace

// Starts the program, checks what it logs and shows, and closes it.
class Startup : public VelkorOnDisplay
{
protected:
    // A failed ASSERT returns from this helper only, so a caller's loop still goes on to its next
    // case.
    void checkStartAndClose (const std::vector<std::string>& arguments, const velkor::test::Environment& environment)
    {
        fs::remove_all (home / ".config");

        auto& velkor = startVelkor ({ .arguments = arguments, .extraEnvironment = environment });
        const auto window = velkor.waitForWindow();
        ASSERT_NE (window, 0u) << velkor.standardError();

        // The scan has run before the window exists, so its lines are all there once it shows.
        EXPECT_EQ (messages ("stability.log"), velkor::test::expected::defaultScanLines);
        // The window can show before both startup lines are on disk, so the whole log is compared
        // only after this wait.
        ASSERT_TRUE (waitForLines ("startup.log", 2));
        EXPECT_EQ (messages ("startup.log"), startupLines);
        // With no shutdown log at this point, the line found after the close request comes from
        // that close.
        EXPECT_FALSE (fs::exists (logFile ("shutdown.log")));

        EXPECT_EQ (probe.title (window), velkor::test::expected::windowTitle);

        using velkor::test::expected::windowWidth, velkor::test::expected::windowHeight;
        const velkor::test::ScreenRect centred { (session.screenWidth - windowWidth) / 2,
                                                 (session.screenHeight - windowHeight) / 2, windowWidth, windowHeight };
        EXPECT_EQ (probe.boundsOnScreen (window), centred);

        probe.requestClose (window);
        EXPECT_EQ (waitForExit (velkor), 0);
        EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
        EXPECT_EQ (messages ("startup.log"), startupLines) << "closing adds no startup line";
        EXPECT_EQ (velkor::test::withoutKnownFrameworkOutput (velkor.standardError()), "");
    }
};

VELKOR_TEST_F_ALSO_AGAINST (Startup, LogsScansAndShowsItsWindowWhateverTheArgumentsAndLocale, debianPackage,
                            windowsUnderWine)
{
    // The last case breaks UTF-8 in four ways: bytes that never occur in it, a lead byte without
    // its continuation, an encoded surrogate and a lone continuation byte.
    const StartCase cases[] {
        { "no arguments, no locale variables", {}, {} },
        { "arguments", { "--help", "-v", "a b", "\xc3\xbc", "C:\\x" }, {} },
        { "C locale", {}, { { "LANG", "C" }, { "LC_ALL", "C" } } },
        { "UTF-8 locale", {}, { { "LANG", "C.UTF-8" } } },
        { "a thousand arguments", manyArguments (1000, 8), {} },
        { "invalid UTF-8 arguments", { "\xff\xfe", "\xc3\x28", "\xed\xa0\x80", "\x80" }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        checkStartAndClose (c.arguments, c.environment);
    }
}

VELKOR_TEST_F_ALSO_AGAINST (Startup, LogsScansAndShowsItsWindowWithArgumentsOf100000Bytes, debianPackage,
                            windowsUnderWine)
{
    const auto arguments = manyArguments (3, 100000);

    // Windows takes command lines of up to 32,767 characters; a run under Wine says so.
    if (const auto* limit = std::getenv ("VELKOR_COMMAND_LINE_LIMIT"); limit != nullptr)
    {
        // One byte is added to each argument for its separator: three of 100001 bytes count as
        // 300006, so a limit of 32767 skips the test before anything is started.
        size_t commandLineLength = 0;

        for (const auto& argument : arguments)
            commandLineLength += argument.size() + 1;

        if (commandLineLength > std::stoul (limit))
            GTEST_SKIP() << "longer than this platform's command line (" << limit << " characters)";
    }

    checkStartAndClose (arguments, {});
}

TEST_F (Startup, ResizesFromTheCornerOnly)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();
    const auto sizeOf = [&]
    {
        const auto b = probe.boundsOnScreen (window);
        return std::pair (b.width, b.height);
    };
    const auto waitForSize = [&] (int width, int height) {
        return velkor::test::waitUntil ([&] { return sizeOf() == std::pair (width, height); },
                                        std::chrono::seconds (5));
    };

    // Dragging the left or bottom edge may move the window but never resizes it.
    auto bounds = probe.boundsOnScreen (window);
    probe.drag (bounds.x + 1, bounds.y + bounds.height / 2, bounds.x - 60, bounds.y + bounds.height / 2);
    bounds = probe.boundsOnScreen (window);
    probe.drag (bounds.x + bounds.width / 2, bounds.y + bounds.height - 1, bounds.x + bounds.width / 2,
                bounds.y + bounds.height + 60);
    // The wait below has to run out for the test to pass, so it costs a full second; a resize that
    // arrives late within that second is still caught.
    const auto openedSize = std::pair (velkor::test::expected::windowWidth, velkor::test::expected::windowHeight);
    EXPECT_FALSE (velkor::test::waitUntil ([&] { return sizeOf() != openedSize; }, std::chrono::seconds (1)))
        << sizeOf().first << "x" << sizeOf().second;

    // The corner resizer grows it, and shrinks it no further than the smallest size.
    bounds = probe.boundsOnScreen (window);
    // From 4 pixels inside the corner to 96 and 46 beyond it is a drag by 100 and 50, which takes
    // the opening 960 by 640 to 1060 by 690.
    probe.drag (bounds.x + bounds.width - 4, bounds.y + bounds.height - 4, bounds.x + bounds.width + 96,
                bounds.y + bounds.height + 46);
    EXPECT_TRUE (waitForSize (1060, 690)) << sizeOf().first << "x" << sizeOf().second;

    bounds = probe.boundsOnScreen (window);
    // Without a limit, this drag by -1046 and -676 would leave 14 by 14, so reaching 128 by 128
    // shows the limit at work.
    probe.drag (bounds.x + bounds.width - 4, bounds.y + bounds.height - 4, bounds.x + 10, bounds.y + 10);
    EXPECT_TRUE (waitForSize (128, 128)) << sizeOf().first << "x" << sizeOf().second;
}
