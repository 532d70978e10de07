// Velkor under the X11 window managers Debian ships, each on an X server of its own with a private
// session and accessibility bus, as users of those desktops run it: after each thing that moves or
// resizes the window (the manager, another client, Velkor's own buttons, the pointer), the window is
// where Velkor thinks it is (its frame's extents on screen, as a screen reader reads them), and a
// reader's hit test at a button's true centre finds that button. Where Velkor asks to be (centred in
// the manager's work area at the start, filling it when maximised, restored, dragged) is where the
// window's own area lands, whatever frame the manager puts round it. The rows run side by side.
#include "VelkorOnDisplay.h" // first: GoogleTest before the X headers

#include "AccessibilityDesktop.h"

#include "TabSpec.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using velkor::test::ScreenRect;

enum class Step
{
    start,
    managersMoveAndResize,
    managersMaximise,
    managersRestore,
    anotherClientsMoveAndResize,
    ownMaximise,
    ownRestore,
    titleBarDrag,
    cornerDrag,
    minimiseAndRestore,
};

const char* nameOf (Step step)
{
    switch (step)
    {
        case Step::start: return "start";
        case Step::managersMoveAndResize: return "the manager's move and resize (wmctrl -e)";
        case Step::managersMaximise: return "the manager's maximise (wmctrl -b add)";
        case Step::managersRestore: return "the manager's restore (wmctrl -b remove)";
        case Step::anotherClientsMoveAndResize: return "another client's XMoveResizeWindow";
        case Step::ownMaximise: return "Velkor's maximise button";
        case Step::ownRestore: return "Velkor's maximise button again, restoring";
        case Step::titleBarDrag: return "a drag of the title bar";
        case Step::cornerDrag: return "a drag of the corner resizer";
        case Step::minimiseAndRestore: return "Velkor's minimise button, then wmctrl -a, twice; keys after each";
    }

    return "";
}

struct Skip
{
    Step step;
    const char* reason;
};

// A window manager as a user of it starts it without a desktop session: its command line ("{display}"
// and "{home}" stand for the X server and the manager's own home folder) and the files it needs there
// (a script where the text starts with "#!").
struct ManagerRow
{
    const char* name;
    std::vector<std::string> command;
    std::vector<std::pair<std::string, std::string>> files {};
    bool announcesItself = true; // sets EWMH's _NET_SUPPORTING_WM_CHECK
    std::optional<ScreenRect> tile {}; // where a manager that tiles puts the window, rather than where it asks
    std::vector<Skip> skips {};

    // Steps where the manager, not Velkor, puts the window somewhere else than Velkor asked: where it
    // lands is reported, not checked; where Velkor believes it is still is.
    std::vector<Skip> landsElsewhere {};
};

const char* const tilingMoves = "the manager tiles: the window keeps its tile";
const char* const fvwmFollowsOneStepOfADrag =
    "fvwm 2.7, once it has maximised and restored the window itself (wmctrl -b), follows only the first of the "
    "moves of a drag (so on the framework without StaticGravity too; without the wmctrl -b steps the drag lands "
    "where asked)";
const char* const awesomeKeepsItMaximised =
    "awesome 4.3 keeps the window maximised after wmctrl -b remove (or toggle), and every later step with it";

