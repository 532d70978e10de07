#include "UnderTestWindowManager.h"

#include "support/Expected.h"

#include <functional>
#include <optional>
#include <sstream>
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
class WindowPlacement : public UnderTestWindowManager, public ::testing::WithParamInterface<int>
{
protected:
    WindowPlacement()
        : UnderTestWindowManager (GetParam(), {})
    {
    }
};

TEST_P (WindowPlacement, EachWindowEndsCentredAndStaysThere)
{
    ASSERT_TRUE (managing) << "the window manager did not start";

    const auto centred = UnderTestWindowManager::centred();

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

namespace
{
struct PlaceChange
{
    const char* name;
    std::function<void (const velkor::test::XProbe&, ::Window)> make;
    velkor::test::ScreenRect place; // where the window is on the server after it
};

velkor::test::ScreenRect rectFrom (const std::string& text)
{
    velkor::test::ScreenRect rect;
    std::istringstream (text) >> rect.x >> rect.y >> rect.width >> rect.height;
    return rect;
}
} // namespace

// The framework's idea of where a window is must be the X server's after every change, however the
// window manager tells the window of it (ICCCM 4.1.5 promises a synthetic ConfigureNotify only for
// a move without a resize). Velkor's is what the screen readers' bridge gives as its frame's
// extents; the usual-pattern window prints its own.
class FrameworksPlace : public UnderTestWindowManager, public ::testing::WithParamInterface<const char*>
{
protected:
    FrameworksPlace()
        : UnderTestWindowManager (50, { GetParam() })
    {
    }

    velkor::test::AccessibilityDesktop desktop { scratch.path() / "desktop", session, home };
};

TEST_P (FrameworksPlace, IsTheServersAfterEveryChange)
{
    ASSERT_TRUE (managing) << "the window manager did not start";

    using velkor::test::ScreenRect, velkor::test::XProbe;
    constexpr auto screen =
        ScreenRect { 0, 0, velkor::test::XvfbSession::screenWidth, velkor::test::XvfbSession::screenHeight };
    const auto throughManager = [] (ScreenRect place) {
        return [place] (const XProbe& probe, ::Window window)
        { probe.moveAndResizeThroughWindowManager (window, place); };
    };

    // One after the other, each from where the one before left the window.
    const PlaceChange changes[] {
        { "moved by the window manager", throughManager ({ 100, 80, 960, 640 }), { 100, 80, 960, 640 } },
        { "resized by the window manager", throughManager ({ 100, 80, 1040, 700 }), { 100, 80, 1040, 700 } },
        { "moved and resized at once by the window manager",
          throughManager ({ 200, 150, 900, 600 }),
          { 200, 150, 900, 600 } },
        { "moved and resized by another client",
          [] (const XProbe& probe, ::Window window) {
              probe.moveAndResize (window, { 60, 40, 1000, 660 });
          },
          { 60, 40, 1000, 660 } },
        { "maximised by the window manager",
          [] (const XProbe& probe, ::Window window) { probe.maximiseThroughWindowManager (window, true); }, screen },
        { "restored by the window manager",
          [] (const XProbe& probe, ::Window window) { probe.maximiseThroughWindowManager (window, false); },
          { 60, 40, 1000, 660 } },
    };

    struct Program
    {
        const char* name;
        bool isVelkor;
    };

    for (const auto& program :
         { Program { "Velkor", true }, Program { "a window made as most framework programs make theirs", false } })
    {
        SCOPED_TRACE (program.name);
        ::Window window = 0;
        velkor::test::VelkorProcess* run = nullptr;

        if (program.isVelkor)
        {
            const auto shown = startForReaders (desktop);
            window = shown.window;
            run = &shown.velkor;
        }
        else
        {
            run = &startVelkor ({ .program = VELKOR_USUAL_PATTERN_WINDOW });
            window = run->waitForWindow();
        }

        ASSERT_NE (window, 0u) << run->standardError();

        const auto frameworksPlace = [&]() -> std::optional<ScreenRect>
        {
            if (program.isVelkor)
            {
                const auto extents = desktop.run ({ "extents" });
                return extents.has_value() && extents->size() == 1 ? std::optional (rectFrom (extents->front()))
                                                                   : std::nullopt;
            }

            const auto printed = run->standardError();
            const auto last = printed.rfind ("bounds ");
            return last == std::string::npos ? std::nullopt : std::optional (rectFrom (printed.substr (last + 7)));
        };

        const auto expectPlace = [&] (const char* when, const ScreenRect& place)
        {
            SCOPED_TRACE (when);
            EXPECT_TRUE (waitOn ([&] { return probe.boundsOnScreen (window) == place; }))
                << "the window manager left the window at " << probe.boundsOnScreen (window) << ", not " << place;
            std::optional<ScreenRect> believed;
            EXPECT_TRUE (waitOn ([&] { return (believed = frameworksPlace()) == probe.boundsOnScreen (window); }))
                << "the server has the window at " << probe.boundsOnScreen (window) << ", the framework at "
                << (believed.has_value() ? (std::ostringstream() << *believed).str() : std::string ("(none said)"));
        };

        expectPlace ("placed at its start", centred());

        for (const auto& change : changes)
        {
            change.make (probe, window);
            expectPlace (change.name, change.place);
        }

        probe.requestClose (window);
        EXPECT_EQ (waitForExit (*run), 0) << run->standardError();
    }
}

INSTANTIATE_TEST_SUITE_P (ToldAsICCCMAllows, FrameworksPlace, ::testing::Values ("always", "moves-only", "never"),
                          [] (const auto& notices)
                          {
                              auto name = std::string (notices.param);
                              std::erase (name, '-');
                              return name;
                          });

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
