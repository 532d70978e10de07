#pragma once

#include "PathString.h"

#include <string>

namespace velkor
{

// Each call appends one timestamped line to its file in the log folder and returns;
// nothing stays open between calls and no failure is ever reported.
void logStartup (const std::string& message);
void logStability (const std::string& message);
void logShutdown (const std::string& message);

// The writer behind the three entry points: folder, open for appending, timestamp, one line, close.
void appendLogLine (const PathString& fileName, const std::string& message);

// The per-user application-data folder followed by "Velkor", computed afresh on each call; without
// one, the folder "Velkor" at the root (of the current drive, on Windows).
PathString getLogFolder();

} // namespace velkor