const ManagerRow managerRows[] {
    { "openbox", { "/usr/bin/openbox", "--sm-disable" } },
    { "metacity", { "/usr/bin/metacity", "--sm-disable" } },
    { "mutter", { "/usr/bin/mutter", "--x11", "--sm-disable" } },
    { "marco", { "/usr/bin/marco", "--sm-disable", "--no-composite" } },
    { "xfwm4", { "/usr/bin/xfwm4", "--sm-client-disable", "--compositor=off" } },
    { "fluxbox", { "/usr/bin/fluxbox" } },
    { "icewm", { "/usr/bin/icewm" } },
    { "twm",
      { "/usr/bin/twm" },
      {},
      false,
      std::nullopt,
      { { Step::managersMaximise, "twm has no EWMH states to maximise by" },
        { Step::managersRestore, "twm has no EWMH states to maximise by" } } },
    { "wmaker", { "/usr/bin/wmaker", "--no-dock", "--no-clip" } },
    { "blackbox", { "/usr/bin/blackbox", "-display", "{display}" } },
    { "ctwm", { "/usr/bin/ctwm" } },
    { "evilwm",
      { "/usr/bin/evilwm", "-display", "{display}" },
      {},
      true,
      std::nullopt,
      { { Step::managersMoveAndResize, "evilwm 1.4 leaves the window where it is on wmctrl -e" },
        { Step::minimiseAndRestore,
          "evilwm does not minimise windows: Velkor's stayed on screen after its minimise button" } } },
    { "jwm", { "/usr/bin/jwm" } },
    { "fvwm",
      { "/usr/bin/fvwm" },
      {},
      true,
      std::nullopt,
      {},
      { { Step::start,
          "fvwm 2.7 places a new window whose hints ask for StaticGravity as if they asked for CenterGravity: (top - "
          "bottom) / 2 of its frame's extents (5, 5, 23, 5) lower, 9 px (its later moves keep StaticGravity)" },
        { Step::titleBarDrag, fvwmFollowsOneStepOfADrag },
        { Step::cornerDrag, fvwmFollowsOneStepOfADrag } } },
    { "pekwm", { "/usr/bin/pekwm" } },
    { "awesome",
      { "/usr/bin/awesome" },
      {},
      true,
      std::nullopt,
      { { Step::managersMaximise, awesomeKeepsItMaximised }, { Step::managersRestore, awesomeKeepsItMaximised } } },
    { "i3",
      { "/usr/bin/i3", "-c", "{home}/i3-config" },
      { { "i3-config", "# i3 config file (v4)\nfont pango:DejaVu Sans 10\n" } },
      true,
      ScreenRect { 0, 0, 1920, 1080 },
      { { Step::minimiseAndRestore,
          "i3 does not minimise windows: WM_STATE stays NormalState on Velkor's minimise" } } },
    { "herbstluftwm",
      { "/usr/bin/herbstluftwm", "--autostart", "{home}/autostart" },
      { { "autostart", "#!/bin/sh\n" } },
      true,
      ScreenRect { 7, 7, 1906, 1066 } }, // its default frame gap (5) and window border (2) round the tile
};

const char* reasonIn (const std::vector<Skip>& skips, Step step)
{
    for (const auto& skip : skips)
        if (skip.step == step)
            return skip.reason;

    return nullptr;
}

const char* skipReason (const ManagerRow& row, Step step)
{
    if (const auto* reason = reasonIn (row.skips, step))
        return reason;

    // A manager that tiles keeps the window in its tile, whoever asks to move, resize or maximise it.
    if (row.tile && step != Step::start && step != Step::minimiseAndRestore)
        return tilingMoves;

    return nullptr;
}

// What one step left: where the X server has the window, where Velkor believes it is, and what a
// reader was given at the buttons' true centres.
struct Measured
{
    Step step;
    ScreenRect server, believed;
    bool hitsRight = false;
    const char* skipped = nullptr;
    std::string landing {}; // where the manager put the window instead of where Velkor asked
};

std::string replaced (std::string text, const std::string& what, const std::string& with)
{
    for (auto at = text.find (what); at != std::string::npos; at = text.find (what, at + with.size()))
        text.replace (at, what.size(), with);

    return text;
}

class UnderWindowManagers : public VelkorOnDisplay
{
protected:
    UnderWindowManagers()
        : VelkorOnDisplay (velkor::test::XvfbSession::WindowManager::none)
    {
    }

    static constexpr velkor::test::XvfbSession::ScreenSize screenSize { 1920, 1080 };

    // One manager's row, on its own X server, desktop and home folder.
    class Row
    {
    public:
        Row (const ManagerRow& managerRow, const velkor::test::ContentLayout& startLayout)
            : row (managerRow),
              layout (startLayout)
        {
            std::filesystem::create_directory (home);
            std::filesystem::create_directory (managerHome);
        }

