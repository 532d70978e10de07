#pragma once

#include "ExpectedFacts.h"

#include <string>
#include <vector>

// What the tests expect of the program, in one place: what it calls itself and the log lines it
// writes (ExpectedFacts.h, from expected.sh), and what follows from them.
namespace velkor::test::expected
{

// The main window's title, in UTF-8; the em dash is escaped so that it survives any source encoding.
inline const std::string windowTitle = name + " " + version + " \xe2\x80\x94 " + company;

// The main window's size when it opens, centred on the screen.
inline constexpr int windowWidth = 960;
inline constexpr int windowHeight = 640;

using Lines = std::vector<std::string>;

inline const Lines startupLines { startLine, splashLine };
inline const Lines shutdownLines { shutdownLine };

// A quick scan over the two default folders with the scanner missing.
inline const Lines defaultScanLines { scanStartLine, workerLinePrefix + "C:\\Program Files\\Common Files\\VST3",
                                      scannerMissingLine, workerLinePrefix + "C:\\Program Files\\Common Files\\VST2",
                                      scannerMissingLine };

// The stability log after this many quick scans in a row.
inline Lines scansInARow (int count)
{
    Lines lines;

    for (int i = 0; i < count; ++i)
        lines.insert (lines.end(), defaultScanLines.begin(), defaultScanLines.end());

    return lines;
}

} // namespace velkor::test::expected
