#pragma once

#include <cstddef>

// What each writer of a concurrent burst appends: its own letter, so that a line tells whose it
// is, repeated to a length that varies from 1 to 4,000 and follows a sequence the reader can check.
inline char burstLetter (int writer)
{
    return static_cast<char> ('A' + writer);
}

inline std::size_t burstLineLength (int writer, int index)
{
    return 1 + static_cast<std::size_t> ((index * 7919 + writer * 131) % 4000);
}
