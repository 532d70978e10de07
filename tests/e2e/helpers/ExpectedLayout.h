#pragma once

#include <array>

namespace velkor::test
{

struct LocalRect
{
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the window's content puts its tab buttons and page controls, relative to the content's
// top-left corner, as the program's own components lay themselves out at that size with this
// machine's fonts. Tests click there rather than at fixed pixels that a font would move.
struct ContentLayout
{
    std::array<LocalRect, 5> tabButtons;
    std::array<LocalRect, 3> pageButtons;
    LocalRect description;
};

ContentLayout layoutOfContent (int width, int height);

// The framework's window frame: a 1-pixel border and a 26-pixel title bar, so the content's offset.
inline constexpr int windowBorder = 1, titleBarHeight = 26;
inline constexpr int contentLeft = windowBorder, contentTop = windowBorder + titleBarHeight;

} // namespace velkor::test