        // Runs the row; managerStarted hears of the window manager's process once it manages the screen.
        std::vector<Measured> run (const std::function<void (pid_t)>& managerStarted)
        {
            if (! desktop.isReady())
            {
                ADD_FAILURE() << desktop.failure();
                return measured;
            }

            startManager();
            managerStarted (session.windowManagerProcess());
            waitForTheWorkAreaToSettle();
            auto& program = startVelkor();

            if (window == 0)
                return measured;

            for (const auto step : { Step::start, Step::managersMoveAndResize, Step::managersMaximise,
                                     Step::managersRestore, Step::anotherClientsMoveAndResize, Step::ownMaximise,
                                     Step::ownRestore, Step::titleBarDrag, Step::cornerDrag, Step::minimiseAndRestore })
            {
                SCOPED_TRACE (nameOf (step));
                if (const auto* reason = skipReason (row, step))
                {
                    measured.push_back ({ step, {}, {}, false, reason });
                    continue;
                }

                currentStep = step;
                take (step);
                measure (step);
            }

            probe.requestClose (window);
            EXPECT_TRUE (velkor::test::waitUntil ([&] { return ! program.process().isRunning(); }, 10s));
            EXPECT_EQ (velkor::test::unexpectedFrameworkReports (program.standardError()), std::vector<std::string> {})
                << program.standardError();
            return measured;
        }

    private:
        void startManager()
        {
            std::vector<std::string> command;

            for (const auto& argument : row.command)
                command.push_back (
                    replaced (replaced (argument, "{display}", session.displayName()), "{home}", managerHome.string()));

            for (const auto& [name, text] : row.files)
            {
                std::ofstream (managerHome / name) << text;

                if (text.starts_with ("#!"))
                    std::filesystem::permissions (managerHome / name, std::filesystem::perms::owner_exec,
                                                  std::filesystem::perm_options::add);
            }

            // Its settings in memory (the GNOME and MATE managers'), nothing in a folder of the user's.
            auto environment = velkor::test::minimalEnvironment();
            environment["HOME"] = managerHome.string();
            environment["GSETTINGS_BACKEND"] = "memory";
            environment.merge (desktop.programEnvironment());
            session.startWindowManager (command, environment, row.announcesItself);
        }

        velkor::test::VelkorProcess& startVelkor()
        {
            velkor = std::make_unique<velkor::test::VelkorProcess> (
                session, home, scratch.path() / "stderr",
                velkor::test::VelkorProcess::Options { .extraEnvironment = desktop.programEnvironment() });
            const auto shown = velkor->waitForWindow();
            const auto painted = [&] { return isDrawn (probe, closeButtonArea (probe.boundsOnScreen (shown))); };

            if (shown == 0 || ! velkor::test::waitUntil (painted, 20s))
                ADD_FAILURE() << "the window did not show:\n" << velkor->standardError();
            else if (! velkor::test::waitUntil ([&] { return probe.holdsKeyboardFocus (shown); }, 10s))
                ADD_FAILURE() << "the window never had the keyboard";
            else if (! desktop.readerFindsVelkor (10s))
                ADD_FAILURE() << "no reader found Velkor: " << desktop.failure();
            else
                window = shown;

            return *velkor;
        }

