#pragma once

#include "XConnection.h"

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace velkor::test
{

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

    explicit XvfbSession (WindowManager = WindowManager::openbox);
    ~XvfbSession();

    XvfbSession (const XvfbSession&) = delete;
    XvfbSession& operator= (const XvfbSession&) = delete;

    // Starts openbox, for a session made without one, and waits until it manages the screen.
    void startWindowManager();

    // Ends the X server under its clients, as the end of an X session does; the test's own
    // connection is closed first, and every probe made with it fails from then on.
    void endServer();

    const std::string& displayName() const noexcept { return name; }

    // The test's own connection, for probes, which keep it as long as they live.
    std::shared_ptr<const XConnection> connection() const noexcept { return display; }

    static constexpr int screenWidth = 1280;
    static constexpr int screenHeight = 1024;

private:
    // What the server and the window manager run with: no more of the test's environment than needed.
    Environment childEnvironment() const;

    TempFolder home;
    std::string name;
    std::unique_ptr<ChildProcess> server, windowManager;
    std::shared_ptr<XConnection> display;
};

} // namespace velkor::test
