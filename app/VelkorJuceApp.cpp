#include "VelkorJuceApp.h"

#include "CharacterLocale.h"
#include "EarlyFontScan.h"
#include "ProductInfo.h"
#include "WindowManagerAtoms.h"
#include "XLibraries.h"

#include "Log.h"
#include "QuickScan.h"

#include <iostream>

VelkorJuceApp::VelkorJuceApp()
{
    useUtf8CharacterLocale();
}

VelkorJuceApp::~VelkorJuceApp() = default;

const juce::String VelkorJuceApp::getApplicationName()    { return product::name; }
const juce::String VelkorJuceApp::getApplicationVersion() { return product::version; }

bool VelkorJuceApp::moreThanOneInstanceAllowed()
{
   #if JUCE_WINDOWS
    return false; // the framework's named mutex, one instance per session; the installer looks for it
   #else
    return true;  // the framework's lock file is one for the whole machine: anotherInstanceRuns() instead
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
        std::cerr << product::name << ": " << lock.problem() << "; starting without the single-instance check." << std::endl;

    return lock.state() == State::heldElsewhere;
   #endif
}

void VelkorJuceApp::initialise (const juce::String&)
{
    // Ends the start the way the framework ends a second instance: no window, only the shutdown line.
    if (anotherInstanceRuns())
        return quit();

    // Runs beside everything below until the main window builds its pages.
    EarlyFontScan fontScan;

    velkor::logStartup ("--- Khoi dong (GUI) ---");
    velkor::runQuickScan (velkor::defaultPluginFolders());

    // Without a display the framework would crash building the window: say why, and end the run.
    if (const auto library = missingXLibrary(); ! library.empty())
        return endWithoutWindow ("the X library " + library + " could not be loaded, so no window can be shown.");

    {
        // From before the framework's first connection to the X server until its window is shown.
        const WindowManagerAtoms windowManagerAtoms;

        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            return endWithoutWindow ("no display could be opened; set DISPLAY to the X server to use.");

        mainWindow = std::make_unique<MainWin> (fontScan);
        mainWindow->setVisible (true);
    }

    velkor::logStartup ("Splash da tat - hien vo ung dung (GUI)");
}

void VelkorJuceApp::shutdown()
{
    velkor::logShutdown ("shutdown: dong cua so chinh (GUI)");
    mainWindow = nullptr;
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
