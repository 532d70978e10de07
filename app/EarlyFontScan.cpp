#include "EarlyFontScan.h"

#include <juce_graphics/juce_graphics.h>

#include <system_error>

#if defined (__GLIBC__)
 #include <malloc.h>
#endif

#if JUCE_LINUX || JUCE_BSD
namespace
{
    void scanFonts()
    {
        juce::Font::findAllTypefaceNames();

       #if defined (__GLIBC__)
        // Reading the font files leaves freed pages between the ones the main thread has filled
        // meanwhile; give them back rather than carry them all run (about 150 KiB).
        ::malloc_trim (0);
       #endif
    }
}
#endif

EarlyFontScan::EarlyFontScan()
{
   #if JUCE_LINUX || JUCE_BSD
   #if defined (__GLIBC__)
    // The C library would give the thread an allocation arena of its own, which keeps the pages that
    // reading the font files used and freed (about 200 KiB for the rest of the run). One arena for
    // the whole program lets the main thread use them again; Velkor's threads allocate little.
    ::mallopt (M_ARENA_MAX, 1);
   #endif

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
