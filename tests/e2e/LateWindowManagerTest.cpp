#include "VelkorOnDisplay.h"

#include <gmock/gmock.h>

// Velkor first on an X server where no client has run before it, and a window manager that starts
// once the window shows, as in a session that brings its window manager up late.
class LateWindowManager : public VelkorOnDisplay
{
protected:
    LateWindowManager()
        : VelkorOnDisplay (velkor::test::XvfbSession::WindowManager::none)
    {
    }
};

TEST_F (LateWindowManager, TakesTheWindowOverAndItsCloseEndsTheProgramNormally)
{
    // A server that knows none of the window-manager atoms yet: the case being tested.
    for (const auto* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_MOTIF_WM_HINTS", "_NET_WM_STATE" })
        ASSERT_FALSE (probe.atomExists (atom)) << atom << " exists before the program started";

    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();
    EXPECT_THAT (probe.atomNames (window, "WM_PROTOCOLS"), ::testing::Contains ("WM_DELETE_WINDOW"));
    EXPECT_THAT (probe.items32 (window, "_MOTIF_WM_HINTS"), ::testing::Not (::testing::IsEmpty()))
        << "no decoration hints: a window manager would frame the window with a title bar of its own";

    session.startWindowManager();

    // The window manager has taken the window over once it has said how much frame it put around it.
    ASSERT_TRUE (waitOn ([&] { return probe.items32 (window, "_NET_FRAME_EXTENTS").size() == 4; }));
    EXPECT_EQ (probe.items32 (window, "_NET_FRAME_EXTENTS"), (std::vector<long> { 0, 0, 0, 0 }))
        << "left, right, top, bottom: the window manager framed the window";

    probe.requestCloseThroughWindowManager (window);

    EXPECT_EQ (waitForExit (velkor), 0) << velkor.standardError();
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
    EXPECT_EQ (messages ("startup.log"), startupLines);
}
