/*
 * Walks a list of plug-in folders and logs a line for each. The overloads without a scanner path
 * pass scannerExecutablePath to those that do the work.
 */
#include "QuickScan.h"

#include "ScannerLocation.h"
#include "ScannerPresence.h"

#include "Log.h"

namespace velkor
{

FolderList defaultPluginFolders()
{
    return { "C:\\Program Files\\Common Files\\VST3", "C:\\Program Files\\Common Files\\VST2" };
}

void runQuickScan (const FolderList& folders)
{
    runQuickScan (folders, scannerExecutablePath);
}

void runIsolatedScan (const std::string& folder)
{
    runIsolatedScan (folder, scannerExecutablePath);
}

void runQuickScan (const FolderList& folders, const PathString& scannerPath)
{
    logStability ("QUET NHANH (stub)");

    // An empty list leaves only the start line in the log; a folder listed twice is logged twice.
    for (const auto& folder : folders)
        runIsolatedScan (folder, scannerPath);
}

void runIsolatedScan (const std::string& folder, const PathString& scannerPath)
{
    // Logged before the presence check, so a missing scanner adds its line after the folder's.
    logStability ("[ISOLATED SCAN] Start worker (stub): " + folder);

    // Presence only: the scanner is never opened or started.
    if (! pathExists (scannerPath))
        logStability ("[ISOLATED SCAN] KHONG thay Velkor-Scanner (stub)");
}

} // namespace velkor
