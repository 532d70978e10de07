#pragma once

#include <string>

// Readies the windowing system before the framework first connects to it.
//
// On X11 the framework loads its X libraries at run time and only looks up, never creates, the atoms
// of the window-manager protocols (WM_DELETE_WINDOW, _MOTIF_WM_HINTS and the like). On a server where
// no window manager has run yet they do not exist, and a window manager that starts later finds a
// window without close protocol or decoration hints, and ends the program's connection when asked to
// close it. This creates them, so the order in which Velkor and a window manager start does not matter.
// Elsewhere it does nothing.
class WindowSystemPreparation final
{
public:
    WindowSystemPreparation();
    ~WindowSystemPreparation();

    WindowSystemPreparation (const WindowSystemPreparation&) = delete;
    WindowSystemPreparation& operator= (const WindowSystemPreparation&) = delete;

    // The file name of a library the windowing system needs that could not be loaded, or empty.
    const std::string& missingLibrary() const noexcept { return missing; }

    // Ends the connection this made. Call it once the framework holds its own: an X server left with
    // no client may reset, and forget the atoms.
    void release();

private:
    std::string missing;
    void* libraryHandle = nullptr;
    void* connection = nullptr;
};
