// A screen reader's use of Velkor on a desktop session's accessibility bus: what it finds, what it
// can do, what it hears when the keyboard moves the focus, and Velkor's leaving. Each test has a
// session bus of its own, whose accessibility-bus launcher and registry are at-spi2-core's, and
// reads through the client library screen readers use (libatspi).
#include "VelkorOnDisplay.h" // first: GoogleTest before the X headers

#include "AccessibilityDesktop.h"

#include "TabSpec.h"
#include "support/ReaderTree.h"

#include <X11/keysym.h>

#include <map>
#include <set>

namespace
{
using namespace std::chrono_literals;
using velkor::test::fieldsOf;
using Chord = std::vector<unsigned long>;

// One object of the client's tree: its depth, role, name, states, interfaces, and its place among
// its kind ("1 of 5", or nothing).
struct Node
{
    int depth;
    std::string role, name;
    std::set<std::string> states, interfaces;
    std::string place;
};

std::set<std::string> setOf (const std::string& commaSeparated)
{
    const auto items = velkor::test::splitOn (commaSeparated, ',');
    return { items.begin(), items.end() };
}

std::vector<Node> nodesOf (const std::vector<std::string>& lines)
{
    std::vector<Node> nodes;

    for (const auto& line : lines)
        if (const auto f = fieldsOf (line); f.size() >= 3)
            nodes.push_back ({ std::stoi (f[0]), f[1], f[2], setOf (f.size() > 3 ? f[3] : ""),
                               setOf (f.size() > 4 ? f[4] : ""), f.size() > 5 ? f[5] : "" });

    return nodes;
}

// The children of the node at this index: the nodes one deeper, up to the next one as shallow.
std::vector<Node> childrenAt (const std::vector<Node>& nodes, size_t index)
{
    std::vector<Node> children;

    for (auto i = index + 1; i < nodes.size() && nodes[i].depth > nodes[index].depth; ++i)
        if (nodes[i].depth == nodes[index].depth + 1)
            children.push_back (nodes[i]);

    return children;
}

std::optional<size_t> indexOf (const std::vector<Node>& nodes, const std::string& role, const std::string& name = {})
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].role == role && (name.empty() || nodes[i].name == name))
            return i;

    return std::nullopt;
}

std::vector<std::string> namesOf (const std::vector<Node>& nodes)
{
    std::vector<std::string> names;

    for (const auto& node : nodes)
        names.push_back (node.name);

    return names;
}

std::vector<std::string> buttonTextsOf (const TabSpec& tab)
{
    return { tab.firstButton, tab.secondButton, tab.thirdButton };
}

const std::set<std::string> buttonStates { "enabled", "focusable", "sensitive", "showing", "visible" };

class ScreenReader : public VelkorOnDisplay
{
protected:
    std::vector<std::string> client (const std::vector<std::string>& command)
    {
        auto lines = desktop.run (command);
        EXPECT_TRUE (lines.has_value()) << desktop.failure();
        return lines.value_or (std::vector<std::string> {});
    }

    velkor::test::AccessibilityDesktop desktop { scratch.path() / "desktop", session, home };
};
} // namespace

