#include "VelkorOnDisplay.h"

#include "support/Expected.h"

#include <thread>

namespace
{
struct PlacedProgram
{
    const char* name;
    std::string program; // empty: Velkor
};
} // namespace

// Under a window manager that frames a new window at 0,0 and places it only some time later, as a
// busy desktop's does at log-in: the window must end where it asked to be, centred, and stay there.
class WindowPlacement : public VelkorOnDisplay, public ::testing::WithParamInterface<int>
{
protected:
    WindowPlacement()
        : VelkorOnDisplay (velkor::test::XvfbSession::WindowManager::none)
    {
        const auto managerOutput = scratch.path() / "window-manager-output";
        auto environment = velkor::test::minimalEnvironment();
        environment["DISPLAY"] = session.displayName();
        manager = std::make_unique<velkor::test::ChildProcess> (
            std::vector<std::string> { VELKOR_LATE_PLACING_WINDOW_MANAGER, std::to_string (GetParam()) }, environment,
            "/dev/null", managerOutput.string());
        managing = velkor::test::waitUntil (
            [&] { return velkor::test::readBytes (managerOutput).find ("managing") != std::string::npos; },
            std::chrono::seconds (10));
    }

    std::unique_ptr<velkor::test::ChildProcess> manager;
    bool managing = false;
};

TEST_P (WindowPlacement, EachWindowEndsCentredAndStaysThere)
{
    ASSERT_TRUE (managing) << "the window manager did not start";

    using velkor::test::expected::windowWidth, velkor::test::expected::windowHeight;
    const velkor::test::ScreenRect centred { (session.screenWidth - windowWidth) / 2,
                                             (session.screenHeight - windowHeight) / 2, windowWidth, windowHeight };

    const PlacedProgram programs[] {
        { "Velkor", {} },
        { "a window made as most framework programs make theirs", VELKOR_USUAL_PATTERN_WINDOW },
    };

    for (const auto& program : programs)
    {
        SCOPED_TRACE (program.name);
        auto& run = startVelkor ({ .program = program.program });
        const auto window = run.waitForWindow();
        ASSERT_NE (window, 0u) << run.standardError();
        EXPECT_TRUE (waitOn ([&] { return probe.boundsOnScreen (window) == centred; }))
            << "the window is at " << probe.boundsOnScreen (window);
        EXPECT_TRUE (waitForPaint (closeButtonArea (probe.boundsOnScreen (window))));

        // Whatever the program does once it has painted must not take the place away again.
        std::this_thread::sleep_for (std::chrono::seconds (1));
        EXPECT_EQ (probe.boundsOnScreen (window), centred) << "a second after it was placed";

        probe.requestClose (window);
        EXPECT_EQ (waitForExit (run), 0) << run.standardError();
    }
}

// Placed in the same moment it is framed, 50 ms later, and a quarter of a second later.
INSTANTIATE_TEST_SUITE_P (PlacedLate, WindowPlacement, ::testing::Values (0, 50, 250),
                          [] (const auto& delay) { return "after" + std::to_string (delay.param) + "ms"; });

// Many programs starting at once, as at log-in on a busy desktop: 200 starts of Velkor, 8 at a time,
// each on an X server of its own with openbox. Every window is centred when its second startup line
// has been written, and still a second later.
TEST (WindowPlacementUnderLoad, EveryOneOfManyStartsAtOnceIsCentred)
{
    constexpr int starts = 200, atOnce = 8;

    using velkor::test::expected::windowWidth, velkor::test::expected::windowHeight;
    const auto centred = std::to_string ((velkor::test::XvfbSession::screenWidth - windowWidth) / 2) + " "
                         + std::to_string ((velkor::test::XvfbSession::screenHeight - windowHeight) / 2) + " "
                         + std::to_string (windowWidth) + " " + std::to_string (windowHeight);
    const auto expected = "second-line " + centred + "\na-second-later " + centred + "\n";

    struct Start
    {
        std::filesystem::path output;
        std::unique_ptr<velkor::test::ChildProcess> process;
    };

    // Each start runs the program under test, as this run does.
    auto environment = velkor::test::minimalEnvironment();
    environment["VELKOR_APP_UNDER_TEST"] = velkor::test::velkorExecutable();

    velkor::test::TempFolder scratch;
    std::vector<Start> running;
    std::vector<std::string> wrong;
    int started = 0;

    while (started < starts || ! running.empty())
    {
        while (started < starts && running.size() < atOnce)
        {
            const auto output = scratch.path() / ("start-" + std::to_string (started++));
            running.push_back (
                { output, std::make_unique<velkor::test::ChildProcess> (
                              std::vector<std::string> { VELKOR_PLACE_OF_ONE_START },
                              velkor::test::minimalEnvironment(), output.string() + ".err", output.string()) });
        }

        std::erase_if (running,
                       [&] (Start& start)
                       {
                           const auto status = start.process->waitForExit (std::chrono::milliseconds (0));

                           if (! status.has_value())
                               return false;

                           const auto printed = velkor::test::readBytes (start.output);

                           if (*status != 0 || printed != expected)
                               wrong.push_back (start.output.filename().string() + " (status "
                                                + std::to_string (*status) + "):\n" + printed
                                                + velkor::test::readBytes (start.output.string() + ".err"));
                           return true;
                       });

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    EXPECT_EQ (wrong, std::vector<std::string> {}) << wrong.size() << " of " << starts << " starts";
}