        // What the step does, and waits for the X server to show it done (or gives up, bounded).
        void take (Step step)
        {
            const auto before = probe.boundsOnScreen (window);

            switch (step)
            {
                case Step::start:
                    if (row.tile)
                        EXPECT_EQ (before, *row.tile) << "not tiled";
                    else
                        expectToLandAt (centredInUsableArea(), before, "started");
                    return;

                case Step::managersMoveAndResize:
                    // The window gets that size and leaves its place (where, the manager's gravity decides).
                    wmctrl ({ "-e", "0,100,80,800,500" });
                    EXPECT_TRUE (velkor::test::waitUntil (
                        [&]
                        {
                            const auto now = probe.boundsOnScreen (window);
                            return now.width == 800 && now.height == 500 && now.x != before.x && now.y != before.y;
                        },
                        5s))
                        << "the window is at " << probe.boundsOnScreen (window);
                    return;

                case Step::managersMaximise:
                case Step::managersRestore:
                    wmctrl ({ "-b", std::string (step == Step::managersMaximise ? "add" : "remove")
                                        + ",maximized_vert,maximized_horz" });
                    waitForMaximiseOrRestore (step == Step::managersRestore, before);
                    return;

                case Step::anotherClientsMoveAndResize:
                    probe.moveAndResize (window, { 300, 200, 900, 600 });
                    EXPECT_TRUE (velkor::test::waitUntil (
                        [&]
                        {
                            const auto now = probe.boundsOnScreen (window);
                            return now.width == 900 && now.height == 600;
                        },
                        5s))
                        << "the window is at " << probe.boundsOnScreen (window);
                    return;

                case Step::ownMaximise:
                case Step::ownRestore:
                {
                    const auto [x, y] = buttonCentre (before, maximiseButton);
                    probe.click (x, y);
                    waitForMaximiseOrRestore (step == Step::ownRestore, before);

                    // Velkor's own maximise fills what the manager leaves windows, its panels aside.
                    if (step == Step::ownMaximise)
                        expectToLandAt (usableArea(), before, "maximised");
                    return;
                }

                case Step::titleBarDrag:
                {
                    // From the title's left part, clear of the buttons, 150 to the left and 90 down.
                    const auto fromX = before.x + 60, fromY = before.y + velkor::test::windowBorder + 5;
                    probe.drag (fromX, fromY, fromX - 150, fromY + 90);
                    expectToLandAt ({ before.x - 150, before.y + 90, before.width, before.height }, before, "dragged");
                    return;
                }

                case Step::cornerDrag:
                {
                    const auto fromX = before.x + before.width - 4, fromY = before.y + before.height - 4;
                    probe.drag (fromX, fromY, fromX + 120, fromY + 70);
                    expectToLandAt ({ before.x, before.y, before.width + 120, before.height + 70 }, before, "resized");
                    return;
                }

                case Step::minimiseAndRestore: minimiseAndRestore(); return;
            }
        }

        // A move or resize puts the window where it was asked to, its own area there whatever frame
        // the manager puts round it; where the manager puts it elsewhere, where is only reported.
        void expectToLandAt (const ScreenRect& asked, const ScreenRect& before, const char* what)
        {
            const auto now = [&] { return probe.boundsOnScreen (window); };
            const auto landed = velkor::test::waitUntil ([&] { return now() == asked; }, 5s);
            std::ostringstream text;
            text << what << " from " << before << " to " << now() << ", not to " << asked << " (its frame at "
                 << probe.frameOnScreen (window) << ", the work area " << usableArea() << ")";

            if (const auto* reason = reasonIn (row.landsElsewhere, currentStep))
                landing = landed ? std::string (what) + " where asked" : text.str() + "; not checked: " + reason;
            else
                EXPECT_TRUE (landed) << text.str();
        }

        // A maximise changes the window's place; a restore puts it back where it was before.
        void waitForMaximiseOrRestore (bool restoring, const ScreenRect& before)
        {
            const auto now = [&] { return probe.boundsOnScreen (window); };
            EXPECT_TRUE (velkor::test::waitUntil ([&] { return now() != before; }, 5s))
                << "the window stayed at " << before;

            if (restoring)
                expectToLandAt (beforeMaximise, before, "restored");

            beforeMaximise = before;
        }

        // Minimised with Velkor's own button and restored as a task bar does (_NET_ACTIVE_WINDOW), keys
        // act at once: Tab, Space presses the first button. Minimised and restored again, that button
        // still has the focus: Space presses it, and Tab, Space the next.
        void minimiseAndRestore()
        {
            auto stability = velkor::test::expected::defaultScanLines;
            const auto pressed = [&] (const std::vector<std::vector<unsigned long>>& chords, size_t button)
            {
                for (const auto& chord : chords)
                    probe.pressChord (chord);

                addLinesOfButton (button, startup, stability);
                return logsBecome (stability);
            };

            ASSERT_NO_FATAL_FAILURE (minimiseThenRestore());
            EXPECT_TRUE (pressed ({ { XK_Tab }, { XK_space } }, 0))
                << "after the restore, Tab, Space did not press the first button; the logs:\n"
                << logs();

            ASSERT_NO_FATAL_FAILURE (minimiseThenRestore());
            EXPECT_TRUE (pressed ({ { XK_space } }, 0))
                << "after the second restore, Space did not press the first button, which had the focus; the logs:\n"
                << logs();
            EXPECT_TRUE (pressed ({ { XK_Tab }, { XK_space } }, 1))
                << "Tab, Space did not press the second button; the logs:\n"
                << logs();
        }

