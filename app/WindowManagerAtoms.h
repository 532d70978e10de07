#pragma once

// Creates the atoms of the window-manager protocols on the X server, for as long as it lives.
//
// The framework only looks up, never creates, the atoms of the window-manager protocols
// (WM_DELETE_WINDOW, _MOTIF_WM_HINTS and the like). On a server where no window manager has run yet
// they do not exist, and a window manager that starts later finds a window without close protocol or
// decoration hints, and ends the program's connection when asked to close it. Made before the
// framework's first connection, this creates them, so the order in which Velkor and a window manager
// start does not matter. It keeps its own connection until it goes out of scope, which should be
// once the framework holds its connection and its window: an X server left with no client may reset
// and forget the atoms. No display is not an error here. Elsewhere than on X11 it does nothing.
class WindowManagerAtoms final
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    void* library = nullptr;
    void* connection = nullptr;
};
