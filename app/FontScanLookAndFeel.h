#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <future>
#include <thread>

// The framework's standard look-and-feel, which starts the framework's one-time scan of the system's
// font files on a thread of its own when it is made, and whose typeface lookup waits until that scan
// has finished.
//
// On Linux the framework opens every font file the first time text is measured or drawn, which is
// most of a start-up's own work; started early, the scan runs while the main thread logs, scans the
// plug-in folders and connects to the X server. The framework's font list may be built by one
// thread at a time. Every typeface the framework makes for a font it asks of the default
// look-and-feel, so with this one installed as the default nothing measures or draws text before
// the scan is done: it waits. Install it as soon as the framework's Desktop exists (installing
// makes it); text measured before that would make the Desktop early, which WindowManagerAtoms
// asserts against. Where no thread can be started the main thread scans when it first needs fonts.
// Elsewhere than on Linux and the BSDs, where the system's own font service answers, it scans
// nothing.
class FontScanLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    FontScanLookAndFeel();
    // Waits for the scan. Once it is gone, the framework's Desktop goes back to its own default.
    ~FontScanLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

private:
    void waitForScan() const;

    std::shared_future<void> scanned;
    std::thread scan;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontScanLookAndFeel)
};
