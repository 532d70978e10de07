#include "FontScanLookAndFeel.h"

#include <system_error>

FontScanLookAndFeel::FontScanLookAndFeel()
{
   #if JUCE_LINUX || JUCE_BSD
    std::promise<void> done;
    scanned = done.get_future().share();

    try
    {
        scan = std::thread ([done = std::move (done)]() mutable
        {
            juce::Font::findAllTypefaceNames();
            done.set_value();
        });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: nothing to wait for, the framework scans on the main thread when it
        // first needs a font.
        scanned = {};
    }
   #endif
}

FontScanLookAndFeel::~FontScanLookAndFeel()
{
    if (scan.joinable())
        scan.join();
}

juce::Typeface::Ptr FontScanLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    waitForScan();
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

void FontScanLookAndFeel::waitForScan() const
{
    if (scanned.valid())
        scanned.wait();
}