// The application, its frame, the tab list with the current tab selected, and the current page with
// its description and buttons, as the framework's handlers describe them.
TEST_F (ScreenReader, FindsTheWindowItsTabsAndTheCurrentPage)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    // The framework makes its window active a moment after the window manager has given it the
    // keyboard (in the checked build, at times only once a key has come), and the reader reads the
    // tree again until then. Tab, as a reader's user starts: the first button takes the focus.
    probe.pressChord ({ XK_Tab });
    std::vector<Node> nodes;
    std::optional<size_t> frame;
    const auto frameIsActive = [&]
    {
        nodes = nodesOf (client ({ "tree" }));
        frame = indexOf (nodes, "frame", velkor::test::expected::windowTitle);
        return frame && nodes[*frame].states.count ("active") == 1;
    };

    EXPECT_TRUE (velkor::test::waitUntil (frameIsActive, 10s)) << "the frame was never active";
    ASSERT_FALSE (nodes.empty());
    EXPECT_EQ (nodes[0].role, "application");
    EXPECT_EQ (nodes[0].name, "Velkor");
    ASSERT_TRUE (frame) << "no frame named as the window";

    const auto tabList = indexOf (nodes, "page tab list");
    ASSERT_TRUE (tabList);
    EXPECT_TRUE (nodes[*tabList].interfaces.count ("Selection"));

    const auto tabs = childrenAt (nodes, *tabList);
    std::vector<std::string> tabNames;

    for (const auto& tab : tabSpecs)
        tabNames.push_back (tab.name);

    EXPECT_EQ (namesOf (tabs), tabNames);

    for (const auto& tab : tabs)
    {
        SCOPED_TRACE (tab.name);
        EXPECT_EQ (tab.role, "page tab");
        EXPECT_EQ (tab.states.count ("selected"), tab.name == tabSpecs[0].name ? 1u : 0u);
        EXPECT_TRUE (tab.interfaces.count ("Action"));
    }

    const auto page = indexOf (nodes, "panel", tabSpecs[0].name);
    ASSERT_TRUE (page) << "no panel named as the current tab";
    const auto onPage = childrenAt (nodes, *page);
    ASSERT_EQ (onPage.size(), 4u);
    EXPECT_EQ (onPage[0].role, "label");
    EXPECT_EQ (onPage[0].name, tabSpecs[0].description);

    const std::vector<Node> buttons (onPage.begin() + 1, onPage.end());
    EXPECT_EQ (namesOf (buttons), buttonTextsOf (tabSpecs[0]));

    for (const auto& button : buttons)
    {
        SCOPED_TRACE (button.name);
        EXPECT_EQ (button.role, "push button");
        EXPECT_TRUE (
            std::includes (button.states.begin(), button.states.end(), buttonStates.begin(), buttonStates.end()));
        EXPECT_TRUE (button.interfaces.count ("Action"));
        EXPECT_EQ (button.states.count ("focused"), button.name == tabSpecs[0].firstButton ? 1u : 0u);
    }

    // Where the window really is, as the X server has it.
    const auto bounds = probe.boundsOnScreen (window);
    EXPECT_EQ (client ({ "extents" }),
               std::vector<std::string> { std::to_string (bounds.x) + " " + std::to_string (bounds.y) + " "
                                          + std::to_string (bounds.width) + " " + std::to_string (bounds.height) });
}

namespace
{
const char* roleOf (velkor::test::reader::Kind kind)
{
    using velkor::test::reader::Kind;

    switch (kind)
    {
        case Kind::window: return "frame";
        case Kind::button: return "push button";
        case Kind::tabList: return "page tab list";
        case Kind::tab: return "page tab";
        case Kind::page: return "panel";
        case Kind::text: return "label";
    }

    return "";
}

// An object as one line, indented by its depth below the frame: its role, name, reach, selection
// and place among its kind. A table of them reads as the tree does.
std::string lineOf (int depth, const std::string& role, const std::string& name, bool focusable, bool selected,
                    const std::string& place)
{
    auto line = std::string (static_cast<size_t> (depth) * 2, ' ') + role + " '" + name + "'";
    line.append (focusable ? " focusable" : "").append (selected ? " selected" : "");
    return place.empty() ? line : line.append (" ").append (place);
}

std::vector<std::string> linesOf (const std::vector<velkor::test::reader::Element>& elements)
{
    std::vector<std::string> lines;

    for (const auto& e : elements)
        lines.push_back (lineOf (
            e.depth, roleOf (e.kind), e.name, e.focusable, e.selected,
            e.positionInSet != 0 ? std::to_string (e.positionInSet) + " of " + std::to_string (e.sizeOfSet) : ""));

    return lines;
}

// The frame and everything in it.
std::vector<std::string> frameLinesOf (const std::vector<Node>& nodes)
{
    std::vector<std::string> lines;

    for (const auto& node : nodes)
        if (node.depth >= 1)
            lines.push_back (lineOf (node.depth - 1, node.role, node.name, node.states.count ("focusable") == 1,
                                     node.states.count ("selected") == 1, node.place));

    return lines;
}
} // namespace

