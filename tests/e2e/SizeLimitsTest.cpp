// The main window's size limits (128 by 128 to 32768 by 32768) reach the window manager, with the
// place and gravity it asks for, so that a manager that resizes the window itself (its frame's
// borders, a key or Alt+drag resize, a pager's request) keeps it within them.
#include "VelkorOnDisplay.h"

#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <ostream>

namespace
{
using namespace std::chrono_literals;
using velkor::test::ScreenRect;

// WM_NORMAL_HINTS as ICCCM 4.1.2.3 lays it out: flags, four obsolete fields (the place and size),
// the minimum and maximum sizes, ..., and last the window's gravity.
struct NormalHints
{
    long flags = 0;
    long x = 0, y = 0, width = 0, height = 0;
    long minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    long gravity = 0;
};

std::ostream& operator<< (std::ostream& out, const NormalHints& hints)
{
    return out << "flags 0x" << std::hex << hints.flags << std::dec << ", place " << hints.x << "," << hints.y
               << ", size " << hints.width << "x" << hints.height << ", minimum " << hints.minWidth << "x"
               << hints.minHeight << ", maximum " << hints.maxWidth << "x" << hints.maxHeight << ", gravity "
               << hints.gravity;
}

constexpr long limitFlags = PMinSize | PMaxSize;
constexpr long placeFlags = USPosition | USSize;
constexpr int smallest = 128, largest = 32768;

class SizeLimits : public VelkorOnDisplay
{
protected:
    std::optional<NormalHints> normalHints (::Window window) const
    {
        const auto items = probe.items32 (window, "WM_NORMAL_HINTS");

        if (items.size() < 18)
            return std::nullopt;

        return NormalHints { items[0], items[1], items[2], items[3], items[4],
                             items[5], items[6], items[7], items[8], items[17] };
    }

    // All the hints the window has: its limits, its place and its size (as it is now), and
    // StaticGravity (it has no native title bar).
    bool waitForAllHints (::Window window) const
    {
        return waitOn (
            [&]
            {
                const auto hints = normalHints (window);
                const auto bounds = probe.boundsOnScreen (window);
                return hints && hints->x == bounds.x && hints->y == bounds.y && hints->width == bounds.width
                       && hints->height == bounds.height
                       && (hints->flags & (limitFlags | placeFlags | PWinGravity))
                              == (limitFlags | placeFlags | PWinGravity)
                       && hints->minWidth == smallest && hints->minHeight == smallest && hints->maxWidth == largest
                       && hints->maxHeight == largest && hints->gravity == StaticGravity;
            });
    }

    void dragCorner (::Window window, int byX, int byY) const
    {
        const auto bounds = probe.boundsOnScreen (window);
        const auto fromX = bounds.x + bounds.width - 4, fromY = bounds.y + bounds.height - 4;
        probe.drag (fromX, fromY, fromX + byX, fromY + byY);
    }
};

} // namespace

TEST_F (SizeLimits, EveryWriteOfTheWindowsHintsCarriesThemWithItsPlaceAndGravity)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    using velkor::test::expected::windowWidth, velkor::test::expected::windowHeight;
    struct Case
    {
        const char* moment;
        int dragByX = 0, dragByY = 0; // the corner resizer's drag that leads there
        int width, height; // the size the window then has
    };
    const Case cases[] {
        { "after the start", 0, 0, windowWidth, windowHeight },
        { "after Velkor grew itself by its corner", 100, 50, windowWidth + 100, windowHeight + 50 },
        { "after Velkor shrank itself by its corner", -300, -200, windowWidth - 200, windowHeight - 150 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.moment);

        if (c.dragByX != 0 || c.dragByY != 0)
            dragCorner (window, c.dragByX, c.dragByY);

        EXPECT_TRUE (waitOn (
            [&]
            {
                const auto bounds = probe.boundsOnScreen (window);
                return bounds.width == c.width && bounds.height == c.height;
            }))
            << probe.boundsOnScreen (window);
        EXPECT_TRUE (waitForAllHints (window)) << "WM_NORMAL_HINTS: " << normalHints (window).value_or (NormalHints {});
    }
}

// openbox keeps a window within its hints whoever asks it for a size: a pager or `wmctrl -e`, or
// another client moving and resizing it as if it were the window's own request.
TEST_F (SizeLimits, TheWindowManagerKeepsTheWindowWithinThem)
{
    const auto [velkor, window] = startAndWaitUntilShown();
    ASSERT_NE (window, 0u) << velkor.standardError();

    using Ask = void (*) (const velkor::test::XProbe&, ::Window, const ScreenRect&);
    const Ask pager = [] (const auto& probe, auto w, const auto& place)
    { probe.moveAndResizeThroughWindowManager (w, place); };
    const Ask otherClient = [] (const auto& probe, auto w, const auto& place) { probe.moveAndResize (w, place); };

    struct Request
    {
        const char* what;
        Ask ask;
        ScreenRect asked, landing;
    };
    const Request requests[] {
        { "a pager asks for less than the smallest size", pager, { 100, 100, 50, 50 }, { 100, 100, 128, 128 } },
        { "another client asks for less than the smallest size",
          otherClient,
          { 120, 90, 50, 60 },
          { 120, 90, 128, 128 } },
        { "a pager asks for a size within the limits", pager, { 40, 30, 1000, 700 }, { 40, 30, 1000, 700 } },
        { "another client asks for a narrow size within them",
          otherClient,
          { 60, 50, 130, 900 },
          { 60, 50, 130, 900 } },
    };

    for (const auto& request : requests)
    {
        SCOPED_TRACE (request.what);
        const auto before = probe.boundsOnScreen (window);
        request.ask (probe, window, request.asked);
        EXPECT_TRUE (waitOn ([&] { return probe.boundsOnScreen (window) == request.landing; }))
            << "asked for " << request.asked << " from " << before << ", landed at " << probe.boundsOnScreen (window)
            << ", not " << request.landing;
    }
}
