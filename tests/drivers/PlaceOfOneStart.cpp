// Starts Velkor once on an X server of its own with openbox, as the end-to-end tests do, and prints
// where its window is when the second startup line has been written and again a second later:
//   second-line X Y WIDTH HEIGHT
//   a-second-later X Y WIDTH HEIGHT
// then closes it. Any framework report it printed follows as "report: LINE". Many of these at once
// are a busy desktop starting programs; exit status 1 when the window or its line never came.
#include "VelkorProcess.h"
#include "WaitUntil.h"
#include "XProbe.h"
#include "XvfbSession.h"

#include "support/FrameworkReports.h"
#include "support/LogFiles.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace
{
size_t lineCount (const std::filesystem::path& file)
{
    const auto bytes = velkor::test::readBytes (file);
    return static_cast<size_t> (std::count (bytes.begin(), bytes.end(), '\n'));
}

void print (const char* when, const velkor::test::ScreenRect& r)
{
    std::cout << when << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << '\n';
}
} // namespace

int main()
{
    using namespace std::chrono_literals;

    velkor::test::XvfbSession session;
    velkor::test::XProbe probe { session.connection() };
    velkor::test::TempFolder scratch;
    const auto home = scratch.path() / "home";
    std::filesystem::create_directory (home);

    velkor::test::VelkorProcess velkor (session, home, scratch.path() / "stderr", {});
    const auto window = velkor.waitForWindow();
    const auto startupLog = home / ".config" / "Velkor" / "startup.log";

    if (window == 0 || ! velkor::test::waitUntil ([&] { return lineCount (startupLog) >= 2; }, 20s))
    {
        std::cerr << "no window, or no second startup line:\n" << velkor.standardError();
        return 1;
    }

    print ("second-line", probe.boundsOnScreen (window));
    std::this_thread::sleep_for (1s);
    print ("a-second-later", probe.boundsOnScreen (window));

    probe.requestClose (window);
    velkor.process().waitForExit (20s);

    for (const auto& report : velkor::test::unexpectedFrameworkReports (velkor.standardError()))
        std::cout << "report: " << report << '\n';

    return 0;
}
