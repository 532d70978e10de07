// A keyboard user, from the moment the window shows: no click anywhere. The keys go where the X
// server sends them, to the focused window, as a keyboard's would.
#include "Deliveries.h"
#include "UnderTestWindowManager.h"
#include "VelkorOnDisplay.h"

#include "ProcessActivity.h"
#include "TabSpec.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Chord = std::vector<unsigned long>;

const Chord tab { XK_Tab }, shiftTab { XK_Shift_L, XK_Tab }, enter { XK_Return }, space { XK_space };
const Chord ctrlPageDown { XK_Control_L, XK_Next }, ctrlPageUp { XK_Control_L, XK_Prior };
const Chord ctrlTab { XK_Control_L, XK_Tab }, ctrlShiftTab { XK_Control_L, XK_Shift_L, XK_Tab };

struct KeysCase
{
    const char* name;
    std::vector<Chord> keys;
    size_t buttonPressed;
};

const KeysCase keysCases[] {
    { "TabReturn", { tab, enter }, 0 },
    { "TabTabReturn", { tab, tab, enter }, 1 },
    { "ShiftTabReturn", { shiftTab, enter }, 2 },
    { "TabSpace", { tab, space }, 0 },
    { "TabTabSpace", { tab, tab, space }, 1 },
    { "ShiftTabSpace", { shiftTab, space }, 2 },
    { "TabWrapsForward", { tab, tab, tab, tab, enter }, 0 },
    { "ShiftTabWrapsBackward", { shiftTab, shiftTab, shiftTab, shiftTab, space }, 2 },
};

void PrintTo (const KeysCase& keysCase, std::ostream* stream)
{
    *stream << keysCase.name;
}

class KeyboardFromTheStart : public VelkorOnDisplay, public ::testing::WithParamInterface<KeysCase>
{
protected:
    void press (const std::vector<Chord>& chords) const
    {
        for (const auto& chord : chords)
            probe.pressChord (chord);
    }
};
} // namespace

// Right after the window shows, with the window itself focused, the keys reach the page's buttons.
TEST_P (KeyboardFromTheStart, KeysPressTheButtonAClickWould)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    ASSERT_TRUE (waitForKeyboardFocus (window));

    auto startup = startupLines;
    auto stability = velkor::test::expected::defaultScanLines;

    press (GetParam().keys);
    addLinesOfButton (GetParam().buttonPressed, startup, stability);
    EXPECT_TRUE (logsBecome (startup, stability));

    closeAndCheckLogs (velkor, window, startup, stability);
}

INSTANTIATE_TEST_SUITE_P (Keys, KeyboardFromTheStart, ::testing::ValuesIn (keysCases),
                          [] (const auto& info) { return std::string (info.param.name); });

[[maybe_unused]] static const bool keyboardAlsoUnderWine =
    velkor::test::alsoRunsAgainst ("Keys/KeyboardFromTheStart", "*", { velkor::test::Delivery::windowsUnderWine });

using Keyboard = VelkorOnDisplay;

namespace
{
struct TabStep
{
    const char* keys;
    Chord chord;
    size_t pageShown;
};

// Forward through every page and round to the first, then back past it, with each chord.
const TabStep tabSteps[] {
    { "Ctrl+PageDown", ctrlPageDown, 1 },  { "Ctrl+PageDown", ctrlPageDown, 2 }, { "Ctrl+PageDown", ctrlPageDown, 3 },
    { "Ctrl+PageDown", ctrlPageDown, 4 },  { "Ctrl+PageDown", ctrlPageDown, 0 }, { "Ctrl+PageUp", ctrlPageUp, 4 },
    { "Ctrl+Shift+Tab", ctrlShiftTab, 3 }, { "Ctrl+Tab", ctrlTab, 4 },
};
} // namespace

