#pragma once

#include <X11/Xlib.h>

#include <stdexcept>
#include <utility>

namespace velkor::test
{

// A test's own connection to an X server, shared by whatever reads windows through it (the probes).
// Closed once its server is ended: a probe used after that fails the test, saying so, instead of
// reading a connection that Xlib has freed.
class XConnection final
{
public:
    explicit XConnection (::Display* opened) noexcept
        : display (opened)
    {
    }

    ~XConnection() { close(); }

    XConnection (const XConnection&) = delete;
    XConnection& operator= (const XConnection&) = delete;

    ::Display* get() const
    {
        if (display == nullptr)
            throw std::logic_error ("this X connection was closed when its server ended");

        return display;
    }

    bool isOpen() const noexcept { return display != nullptr; }

    void close() noexcept
    {
        if (display != nullptr)
            XCloseDisplay (std::exchange (display, nullptr));
    }

private:
    ::Display* display;
};

} // namespace velkor::test