        void minimiseThenRestore()
        {
            const auto [x, y] = buttonCentre (probe.boundsOnScreen (window), minimiseButton);
            probe.click (x, y);
            ASSERT_TRUE (velkor::test::waitUntil ([&] { return wmState() == IconicState; }, 5s))
                << "the window was not minimised";

            wmctrl ({ "-a" });
            ASSERT_TRUE (velkor::test::waitUntil (
                [&] { return wmState() == NormalState && probe.holdsKeyboardFocus (window); }, 5s))
                << "the window was not restored with the keyboard";
        }

        // The window's state as its manager sets it (ICCCM's WM_STATE): NormalState, IconicState.
        long wmState() const
        {
            const auto items = probe.items32 (window, "WM_STATE");
            return items.empty() ? WithdrawnState : items.front();
        }

        std::string logs() const
        {
            return velkor::test::readBytes (logFolder / "startup.log")
                   + velkor::test::readBytes (logFolder / "stability.log");
        }

        bool logsBecome (const std::vector<std::string>& stability) const
        {
            return velkor::test::waitUntil (
                [&]
                {
                    return velkor::test::readLogMessages (logFolder / "startup.log") == startup
                           && velkor::test::readLogMessages (logFolder / "stability.log") == stability;
                },
                5s);
        }

        // Where Velkor asks to start: centred in what the manager leaves windows of the screen.
        ScreenRect centredInUsableArea() const
        {
            using velkor::test::expected::windowWidth, velkor::test::expected::windowHeight;
            const auto usable = usableArea();
            return { usable.x + (usable.width - windowWidth) / 2, usable.y + (usable.height - windowHeight) / 2,
                     windowWidth, windowHeight };
        }

        // The manager's work area, the whole screen where it publishes none.
        ScreenRect usableArea() const
        {
            return probe.workArea().value_or (ScreenRect { 0, 0, screenSize.width, screenSize.height });
        }

        // A manager publishes its work area once its panels are up, which can be after it has taken the
        // screen: Velkor starts once the area has stayed the same for half a second (or none came).
        void waitForTheWorkAreaToSettle() const
        {
            auto last = probe.workArea();
            auto since = std::chrono::steady_clock::now();
            velkor::test::waitUntil (
                [&]
                {
                    if (const auto now = probe.workArea(); now != last)
                    {
                        last = now;
                        since = std::chrono::steady_clock::now();
                    }

                    return std::chrono::steady_clock::now() - since >= 500ms;
                },
                5s);
        }

        // Once the window has been where the X server has it for a while, where Velkor believes it is,
        // and what a reader is given at the true centres of the title bar's buttons and the first tab.
        void measure (Step step)
        {
            Measured m { step, {}, {}, false, nullptr, std::exchange (landing, {}) };
            const auto agreed = [&]
            {
                m.server = probe.boundsOnScreen (window);
                m.believed = believedPlace().value_or (ScreenRect {});
                return m.believed == m.server && probe.boundsOnScreen (window) == m.server;
            };
            velkor::test::waitUntil (
                [&] { return agreed() && ! velkor::test::waitUntil ([&] { return ! agreed(); }, 200ms); }, 5s);

            EXPECT_EQ (m.believed, m.server)
                << "Velkor believes the window is at " << m.believed << ", the X server has it at " << m.server;

            // A reader's user points at the window, which gives it the keyboard where the focus follows
            // the pointer; the title bar's buttons are enabled only while it has.
            probe.moveTo (m.server.x + m.server.width / 2, m.server.y + m.server.height / 2);
            velkor::test::waitUntil ([&] { return probe.holdsKeyboardFocus (window); }, 2s);

            std::vector<std::string> command { "at" }, expected;

            for (const auto& [button, name] :
                 { std::pair { minimiseButton, "minimise" }, std::pair { maximiseButton, "maximise" },
                   std::pair { closeButton, "close" } })
            {
                const auto [x, y] = buttonCentre (m.server, button);
                command.insert (command.end(), { std::to_string (x), std::to_string (y) });
                expected.push_back (std::string ("push button\t") + name);
            }

            const auto& tab = layout.tabButtons[0];
            command.insert (command.end(),
                            { std::to_string (m.server.x + velkor::test::contentLeft + tab.x + tab.width / 2),
                              std::to_string (m.server.y + velkor::test::contentTop + tab.y + tab.height / 2) });
            expected.push_back (std::string ("page tab\t") + tabSpecs[0].name);

            const auto given = desktop.run (command).value_or (std::vector<std::string> { desktop.failure() });
            m.hitsRight = given == expected;
            EXPECT_EQ (given, expected) << "what a reader is given at the buttons' centres, the window at " << m.server;
            measured.push_back (m);
        }

