// How long a key takes to act: from Return going down on a page button (a button acts as Return goes
// down, and as Space comes up) to the button's line in the startup log, with no accessibility bus and with screen
// readers polling Velkor as they do on every change (two clients asking every object for its state,
// children, extents and properties, one walking the tree). Each press waits for the one before to
// act; nothing else is sent to the program, so a key left in the X library's queue shows as lost.
//   velkor_input_latency [PRESSES]      (50 by default)
// Velkor is the one built here, or the one VELKOR_APP_UNDER_TEST names.
#include "AccessibilityDesktop.h"
#include "VelkorProcess.h"
#include "XProbe.h"
#include "XvfbSession.h"
#include "WaitUntil.h"

#include "support/LogFiles.h"
#include "support/TempFolder.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Figures
{
    std::vector<double> milliseconds;
    int lost = 0;
};

std::optional<Figures> measure (int presses, bool withReaders)
{
    velkor::test::TempFolder scratch;
    const auto home = scratch.path() / "home";
    std::filesystem::create_directory (home);
    velkor::test::XvfbSession session;
    velkor::test::XProbe probe (session.connection());

    std::unique_ptr<velkor::test::AccessibilityDesktop> desktop;
    velkor::test::VelkorProcess::Options options;

    if (withReaders)
    {
        desktop = std::make_unique<velkor::test::AccessibilityDesktop> (scratch.path() / "desktop", session, home);

        if (! desktop->isReady())
            return std::nullopt;

        options.extraEnvironment = desktop->programEnvironment();
    }

    velkor::test::VelkorProcess velkor (session, home, scratch.path() / "stderr", options);
    const auto log = home / ".config" / "Velkor" / "startup.log";
    const auto lines = [&] { return velkor::test::readLogMessages (log).size(); };
    const auto window = velkor.waitForWindow();

    if (window == 0
        || ! velkor::test::waitUntil ([&] { return lines() >= 2 && probe.holdsKeyboardFocus (window); }, 10s))
        return std::nullopt;

    std::vector<std::unique_ptr<velkor::test::AccessibilityDesktop::Watch>> readers;

    if (withReaders)
    {
        const auto registered = desktop->readerFindsVelkor (10s);

        if (! registered)
            return std::nullopt;

        readers.push_back (desktop->startClient ({ "flood", "600", "2" }));
        readers.push_back (desktop->startClient ({ "walks", "600" }));

        if (readers[0] == nullptr || readers[1] == nullptr)
            return std::nullopt;
    }

    probe.pressChord ({ XK_Shift_L, XK_Tab }); // from the window: the last page button
    Figures figures;
    auto before = lines();

    auto* display = session.connection()->get();
    const auto returnKey = XKeysymToKeycode (display, XK_Return);

    for (int i = 0; i < presses; ++i)
    {
        XTestFakeKeyEvent (display, returnKey, True, CurrentTime);
        XFlush (display);
        const auto pressed = Clock::now();

        if (velkor::test::waitUntil ([&] { return lines() > before; }, 5s))
            figures.milliseconds.push_back (std::chrono::duration<double, std::milli> (Clock::now() - pressed).count());
        else
            ++figures.lost;

        XTestFakeKeyEvent (display, returnKey, False, CurrentTime);
        XFlush (display);
        std::this_thread::sleep_for (30ms);
        before = lines();
    }

    probe.requestClose (window);
    velkor.process().waitForExit (10s);
    return figures;
}

void report (const char* setting, const std::optional<Figures>& figures, int presses)
{
    if (! figures)
    {
        std::printf ("%-26s  could not be set up\n", setting);
        return;
    }

    auto ms = figures->milliseconds;
    std::sort (ms.begin(), ms.end());

    if (ms.empty())
        std::printf ("%-26s  every one of %d presses lost\n", setting, presses);
    else
        std::printf ("%-26s  median %7.1f ms  worst %7.1f ms  lost %d of %d\n", setting, ms[ms.size() / 2], ms.back(),
                     figures->lost, presses);
}
} // namespace

int main (int argc, char** argv)
{
    const auto presses = argc > 1 ? std::max (1, std::atoi (argv[1])) : 50;
    std::printf ("Return to its line, %d presses each (a lost press waited 5 s for nothing)\n", presses);
    report ("no accessibility bus", measure (presses, false), presses);
    report ("screen readers polling", measure (presses, true), presses);
    return 0;
}