// What a Windows reader is shown through UI Automation, a Linux reader is shown on the bus: the same
// elements in the same order, each named, focusable only where the keyboard reaches, the tabs with
// the current one selected and each one's place among the five; on each page.
TEST_F (ScreenReader, ReadsTheWindowAsAWindowsReaderDoes)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    for (const size_t tab : { 0, 2 })
    {
        SCOPED_TRACE (tabSpecs[tab].name);

        if (tab != 0)
            client ({ "select-tab", std::to_string (tab) });

        const auto expected = linesOf (velkor::test::reader::expectedWindow (tab));
        std::vector<std::string> lines;
        velkor::test::waitUntil ([&] { return (lines = frameLinesOf (nodesOf (client ({ "tree" })))) == expected; },
                                 5s);
        EXPECT_EQ (lines, expected);
    }
}

// Choosing each tab through the list's Selection shows its page, and a button's "click" action
// writes what a click on it writes.
TEST_F (ScreenReader, ChoosesEachTabAndPressesEachButtonAsAClickWould)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    for (size_t tab = tabSpecs.size(); tab-- > 0;)
    {
        SCOPED_TRACE (tabSpecs[tab].name);
        const auto lines = client ({ "select-tab", std::to_string (tab) });
        ASSERT_FALSE (lines.empty());
        EXPECT_EQ (lines[0], std::string ("page\t") + tabSpecs[tab].name + "\tselected\t" + tabSpecs[tab].name + "\t1");

        std::vector<std::string> buttons;

        for (auto line = lines.begin() + 1; line != lines.end(); ++line)
            buttons.push_back (fieldsOf (*line).at (1));

        EXPECT_EQ (buttons, buttonTextsOf (tabSpecs[tab]));
    }

    // On the first page again, as the loop ends.
    auto startup = startupLines;
    auto stability = velkor::test::expected::defaultScanLines;

    for (size_t button = 0; button < 3; ++button)
    {
        SCOPED_TRACE (button);
        EXPECT_EQ (client ({ "press", std::to_string (button) }),
                   std::vector<std::string> { "pressed\t" + buttonTextsOf (tabSpecs[0])[button] + "\tTrue" });
        addLinesOfButton (button, startup, stability);
        EXPECT_TRUE (logsBecome (startup, stability));
    }

    closeAndCheckLogs (velkor, window, startup, stability);
}

namespace
{
const Chord tab { XK_Tab }, shiftTab { XK_Shift_L, XK_Tab }, ctrlTab { XK_Control_L, XK_Tab };
const Chord ctrlPageDown { XK_Control_L, XK_Next }, ctrlPageUp { XK_Control_L, XK_Prior };

struct FocusStep
{
    const char* keys;
    Chord chord;
    const char* focused; // the button a reader is told has the focus
    const char* selectedTab; // the tab it is told is chosen, when the keys choose one
};

// One keyboard user's way through two pages, from the window just opened.
const FocusStep focusSteps[] {
    { "Tab", tab, "Cuoi 1", nullptr },
    { "Tab", tab, "Hieu ung: Vo Tay", nullptr },
    { "Shift+Tab", shiftTab, "Cuoi 1", nullptr },
    { "Shift+Tab", shiftTab, "WIN-PK", nullptr },
    { "Ctrl+PageDown", ctrlPageDown, "Khoa soundcard", "Mixer" },
    { "Shift+Tab", shiftTab, "Luu mixer-f3.xml", nullptr },
    { "Ctrl+Tab", ctrlTab, "Quet nhanh VST", "VST" },
    { "Ctrl+PageUp", ctrlPageUp, "Khoa soundcard", "Mixer" },
};

bool startsWith (const std::string& line, const std::string& start)
{
    return line.rfind (start, 0) == 0;
}
} // namespace