        std::optional<ScreenRect> believedPlace()
        {
            const auto lines = desktop.run ({ "extents" });
            ScreenRect place;

            if (! lines || lines->empty()
                || ! (std::istringstream (lines->front()) >> place.x >> place.y >> place.width >> place.height))
                return std::nullopt;

            return place;
        }

        // wmctrl on the window: an action with -r (-e, -b), or -a, which names the window itself.
        void wmctrl (const std::vector<std::string>& action) const
        {
            std::ostringstream id;
            id << "0x" << std::hex << window;
            std::vector<std::string> arguments { "/usr/bin/wmctrl", "-i" };

            if (action == std::vector<std::string> { "-a" })
                arguments.insert (arguments.end(), { "-a", id.str() });
            else
            {
                arguments.insert (arguments.end(), { "-r", id.str() });
                arguments.insert (arguments.end(), action.begin(), action.end());
            }

            auto environment = velkor::test::minimalEnvironment();
            environment["DISPLAY"] = session.displayName();
            EXPECT_EQ (velkor::test::runToEnd (arguments, environment, 10s), 0) << "wmctrl failed";
        }

        // The title bar's buttons, counted from the right, each 1.2 title-bar heights wide.
        enum TitleBarButton
        {
            closeButton,
            maximiseButton,
            minimiseButton
        };

        static std::pair<int, int> buttonCentre (const ScreenRect& window, TitleBarButton button)
        {
            constexpr int buttonWidth = velkor::test::titleBarHeight * 12 / 10;
            const auto [x, y] = closeButtonCentre (window);
            return { x - buttonWidth * static_cast<int> (button), y };
        }

        const ManagerRow& row;
        const velkor::test::ContentLayout& layout;
        velkor::test::TempFolder scratch;
        std::filesystem::path home = scratch.path() / "home", managerHome = scratch.path() / "manager-home";
        std::filesystem::path logFolder = home / ".config" / "Velkor";
        velkor::test::XvfbSession session { velkor::test::XvfbSession::WindowManager::none, screenSize };
        velkor::test::XProbe probe { session.connection() };
        velkor::test::AccessibilityDesktop desktop { scratch.path() / "desktop", session, home };
        std::unique_ptr<velkor::test::VelkorProcess> velkor;
        ::Window window = 0;
        ScreenRect beforeMaximise;
        Step currentStep = Step::start;
        std::string landing;
        std::vector<std::string> startup = velkor::test::expected::startupLines;
        std::vector<Measured> measured;
    };
};

// A window manager can hold the server grabbed while it waits for pointer input that the row's own
// requests, held up by that grab, never bring (twm did, once, for good); a row that outlives its time
// has its manager killed, which lets its requests through, so that it ends and says so.
class ManagerDeadlines final
{
public:
    void started (size_t row, pid_t manager)
    {
        const std::scoped_lock locked (lock);
        running[row] = { manager, std::chrono::steady_clock::now() };
    }

    void ended (size_t row)
    {
        const std::scoped_lock locked (lock);
        running.erase (row);
    }

