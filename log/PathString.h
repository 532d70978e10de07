#pragma once

#include <string>

namespace velkor
{

// Paths handed to the file system: UTF-16 on Windows, native byte strings (UTF-8) elsewhere.
#ifdef _WIN32
using PathChar = wchar_t;
# define VELKOR_PATH_TEXT_(text) L##text
inline constexpr PathChar pathSeparator = L'\\';
#else
using PathChar = char;
# define VELKOR_PATH_TEXT_(text) text
inline constexpr PathChar pathSeparator = '/';
#endif

// Expands its argument first, so that a macro naming a string literal can be widened too.
#define VELKOR_PATH_TEXT(text) VELKOR_PATH_TEXT_ (text)

using PathString = std::basic_string<PathChar>;

} // namespace velkor