// Each key that moves the focus tells the reader which button now has it; a key that chooses a tab
// tells it which tab is chosen and that the window's page changed.
TEST_F (ScreenReader, HearsWhereTheKeysMoveTheFocus)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    const auto events = desktop.watch();
    ASSERT_NE (events, nullptr) << desktop.failure();

    for (const auto& step : focusSteps)
    {
        SCOPED_TRACE (std::string (step.keys) + " to " + step.focused);
        const auto before = events->lines().size();
        probe.pressChord (step.chord);

        const auto focused = std::string ("push button\t") + step.focused;
        EXPECT_TRUE (events->waitForLine (before, [&] (const auto& line)
                                          { return line == "object:state-changed:focused\t1\t" + focused; }));
        EXPECT_TRUE (events->waitForLine (before, [&] (const auto& line) { return line == "focus:\t0\t" + focused; }));

        if (step.selectedTab != nullptr)
        {
            const auto tabLine = std::string ("object:state-changed:selected\t1\tpage tab\t") + step.selectedTab;
            EXPECT_TRUE (events->waitForLine (before, [&] (const auto& line) { return line == tabLine; }));
            EXPECT_TRUE (
                events->waitForLine (before, [] (const auto& line)
                                     { return startsWith (line, "object:selection-changed\t0\tpage tab list"); }));
            EXPECT_TRUE (events->waitForLine (before, [] (const auto& line)
                                              { return startsWith (line, "object:children-changed:add\t"); }));
        }
    }
}

// Another window taking the keyboard deactivates Velkor's frame, and its going activates it again,
// with the focus back on the button that had it.
TEST_F (ScreenReader, HearsTheWindowDeactivatedAndActivated)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    probe.pressChord (tab);
    const auto events = desktop.watch();
    ASSERT_NE (events, nullptr) << desktop.failure();

    const auto frame = "frame\t" + velkor::test::expected::windowTitle;
    auto other = std::make_unique<velkor::test::ChildProcess> (
        std::vector<std::string> { "/usr/bin/xmessage", "another window" },
        velkor::test::velkorEnvironment (home, session.displayName()));
    EXPECT_TRUE (events->waitForLine (0, [&] (const auto& line) { return line == "window:deactivate\t0\t" + frame; }));

    const auto before = events->lines().size();
    other.reset();
    EXPECT_TRUE (
        events->waitForLine (before, [&] (const auto& line) { return line == "window:activate\t0\t" + frame; }));
    EXPECT_TRUE (
        events->waitForLine (before, [] (const auto& line) { return line == "focus:\t0\tpush button\tCuoi 1"; }));
}

// Closing the window ends Velkor as ever, and the registry no longer lists it; calls on paths that
// never were, or on objects gone, are answered with an error while it runs.
TEST_F (ScreenReader, GoneObjectsAnswerWithAnErrorAndVelkorLeavesTheRegistryWhenClosed)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    EXPECT_EQ (
        client ({ "call", "/org/a11y/atspi/accessible/root", "/org/a11y/atspi/accessible/99999",
                  "/org/a11y/atspi/accessible/x", "/org/a11y/atspi/accessible/01" }),
        (std::vector<std::string> { "/org/a11y/atspi/accessible/root\tanswered",
                                    "/org/a11y/atspi/accessible/99999\torg.freedesktop.DBus.Error.UnknownObject",
                                    "/org/a11y/atspi/accessible/x\torg.freedesktop.DBus.Error.UnknownObject",
                                    "/org/a11y/atspi/accessible/01\torg.freedesktop.DBus.Error.UnknownObject" }));

    // A reader that walks the tree while the tabs change, and asks the pages just left for their
    // buttons, finds them gone and Velkor still there.
    EXPECT_EQ (client ({ "churn", "3" }),
               (std::vector<std::string> { "error\tThat object is no longer shown to screen readers.", "churned" }));
    EXPECT_TRUE (velkor.process().isRunning());

    EXPECT_EQ (client ({ "wait-gone", "1" }), std::vector<std::string> { "still there" });
    closeAndCheckLogs (velkor, window, startupLines, velkor::test::expected::defaultScanLines);
    EXPECT_EQ (client ({ "wait-gone" }), std::vector<std::string> { "gone" });
}

