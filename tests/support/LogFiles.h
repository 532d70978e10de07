#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velkor::test
{

// The whole content of a file, or an empty string when it cannot be read.
std::string readBytes (const std::filesystem::path& file);

// How often part occurs in text, one occurrence not overlapping the next: a message in what a
// program printed.
size_t occurrences (const std::string& text, const std::string& part);

// The messages of a log file, in order. Fails the current test for any line that is not
// "<22-character timestamp>  <message>" ended by CR LF.
std::vector<std::string> readLogMessages (const std::filesystem::path& file);

// True when text has the timestamp layout "03 Jul 2026 02:05:09PM".
bool isTimestamp (const std::string& text);

// Every file and link below a folder with its bytes, and every folder with its permission bits:
// two snapshots are equal when nothing below the folder changed.
std::map<std::string, std::string> snapshotTree (const std::filesystem::path& folder);

} // namespace velkor::test