// Each chord shows the page expected, with its first button focused: Tab then Return presses the
// second. Choosing a tab writes nothing. Under Wine the window paints its first frame only, so there
// the logs alone are checked.
VELKOR_TEST_F_ALSO_AGAINST (Keyboard, CtrlTabAndCtrlPageKeysChooseThePagesAndWrap, windowsUnderWine)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    ASSERT_TRUE (waitForKeyboardFocus (window));

    const auto layout = layoutOf (window);
    const auto descriptionArea = onScreen (window, layout.description);
    const bool pagesCanBeSeen = velkor::test::deliveryUnderTest() != velkor::test::Delivery::windowsUnderWine;
    std::vector<velkor::test::ScreenCapture> pages;

    if (pagesCanBeSeen)
    {
        // What each page shows, from the first, as before any key is pressed.
        ASSERT_TRUE (waitForPaint (descriptionArea));
        pages.push_back (probe.capture (descriptionArea));

        for (size_t tab = 1; tab < tabSpecs.size(); ++tab)
        {
            clickOn (window, layout.tabButtons[tab]);
            ASSERT_TRUE (waitOn ([&] { return probe.capture (descriptionArea) != pages.back(); }))
                << tabSpecs[tab].name << " did not show";
            pages.push_back (probe.capture (descriptionArea));
        }

        // Back to the first page, as at the start.
        clickOn (window, layout.tabButtons[0]);
        ASSERT_TRUE (waitOn ([&] { return probe.capture (descriptionArea) == pages[0]; }));
    }

    auto startup = startupLines;
    auto stability = velkor::test::expected::defaultScanLines;

    for (const auto& step : tabSteps)
    {
        SCOPED_TRACE (std::string (step.keys) + " to " + tabSpecs[step.pageShown].name);
        probe.pressChord (step.chord);

        if (pagesCanBeSeen)
        {
            EXPECT_TRUE (waitOn ([&] { return probe.capture (descriptionArea) == pages[step.pageShown]; }))
                << "the page shown is not " << tabSpecs[step.pageShown].name;
        }

        EXPECT_TRUE (logsBecome (startup, stability)) << "choosing a tab writes nothing";

        probe.pressChord (tab);
        probe.pressChord (enter);
        addLinesOfButton (1, startup, stability);
        EXPECT_TRUE (logsBecome (startup, stability)) << "Tab, Return on the new page: its second button";
    }

    closeAndCheckLogs (velkor, window, startup, stability);
}

// A mouse user sees the window as it always was: a click on a tab gives the focus to the page's first
// button, which the framework's look shows only by a deeper colour. From the first key on, the focused
// button also shows a ring round it, and nothing else changes.
TEST_F (Keyboard, FocusRingShowsOnlyOnceAKeyIsPressed)
{
    using velkor::test::ScreenCapture;

    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    const auto layout = layoutOf (window);
    const auto description = onScreen (window, layout.description);
    const auto buttonsAsTheyAre = [&]
    {
        std::vector<ScreenCapture> buttons;

        for (const auto& button : layout.pageButtons)
            buttons.push_back (probe.capture (onScreen (window, button)));

        return buttons;
    };
    // What the buttons show once the program has drawn all it had to.
    const auto settled = [&]
    {
        EXPECT_TRUE (waitUntilAtRest (velkor)) << "the program never came to rest";
        return buttonsAsTheyAre();
    };

    ASSERT_TRUE (waitForPaint (description));
    clickOn (window, layout.tabButtons[1]);
    clickOn (window, layout.tabButtons[0]);
    probe.moveTo (description.x + description.width / 2, description.y + description.height / 2);
    const auto byMouse = settled();

    // Tab and back: the focus is on the first button again, now chosen with the keyboard.
    probe.pressChord (tab);
    EXPECT_TRUE (waitOn ([&] { return buttonsAsTheyAre()[1] != byMouse[1]; }))
        << "Tab did not move the focus to the second button";
    probe.pressChord (shiftTab);
    EXPECT_TRUE (waitOn ([&] { return buttonsAsTheyAre()[1] == byMouse[1]; }));
    const auto byKeyboard = settled();

    EXPECT_NE (byKeyboard[0], byMouse[0]) << "the focused button looks as it did before any key";
    EXPECT_EQ (byKeyboard[2], byMouse[2]);

    // Inside the ring, the focused button is drawn as it was.
    const auto inside = [] (const ScreenCapture& button)
    {
        constexpr int ring = 4;
        std::vector<uint32_t> pixels;

        for (int y = ring; y < button.height - ring; ++y)
            for (int x = ring; x < button.width - ring; ++x)
                pixels.push_back (button.pixels[static_cast<size_t> (y * button.width + x)]);

        return pixels;
    };
    EXPECT_EQ (inside (byKeyboard[0]), inside (byMouse[0]));

    probe.requestClose (window);
    EXPECT_EQ (waitForExit (velkor), 0);
}