// Where the desktop's launcher has published the accessibility bus on the root window, Velkor finds
// it there, with no session bus to ask.
TEST_F (ScreenReader, FindsTheBusOnTheRootWindowWithoutASessionBus)
{
    ASSERT_TRUE (desktop.isReady()) << desktop.failure();
    const auto address = client ({ "bus-address" });
    ASSERT_EQ (address.size(), 1u);
    ASSERT_TRUE (velkor::test::waitUntil ([&] { return probe.rootWindowText ("AT_SPI_BUS") == address[0]; }, 10s))
        << "the launcher did not publish the bus on the root window";

    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    const auto nodes = nodesOf (client ({ "tree" }));
    ASSERT_FALSE (nodes.empty());
    EXPECT_EQ (nodes[0].name, "Velkor");
    EXPECT_TRUE (indexOf (nodes, "page tab list"));
}

// Without a session bus (a plain X server, ssh, CI) Velkor starts, writes and ends as ever, says
// nothing, keeps no thread looking for one (its own, the one that bounds how long it takes to end,
// and the framework's timer thread are all), and never loads libdbus.
TEST_F (ScreenReader, WithoutASessionBusVelkorRunsAsEver)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    EXPECT_TRUE (waitUntilAtRest (velkor));
    EXPECT_EQ (velkor::test::threadNames (velkor.process().pid()),
               (std::multiset<std::string> { "JUCE Timer", "Velkor", "end in time" }));
    EXPECT_EQ (velkor::test::readBytes ("/proc/" + std::to_string (velkor.process().pid()) + "/maps").find ("libdbus"),
               std::string::npos);

    closeAndCheckLogs (velkor, window, startupLines, velkor::test::expected::defaultScanLines);
    EXPECT_EQ (velkor::test::withoutKnownFrameworkOutput (velkor.standardError()), "");
}

