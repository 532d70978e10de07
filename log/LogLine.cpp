/*
 * Composes log lines that end in LF, and separately converts LF to the CR LF they are stored with.
 */
#include "LogLine.h"

namespace velkor
{

std::string composeLogLine (std::string_view timestamp, const std::string& message)
{
    const std::string_view body (message.c_str()); // stops at the first NUL

    std::string line;
    line.reserve (timestamp.size() + 2 + body.size() + 1);
    line.append (timestamp).append ("  ").append (body).push_back ('\n');
    return line;
}

std::string withCrLfLineEnds (std::string_view text)
{
    std::string bytes;
    // The one LF of an ordinary line adds one byte, so this spares it a reallocation.
    bytes.reserve (text.size() + 2);

    for (auto c : text)
    {
        if (c == '\n')
            bytes.push_back ('\r');

        bytes.push_back (c);
    }

    return bytes;
}

} // namespace velkor