    // Kills the managers of the rows that have run longer than the limit; those rows.
    std::vector<size_t> endOverdue (std::chrono::seconds limit)
    {
        const std::scoped_lock locked (lock);
        std::vector<size_t> overdue;

        for (auto it = running.begin(); it != running.end();)
        {
            if (std::chrono::steady_clock::now() - it->second.since < limit)
            {
                ++it;
                continue;
            }

            ::kill (-it->second.manager, SIGKILL);
            overdue.push_back (it->first);
            it = running.erase (it);
        }

        return overdue;
    }

private:
    struct Running
    {
        pid_t manager;
        std::chrono::steady_clock::time_point since;
    };

    std::mutex lock;
    std::map<size_t, Running> running;
};

// The rows to run: those VELKOR_WINDOW_MANAGERS names (by name, separated by commas), or all.
bool isChosen (const ManagerRow& row)
{
    const auto* chosen = std::getenv ("VELKOR_WINDOW_MANAGERS");

    if (chosen == nullptr || *chosen == '\0')
        return true;

    std::istringstream names (chosen);

    for (std::string name; std::getline (names, name, ',');)
        if (name == row.name)
            return true;

    return false;
}

std::string describe (const Measured& m)
{
    std::ostringstream text;

    if (m.skipped != nullptr)
        text << "skipped: " << m.skipped;
    else if (m.believed == m.server)
        text << "true " << m.server << ", believed the same";
    else
        text << "true " << m.server << ", believed " << m.believed;

    if (! m.landing.empty())
        text << "; " << m.landing;

    if (m.skipped == nullptr && ! m.hitsRight)
        text << "; a hit test at a button's centre missed it";

    return text.str();
}
} // namespace

TEST_F (UnderWindowManagers, TheWindowIsWhereVelkorBelievesAfterEveryMoveAndResize)
{
    // The content's layout at the size Velkor starts with: the tabs keep their place at any width.
    using velkor::test::expected::windowWidth, velkor::test::expected::windowHeight;
    const auto layout = velkor::test::layoutOfContent (windowWidth - 2 * velkor::test::contentLeft,
                                                       windowHeight - velkor::test::contentTop - 1);

    std::vector<std::vector<Measured>> results (std::size (managerRows));
    std::vector<std::chrono::seconds> took (std::size (managerRows));
    std::atomic<size_t> next = 0, finished = 0;
    ManagerDeadlines deadlines;
    std::vector<std::thread> workers;

    for (unsigned i = 0; i < std::clamp (std::thread::hardware_concurrency(), 4u, 6u); ++i)
        workers.emplace_back (
            [&]
            {
                for (size_t index; (index = next++) < std::size (managerRows);)
                {
                    const auto& row = managerRows[index];
                    SCOPED_TRACE (row.name);

                    if (! isChosen (row))
                    {
                        ++finished;
                        continue;
                    }

                    const auto started = std::chrono::steady_clock::now();

                    try
                    {
                        Row run (row, layout);
                        results[index] = run.run ([&] (pid_t manager) { deadlines.started (index, manager); });
                        deadlines.ended (index); // before the row's processes end
                    }
                    catch (const std::exception& failure)
                    {
                        deadlines.ended (index);
                        ADD_FAILURE() << failure.what();
                    }

                    took[index] =
                        std::chrono::duration_cast<std::chrono::seconds> (std::chrono::steady_clock::now() - started);
                    ++finished;
                }
            });

    // A row takes well under a minute (each says how long it took); the whole table keeps within
    // CTest's 300 s for a test.
    constexpr auto rowLimit = std::chrono::seconds (150);
    velkor::test::waitUntil (
        [&]
        {
            for (const auto index : deadlines.endOverdue (rowLimit))
                ADD_FAILURE() << managerRows[index].name << " ran for more than " << rowLimit.count()
                              << " s: its window manager was killed";

            return finished == std::size (managerRows);
        },
        std::chrono::seconds (290));

    for (auto& worker : workers)
        worker.join();

    for (size_t index = 0; index < std::size (managerRows); ++index)
    {
        if (! isChosen (managerRows[index]))
            continue;

        for (const auto& m : results[index])
            std::cout << managerRows[index].name << " | " << nameOf (m.step) << " | " << describe (m) << '\n';

        std::cout << managerRows[index].name << " | the row took " << took[index].count() << " s\n";
    }
}
