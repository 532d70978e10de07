/*
 * Reads files as raw bytes and turns them into forms that tests can compare: log messages, counts
 * and folder snapshots. Format errors in a log are recorded as non-fatal test failures, so the
 * caller still receives the well-formed messages.
 */
#include "LogFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace velkor::test
{

std::string readBytes (const std::filesystem::path& file)
{
    // Binary mode keeps CR LF intact on every platform; readLogMessages depends on seeing it.
    std::ifstream stream (file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

size_t occurrences (const std::string& text, const std::string& part)
{
    size_t count = 0;

    // Continuing after the whole match finds "aa" twice in "aaaa", not three times. The part must
    // not be empty, since its size is what moves the search on.
    for (auto at = text.find (part); at != std::string::npos; at = text.find (part, at + part.size()))
        ++count;

    return count;
}

bool isTimestamp (const std::string& text)
{
    // Checks the layout only, not the calendar: 31 Feb passes. It is static so that the expression
    // is compiled once.
    static const std::regex layout ("(0[1-9]|[12][0-9]|3[01]) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                    "[0-9]{4} (0[1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9](AM|PM)");
    return std::regex_match (text, layout);
}

std::vector<std::string> readLogMessages (const std::filesystem::path& file)
{
    const auto bytes = readBytes (file);
    std::vector<std::string> messages;
    int malformed = 0;

    for (size_t start = 0; start < bytes.size();)
    {
        const auto end = bytes.find ("\r\n", start);

        if (end == std::string::npos)
        {
            ADD_FAILURE() << file << ": the last line has no CR LF: " << bytes.substr (start);
            break;
        }

        const auto line = bytes.substr (start, end - start);

        // 22 characters of timestamp and two spaces make 24, so a line of exactly 24 is valid and
        // holds an empty message.
        if (line.size() < 24 || ! isTimestamp (line.substr (0, 22)) || line.compare (22, 2, "  ") != 0)
        {
            // A few are enough to show the fault; a torn burst would otherwise print thousands.
            if (++malformed <= 5)
                ADD_FAILURE() << file << ": malformed line: " << line.substr (0, 200);
        }
        else
            messages.push_back (line.substr (24));

        start = end + 2;
    }

    if (malformed > 5)
        ADD_FAILURE() << file << ": " << malformed << " malformed lines in all";

    return messages;
}

std::map<std::string, std::string> snapshotTree (const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> snapshot;
    std::error_code ignored;

    // With the error code passed in, a folder that cannot be opened gives an empty snapshot
    // instead of an exception.
    for (auto it = fs::recursive_directory_iterator (folder, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment (ignored))
    {
        const auto key = fs::relative (it->path(), folder).string();
        // Looks at the link itself, so a link to a folder is recorded by its target and not as a
        // folder.
        const auto status = it->symlink_status (ignored);
        // The mode is written in decimal: permissions 0755 appear as "493".
        const auto mode = std::to_string (static_cast<int> (status.permissions()));

        if (status.type() == fs::file_type::directory)
            snapshot[key] = "folder " + mode;
        else if (status.type() == fs::file_type::symlink)
            snapshot[key] = "link " + fs::read_symlink (it->path(), ignored).string();
        else
            snapshot[key] = "file " + mode + " " + readBytes (it->path());
    }

    return snapshot;
}

} // namespace velkor::test
