#pragma once

#include "XConnection.h"

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace velkor::test
{

// The size of a private X server's one screen: 1280x1024 unless a test asks for another.
struct XvfbScreenSize
{
    int width = 1280, height = 1024;
};

// A private X server (and, by default, a window manager) for one test, with a connection of the
// test's own for looking at windows and sending input.
class XvfbSession final
{
public:
    enum class WindowManager
    {
        none,
        openbox
    };

    using ScreenSize = XvfbScreenSize;
    static constexpr int screenWidth = ScreenSize {}.width;
    static constexpr int screenHeight = ScreenSize {}.height;

    explicit XvfbSession (WindowManager = WindowManager::openbox, ScreenSize = {});
    ~XvfbSession();

    XvfbSession (const XvfbSession&) = delete;
    XvfbSession& operator= (const XvfbSession&) = delete;

    // Starts openbox, for a session made without one, and waits until it manages the screen.
    void startWindowManager();

    // Starts another window manager, for a session made without one, with this command line and
    // environment (DISPLAY added), and waits until it manages the screen: it redirects the root
    // window's children, as only a window manager does, and where it announces itself (EWMH's
    // _NET_SUPPORTING_WM_CHECK), it has.
    void startWindowManager (const std::vector<std::string>& command, Environment environment, bool announces);

    // Ends the X server under its clients, as the end of an X session does; the test's own
    // connection is closed first, and every probe made with it fails from then on.
    void endServer();

    const std::string& displayName() const noexcept { return name; }

    // The window manager's process (its group's leader), 0 while there is none.
    pid_t windowManagerProcess() const noexcept { return windowManager != nullptr ? windowManager->pid() : 0; }

    // The test's own connection, for probes, which keep it as long as they live.
    std::shared_ptr<const XConnection> connection() const noexcept { return display; }

private:
    // What the server and the window manager run with: no more of the test's environment than needed.
    Environment childEnvironment() const;

    ScreenSize size;
    TempFolder home;
    std::string name;
    std::unique_ptr<ChildProcess> server, windowManager;
    std::shared_ptr<XConnection> display;
};

} // namespace velkor::test