// What D-Bus tools (busctl introspect, gdbus introspect) show of each object is what it answers: its
// interfaces as GetInterfaces gives them, with their methods and properties and their signatures.
// A call with other arguments than its member takes is refused with InvalidArgs.
TEST_F (ScreenReader, IntrospectionShowsWhatEachObjectAnswers)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    const auto lines = client ({ "introspect" });
    const std::set<std::string> seen (lines.begin(), lines.end());
    const std::string standard = ",org.freedesktop.DBus.Introspectable,org.freedesktop.DBus.Properties";

    for (const auto& expected :
         { "role\tapplication\torg.a11y.atspi.Accessible,org.a11y.atspi.Application" + standard,
           "role\tpush button\torg.a11y.atspi.Accessible,org.a11y.atspi.Action,org.a11y.atspi.Component" + standard,
           "role\tpage tab list\torg.a11y.atspi.Accessible,org.a11y.atspi.Component,org.a11y.atspi.Selection"
               + standard,
           std::string ("method\torg.a11y.atspi.Accessible\tGetChildren\t\ta(so)"),
           std::string ("method\torg.a11y.atspi.Accessible\tGetChildAtIndex\ti\t(so)"),
           std::string ("method\torg.a11y.atspi.Application\tGetLocale\tu\ts"),
           std::string ("method\torg.a11y.atspi.Component\tGetExtents\tu\t(iiii)"),
           std::string ("method\torg.a11y.atspi.Action\tDoAction\ti\tb"),
           std::string ("method\torg.a11y.atspi.Selection\tSelectChild\ti\tb"),
           std::string ("method\torg.freedesktop.DBus.Properties\tGetAll\ts\ta{sv}"),
           std::string ("property\torg.a11y.atspi.Accessible\tName\ts"),
           std::string ("property\torg.a11y.atspi.Action\tNActions\ti") })
        EXPECT_EQ (seen.count (expected), 1u) << expected;

    for (const auto& line : lines)
        EXPECT_FALSE (line.starts_with ("mismatch")) << line;

    constexpr const char* root = "/org/a11y/atspi/accessible/root";
    const struct
    {
        const char* interface;
        const char* member;
        const char* arguments;
        const char* answer;
    } calls[] {
        { "org.a11y.atspi.Accessible", "GetChildAtIndex", "(0,)", "answered" },
        { "org.a11y.atspi.Accessible", "GetChildAtIndex", "('first',)", "org.freedesktop.DBus.Error.InvalidArgs" },
        { "org.a11y.atspi.Accessible", "GetChildren", "(1,)", "org.freedesktop.DBus.Error.InvalidArgs" },
        { "org.a11y.atspi.Application", "GetLocale", "(uint32 0,)", "answered" },
        { "org.a11y.atspi.Application", "GetLocale", "()", "org.freedesktop.DBus.Error.InvalidArgs" },
        { "org.freedesktop.DBus.Properties", "Get", "('org.a11y.atspi.Accessible',)",
          "org.freedesktop.DBus.Error.InvalidArgs" },
        { "org.a11y.atspi.Accessible", "Reticulate", "()", "org.freedesktop.DBus.Error.UnknownMethod" },
        { "org.a11y.atspi.Component", "GetExtents", "(uint32 0,)", "org.freedesktop.DBus.Error.UnknownMethod" },
    };

    for (const auto& call : calls)
        EXPECT_EQ (client ({ "call-with", root, call.interface, call.member, call.arguments }),
                   std::vector<std::string> { call.answer })
            << call.interface << "." << call.member << " " << call.arguments;
}

// A reader's review commands (Orca's flat review, a braille display) read a label that has no focus
// through its Text interface: the page's description by character, word and line.
TEST_F (ScreenReader, ReviewsTheDescriptionByWordAndLine)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    // "tiengcuoi.json \u2014 C.1/Leu Leu/TroiOi (stub)": the dash is one character, the 16th.
    const std::string description = tabSpecs[0].description;
    EXPECT_EQ (client ({ "text", "0", "15", "20", "35" }),
               (std::vector<std::string> { "text\t" + description, "count\t42", "line\t" + description + "\t0\t42",
                                           "word\t0\ttiengcuoi.json\t0\t14", "word-start\t0\ttiengcuoi.json \t0\t15",
                                           "word\t15\t\u2014\t15\t16", "word-start\t15\t\u2014 \t15\t17",
                                           "word\t20\tC.1/Leu\t17\t24", "word-start\t20\tC.1/Leu \t17\t25",
                                           "word\t35\t\t35\t35", "word-start\t35\tLeu/TroiOi \t25\t36" }));
}

