#pragma once

#include <thread>

// Starts the framework's one-time scan of the system's font files on a thread of its own.
//
// On Linux the framework opens every font file the first time text is measured or drawn, which is
// most of a start-up's own work. Started early, the scan runs while the main thread writes the first
// log lines, connects to the X server and waits for the theme setting. The framework's font list may
// be built by one thread at a time: call finish() before anything on the main thread measures or
// draws text. It finishes at the latest when it goes out of scope. Where no thread can be started,
// the main thread scans when it first needs fonts, as it would have without this. Elsewhere than on
// Linux and the BSDs, where the system's own font service answers, it does nothing.
class EarlyFontScan final
{
public:
    EarlyFontScan();
    ~EarlyFontScan();

    EarlyFontScan (const EarlyFontScan&) = delete;
    EarlyFontScan& operator= (const EarlyFontScan&) = delete;

    // Waits until the scan is done (at once when there is none).
    void finish();

private:
    std::thread scan;
};