namespace
{
struct RestoreCase
{
    const char* name;
    const char* order; // the test window manager's: which it does first on a restore
    bool minimisedWithItsOwnButton; // else as a task bar asks
};

const RestoreCase restoreCases[] {
    { "FocusFirstAfterATaskBarsMinimise", "focus-first", false },
    { "StateFirstAfterATaskBarsMinimise", "state-first", false },
    { "FocusFirstAfterItsOwnMinimise", "focus-first", true },
    { "StateFirstAfterItsOwnMinimise", "state-first", true },
};

void PrintTo (const RestoreCase& restoreCase, std::ostream* stream)
{
    *stream << restoreCase.name;
}

class KeysAfterRestoring : public UnderTestWindowManager, public ::testing::WithParamInterface<RestoreCase>
{
protected:
    KeysAfterRestoring()
        : UnderTestWindowManager (0, { GetParam().order })
    {
    }

    // Where the framework draws the minimise button: two title-bar buttons left of the close button.
    void clickMinimiseButton (::Window window) const
    {
        const auto [closeX, closeY] = closeButtonCentre (probe.boundsOnScreen (window));
        probe.click (closeX - 2 * (velkor::test::titleBarHeight * 12 / 10), closeY);
    }

    long stateOf (::Window window) const
    {
        const auto state = probe.items32 (window, "WM_STATE");
        return state.empty() ? WithdrawnState : state.front();
    }

    // Whether a screen reader finds Velkor's window showing (in the states of the tree's frame line).
    bool frameShows()
    {
        for (const auto& line : desktop.run ({ "tree" }).value_or (std::vector<std::string> {}))
            if (line.starts_with ("1\tframe\t"))
                return line.find ("showing") != std::string::npos;

        return false;
    }

    velkor::test::AccessibilityDesktop desktop { scratch.path() / "desktop", session, home };
};
} // namespace

// Minimised with its own title-bar button or as a task bar asks, then brought back as a task bar
// does: whichever the window manager tells the window first, that it has the focus again or that it is no longer minimised (ICCCM and EWMH fix no
// order), the next key acts at once, on the button that had the focus before.
TEST_P (KeysAfterRestoring, ActAtOnceOnTheButtonFocusedBefore)
{
    ASSERT_TRUE (managing) << "the window manager did not start";
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u) << velkor.standardError();

    auto startup = startupLines;
    auto stability = velkor::test::expected::defaultScanLines;

    // The second button focused and pressed, before anything else.
    for (const auto& chord : { tab, tab, space })
        probe.pressChord (chord);
    addLinesOfButton (1, startup, stability);
    ASSERT_TRUE (logsBecome (startup, stability));

    if (GetParam().minimisedWithItsOwnButton)
        clickMinimiseButton (window);
    else
        probe.minimiseThroughWindowManager (window);

    ASSERT_TRUE (waitOn ([&] { return ! probe.isViewable (window) && stateOf (window) == IconicState; }));
    // Velkor has taken it: a reader no longer finds its window showing.
    ASSERT_TRUE (waitOn ([&] { return ! frameShows(); })) << "Velkor's window still shows";

    probe.activateThroughWindowManager (window);
    ASSERT_TRUE (waitOn ([&] { return probe.holdsKeyboardFocus (window) && stateOf (window) == NormalState; }));

    probe.pressChord (space);
    addLinesOfButton (1, startup, stability);
    EXPECT_TRUE (logsBecome (startup, stability)) << "Space did not press the button focused before";

    for (const auto& chord : { tab, space })
        probe.pressChord (chord);
    addLinesOfButton (2, startup, stability);
    EXPECT_TRUE (logsBecome (startup, stability)) << "Tab and Space did not press the next button";

    closeAndCheckLogs (velkor, window, startup, stability);
}

INSTANTIATE_TEST_SUITE_P (RestoredInEitherOrder, KeysAfterRestoring, ::testing::ValuesIn (restoreCases),
                          [] (const auto& info) { return std::string (info.param.name); });
