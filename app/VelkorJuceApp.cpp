#include "VelkorJuceApp.h"

#include "CharacterLocale.h"
#include "FrameworkX11Layer.h"
#include "ProductInfo.h"

#if JUCE_LINUX || JUCE_BSD
# include "DisplayConnectionWatch.h"
#endif

#include "Log.h"
#include "MainComponent.h"
#include "QuickScan.h"

#include <iostream>
#include <optional>
#include <string>

VelkorJuceApp::VelkorJuceApp()
{
    useUtf8CharacterLocale();
}

VelkorJuceApp::~VelkorJuceApp() = default;

const juce::String VelkorJuceApp::getApplicationName()
{
    return product::name;
}
const juce::String VelkorJuceApp::getApplicationVersion()
{
    return product::version;
}

bool VelkorJuceApp::moreThanOneInstanceAllowed()
{
#if JUCE_WINDOWS
    return false; // the framework's named mutex, one instance per session; the installer looks for it
#else
    return true; // the framework's lock file is one for the whole machine: anotherInstanceRuns() instead
#endif
}

bool VelkorJuceApp::anotherInstanceRuns()
{
#if JUCE_WINDOWS
    return false; // the framework has decided before initialise
#else
    using State = velkor::AccountInstanceLock::State;
    const auto& lock = instanceLock.emplace (product::name);

    // Without a lock (no private folder, a file system without locks) Velkor starts, as it would
    // have with the framework's.
    if (lock.state() == State::unavailable)
        std::cerr << product::name << ": " << lock.problem() << "; starting without the single-instance check."
                  << std::endl;

    return lock.state() == State::heldElsewhere;
#endif
}

// The start, step by step; each comes where it does for the reason given.
void VelkorJuceApp::initialise (const juce::String&)
{
    // A second Velkor of the account ends here, the way the framework ends a second instance: with no
    // window and only the shutdown line. So it comes before anything is written.
    if (anotherInstanceRuns())
        return quit();

#if JUCE_LINUX || JUCE_BSD
    // The framework's list of the system's faces is read on a thread of its own while the start goes
    // on: the pages' first text waits only for what is left of it, not for all of it.
    juce::Typeface::startListingSystemFonts();
#endif

    // The first log line and the plug-in scan need no display, and come before anything that does,
    // so that a start that can show no window still writes them.
    velkor::logStartup ("--- Khoi dong (GUI) ---");
    velkor::runQuickScan (velkor::defaultPluginFolders());

    // Before the framework's X11 layer first runs: without these libraries it would crash.
    if (const auto unloadable = loadAndKeepXLibraries())
        return endWithoutWindow ("the X library " + *unloadable + " could not be loaded, so no window can be shown.");

    if (const auto whyNot = showMainWindow())
        return endWithoutWindow (*whyNot);

    // Written once the window is shown.
    velkor::logStartup ("Splash da tat - hien vo ung dung (GUI)");

#if VELKOR_ACCESSIBILITY_BUS
    // Looks for the accessibility bus away from the message thread: the start does not wait for it.
    accessibilityBridge = std::make_unique<velkor::atspi::AccessibilityBridge>();
#endif
}

std::optional<std::string> VelkorJuceApp::showMainWindow()
{
#if JUCE_LINUX || JUCE_BSD
    // Xlib would wait for ever on a server that never answers, and the start with it. One that
    // answers within the bound, however slowly, is used.
    const auto display = displayTheLayerOpens().value_or ("");
    DisplayConnectionWatch watch (10, product::name + std::string (": the display ") + display + " does not answer");
#endif

    // The framework's first connection, its only one. No primary display: none could be opened.
    const auto connected = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;

    // The display going away ends the session, and Velkor with it, as a system close request.
    if (connected)
        keepRunningWhenTheDisplayGoes (
            []
            {
                std::cerr << product::name << ": the display went away; ending." << std::endl;
                quit();
            });

#if JUCE_LINUX || JUCE_BSD
    watch.end();

    // Xlib has printed the server's reason.
    if (! connected && ! watch.errorsMeanwhile().empty())
        return "the display " + display + " refused the connection";
#endif

    if (! connected)
        return "no display could be opened; set DISPLAY to the X server to use.";

    mainWindow = std::make_unique<MainWin> ([]() -> std::unique_ptr<juce::Component>
                                            { return std::make_unique<MainComponent>(); });
    mainWindow->setVisible (true);
    windowsSessionEnd = std::make_unique<WindowsSessionEnd> (*mainWindow, [] { logShutdownOnce(); });
    return std::nullopt;
}

void VelkorJuceApp::logShutdownOnce()
{
    if (SessionEndSignals::takeTheShutdownLine())
        writeShutdownLine();
}

void VelkorJuceApp::writeShutdownLine()
{
    velkor::logShutdown ("shutdown: dong cua so chinh (GUI)");
}

void VelkorJuceApp::shutdown()
{
    SessionEndSignals::shutdownBegins (getApplicationReturnValue());
    logShutdownOnce();

    // The window goes first: nothing after it may keep it on screen.
    windowsSessionEnd = nullptr;
    mainWindow = nullptr;
#if VELKOR_ACCESSIBILITY_BUS
    accessibilityBridge = nullptr;
#endif
}

void VelkorJuceApp::endWithoutWindow (const std::string& reason)
{
    std::cerr << product::name << ": " << reason << std::endl;
    setApplicationReturnValue (1);
    quit();
}

void VelkorJuceApp::systemRequestedQuit()
{
    quit();
}
