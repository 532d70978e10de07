#pragma once

#include <string>
#include <vector>

// What the tests expect of the program, in one place: what it calls itself (from
// expected.sh) and the log lines it writes.
namespace velkor::test::expected
{

inline const std::string name = VELKOR_EXPECTED_NAME;
inline const std::string version = VELKOR_EXPECTED_VERSION;
inline const std::string company = VELKOR_EXPECTED_COMPANY;

// The main window's title, in UTF-8; the em dash is escaped so that it survives any source encoding.
inline const std::string windowTitle = name + " " + version + " \xe2\x80\x94 " + company;

using Lines = std::vector<std::string>;

inline const std::string startLine = "--- Khoi dong (GUI) ---";
inline const Lines startupLines { startLine, "Splash da tat - hien vo ung dung (GUI)" };
inline const Lines shutdownLines { "shutdown: dong cua so chinh (GUI)" };
inline const std::string scanStartLine = "QUET NHANH (stub)";
inline const std::string workerLinePrefix = "[ISOLATED SCAN] Start worker (stub): ";
inline const std::string scannerMissingLine = "[ISOLATED SCAN] KHONG thay Velkor-Scanner (stub)";
inline const std::string videoSiteLine = "YouTube launch (stub): https://www.youtube.com/";
inline const std::string userClickLine = "Nguoi dung bam nut tren GUI (stub)";

// A quick scan over the two default folders with the scanner missing.
inline const Lines defaultScanLines { scanStartLine,
                                      workerLinePrefix + "C:\\Program Files\\Common Files\\VST3", scannerMissingLine,
                                      workerLinePrefix + "C:\\Program Files\\Common Files\\VST2", scannerMissingLine };

// The stability log after this many quick scans in a row.
inline Lines scansInARow (int count)
{
    Lines lines;

    for (int i = 0; i < count; ++i)
        lines.insert (lines.end(), defaultScanLines.begin(), defaultScanLines.end());

    return lines;
}

} // namespace velkor::test::expected
