#include "VelkorOnDisplay.h"

#include "ExpectedLayout.h"
#include "Screenshot.h"

#include "ui/TabSpec.h"

#include <algorithm>

using TabPages = VelkorOnDisplay;

namespace
{
    bool hasSeveralColours (const velkor::test::ScreenCapture& capture)
    {
        return std::adjacent_find (capture.pixels.begin(), capture.pixels.end(), std::not_equal_to<>())
                 != capture.pixels.end();
    }

    void append (std::vector<std::string>& lines, const std::vector<std::string>& more)
    {
        lines.insert (lines.end(), more.begin(), more.end());
    }
}

TEST_F (TabPages, EveryTabShowsItsPageAndItsButtonsActByPosition)
{
    auto& velkor = startVelkor();
    const auto window = velkor.waitForWindow();
    ASSERT_NE (window, 0u);
    ASSERT_TRUE (waitForLines ("startup.log", 2, window));

    const auto bounds = probe.boundsOnScreen (window);
    const auto layout = velkor::test::layoutOfContent (bounds.width - 2 * velkor::test::contentLeft,
                                                       bounds.height - velkor::test::contentTop - 1);
    const auto onScreen = [&] (const velkor::test::LocalRect& r)
    {
        return velkor::test::ScreenRect { bounds.x + velkor::test::contentLeft + r.x,
                                          bounds.y + velkor::test::contentTop + r.y, r.width, r.height };
    };
    const auto clickOn = [&] (const velkor::test::LocalRect& r)
    {
        const auto area = onScreen (r);
        probe.click (area.x + area.width / 2, area.y + area.height / 2);
    };
    const auto logsAre = [&] (const Lines& startup, const Lines& stability)
    {
        return velkor::test::waitUntil ([&] { return messages ("startup.log") == startup && messages ("stability.log") == stability; },
                                        std::chrono::seconds (10), [&] { probe.nudge (window); });
    };

    auto startup = startupLines;
    auto stability = velkor::test::defaultScanLines();
    const auto descriptionArea = onScreen (layout.description);

    ASSERT_TRUE (velkor::test::waitUntil ([&] { return hasSeveralColours (probe.capture (descriptionArea)); },
                                          std::chrono::seconds (10), [&] { probe.nudge (window); }))
        << "the first page never painted its description";

    for (size_t tab = 0; tab < tabSpecs.size(); ++tab)
    {
        SCOPED_TRACE (tabSpecs[tab].name);
        const auto before = probe.capture (descriptionArea);
        clickOn (layout.tabButtons[tab]);

        if (tab > 0)
        {
            EXPECT_TRUE (velkor::test::waitUntil ([&] { return probe.capture (descriptionArea) != before; },
                                                  std::chrono::seconds (10), [&] { probe.nudge (window); }))
                << "the page did not change";
        }

        EXPECT_TRUE (velkor::test::savePng (probe.capture (bounds),
                                            std::filesystem::path (VELKOR_SCREENSHOT_DIR)
                                                / (std::to_string (tab + 1) + "-" + tabSpecs[tab].name + ".png")));

        EXPECT_TRUE (logsAre (startup, stability)) << "choosing a tab writes nothing";
        EXPECT_FALSE (std::filesystem::exists (logFile ("shutdown.log")));

        clickOn (layout.pageButtons[0]);
        append (stability, velkor::test::defaultScanLines());
        EXPECT_TRUE (logsAre (startup, stability)) << "first button: a quick scan";

        clickOn (layout.pageButtons[1]);
        stability.push_back ("YouTube launch (stub): https://www.youtube.com/");
        EXPECT_TRUE (logsAre (startup, stability)) << "second button: the video-site line";

        clickOn (layout.pageButtons[2]);
        startup.push_back ("Nguoi dung bam nut tren GUI (stub)");
        EXPECT_TRUE (logsAre (startup, stability)) << "third button: the click line";
    }

    EXPECT_EQ (messages ("startup.log"), startup);
    EXPECT_EQ (messages ("stability.log"), stability);

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (velkor, window), 0);
    EXPECT_EQ (messages ("shutdown.log"), shutdownLines);
}
