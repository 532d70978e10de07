#include "EarlyFontScan.h"

#include <juce_graphics/juce_graphics.h>

#include <system_error>

#if defined (__GLIBC__)
 #include <malloc.h>
#endif

namespace
{
    void scanFonts()
    {
        juce::Font::findAllTypefaceNames();

       #if defined (__GLIBC__)
        // The C library gave this thread an allocation arena of its own, which keeps the pages that
        // reading the font files used and freed; hand them back rather than carry them all run.
        ::malloc_trim (0);
       #endif
    }
}

EarlyFontScan::EarlyFontScan()
{
   #if JUCE_LINUX || JUCE_BSD
    try
    {
        scan = std::thread (scanFonts);
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the framework scans on the main thread when it first needs a font.
    }
   #endif
}

EarlyFontScan::~EarlyFontScan()
{
    finish();
}

void EarlyFontScan::finish()
{
    if (scan.joinable())
        scan.join();
}
