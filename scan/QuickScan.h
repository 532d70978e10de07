#pragma once

#include "PathString.h"

#include <string>
#include <vector>

namespace velkor
{

using FolderList = std::vector<std::string>;

// The two fixed plug-in folders, VST3 first; built afresh for every scan.
FolderList defaultPluginFolders();

// Logs the scan's start, then runs the isolated scan step for each folder in list order.
void runQuickScan (const FolderList& folders);

// Logs the folder and, when the scanner executable is missing, that it is missing.
void runIsolatedScan (const std::string& folder);

// The same two operations against another scanner location, for exercising both outcomes.
void runQuickScan (const FolderList& folders, const PathString& scannerPath);
void runIsolatedScan (const std::string& folder, const PathString& scannerPath);

} // namespace velkor
