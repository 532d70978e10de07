#pragma once

#include "MainWin.h"
#include "SessionEndSignals.h"
#include "WindowsSessionEnd.h"

#if ! JUCE_WINDOWS
# include "AccountInstanceLock.h"
#endif

#if VELKOR_ACCESSIBILITY_BUS
# include "AccessibilityBridge.h"
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>

class VelkorJuceApp final : public juce::JUCEApplication
{
public:
    VelkorJuceApp();
    ~VelkorJuceApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    // True when another Velkor of this account runs, and this start should end as a second instance.
    bool anotherInstanceRuns();

    // Connects to the X server, builds the main window and shows it: nothing once it is shown,
    // otherwise why not.
    std::optional<std::string> showMainWindow();

    // The shutdown line, once however many ways the end comes.
    static void logShutdownOnce();
    static void writeShutdownLine();

    // Prints why no window can be shown, and ends the run with 1 (the shutdown line is still written).
    void endWithoutWindow (const std::string& reason);

    // SIGTERM, SIGHUP and SIGINT end Velkor as the window's close button does, from the very start.
    SessionEndSignals sessionEndSignals { [this] { systemRequestedQuit(); }, writeShutdownLine };

#if ! JUCE_WINDOWS
    std::optional<velkor::AccountInstanceLock> instanceLock;
#endif
    std::unique_ptr<MainWin> mainWindow;

    // Windows may end the process right after WM_ENDSESSION: the line is written then.
    std::unique_ptr<WindowsSessionEnd> windowsSessionEnd;

#if VELKOR_ACCESSIBILITY_BUS
    // Screen readers on Linux: made once the window shows, gone before it.
    std::unique_ptr<velkor::atspi::AccessibilityBridge> accessibilityBridge;
#endif

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelkorJuceApp)
};