// What a reader finds under the pointer (mouse review) it can also reach from the frame by its
// children: over a grid of the window, on two pages and with the window inactive, every object the
// frame gives for a point. While the window is active its title bar's buttons are among them, as
// they are the frame's children; while it is inactive the framework disables them, which leaves them
// out of the children, and a point over them gives no child.
TEST_F (ScreenReader, EverythingAtAPointIsReachedByChildren)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    const auto objectsAtPoints = [&]
    {
        const auto lines = client ({ "points", "20" });
        std::vector<std::string> unreached;
        std::set<std::string> given;

        for (const auto& line : lines)
            if (line.starts_with ("unreached\t"))
                unreached.push_back (line);
            else if (line.starts_with ("given\t"))
                given.insert (line.substr (line.find ('\t') + 1));

        EXPECT_EQ (unreached, std::vector<std::string> {});
        EXPECT_FALSE (lines.empty() || ! lines.back().starts_with ("points "));
        return given;
    };
    const std::vector<std::string> titleBarButtons { "push button\tminimise", "push button\tmaximise",
                                                     "push button\tclose" };
    const auto countOf = [] (const std::set<std::string>& given, const std::vector<std::string>& wanted)
    { return std::count_if (wanted.begin(), wanted.end(), [&] (const auto& w) { return given.count (w) == 1; }); };

    for (const size_t tab : { 0, 2 })
    {
        SCOPED_TRACE (tabSpecs[tab].name);

        if (tab != 0)
            client ({ "select-tab", std::to_string (tab) });

        const auto given = objectsAtPoints();
        EXPECT_EQ (countOf (given, titleBarButtons), 3);
        EXPECT_EQ (given.count (std::string ("push button\t") + tabSpecs[tab].firstButton), 1u);
        EXPECT_EQ (given.count (std::string ("page tab\t") + tabSpecs[tab].name), 1u);
    }

    SCOPED_TRACE ("another window holding the keyboard");
    const auto other = std::make_unique<velkor::test::ChildProcess> (
        std::vector<std::string> { "/usr/bin/xmessage", "another window" },
        velkor::test::velkorEnvironment (home, session.displayName()));
    const auto frameIsInactive = [&]
    {
        const auto nodes = nodesOf (client ({ "tree" }));
        const auto frame = indexOf (nodes, "frame", velkor::test::expected::windowTitle);
        return frame && nodes[*frame].states.count ("active") == 0;
    };
    ASSERT_TRUE (velkor::test::waitUntil (frameIsInactive, 10s)) << "the frame stayed active";

    const auto given = objectsAtPoints();
    EXPECT_EQ (countOf (given, titleBarButtons), 0);
    EXPECT_EQ (given.count (std::string ("push button\t") + tabSpecs[2].firstButton), 1u);
}

// A property is read only of an interface its object offers, as GetAll reads them: the page's
// description, a label, has Text and no Selection or Action.
TEST_F (ScreenReader, PropertiesOnlyOfTheInterfacesAnObjectOffers)
{
    const auto [velkor, window] = startForReaders (desktop);
    ASSERT_NE (window, 0u);

    const auto label = "label " + std::string (tabSpecs[0].description);
    const std::string refused = "org.freedesktop.DBus.Error.UnknownInterface";
    const struct
    {
        std::string object;
        const char* interface;
        const char* property;
        std::string answer;
    } reads[] {
        { label, "org.a11y.atspi.Text", "CharacterCount", "answered\t42" },
        { label, "org.a11y.atspi.Selection", "NSelectedChildren", refused },
        { label, "org.a11y.atspi.Action", "NActions", refused },
        { label, "org.a11y.atspi.Application", "Id", refused },
        { "page tab list Pages", "org.a11y.atspi.Selection", "NSelectedChildren", "answered\t1" },
        { "page tab list Pages", "org.a11y.atspi.Text", "CharacterCount", refused },
        { "push button " + std::string (tabSpecs[0].firstButton), "org.a11y.atspi.Action", "NActions", "answered\t1" },
        { "push button " + std::string (tabSpecs[0].firstButton), "org.a11y.atspi.Selection", "NSelectedChildren",
          refused },
    };

    for (const auto& read : reads)
        EXPECT_EQ (client ({ "get", read.object, read.interface, read.property }),
                   std::vector<std::string> { read.answer })
            << read.object << ": " << read.interface << "." << read.property;
}
