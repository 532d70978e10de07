#pragma once

#include <optional>
#include <string>

// What Velkor does ahead of the framework's X11 layer, because of how that layer works inside.
//
// These follow JUCE 7.0.5 (juce_gui_basics/native/x11). FrameworkX11Layer.cpp stops the build on
// any other framework version until each has been compared with that version's layer:
// - loadAndKeepXLibraries() loads the libraries the layer loads at run time, by the names it uses
//   (X11Symbols in juce_linux_X11_Symbols.h). If the layer comes to need another library, a machine
//   without it gets a crash instead of Velkor's message (the package's bare-root check starts
//   Velkor without libXext).
// - WindowManagerAtoms creates the atoms the layer looks up but never creates
//   (XWindowSystemUtilities::Atoms in juce_linux_XWindowSystem.cpp). If that list grows, a window
//   manager that starts after Velkor misses what the new atoms carry (the LateWindowManager tests).
// - displayTheLayerOpens() names the display as the layer does, to be asked whether it answers
//   before the layer's connection waits on it (DisplayAnswers).
// - keepRunningWhenTheDisplayGoes() sets an exit handler on the layer's connection (libX11 1.7
//   and later), after the layer's own I/O error handler has stopped the message loop.
// Elsewhere than on X11 none of them does anything.

// The display the layer connects to: DISPLAY, or ":0.0" when that is unset or empty
// (XWindowSystem::initialiseXDisplay). Nothing elsewhere than on X11.
std::optional<std::string> displayTheLayerOpens();

// Loads libX11 and libXext, without which the layer crashes while building a window, and keeps them
// loaded for the rest of the run: the layer opens them again moments later, and unloading them in
// between would have the system map and relocate them twice. Returns the file name of the first one
// that could not be loaded; nothing when both are loaded.
std::optional<std::string> loadAndKeepXLibraries();

// When the X server goes away under Velkor (the end of an X session, Xwayland ending), Xlib ends the
// program with status 1 as soon as the connection's I/O error handler returns, before the message
// loop could end. This has Xlib call onDisplayGone instead and go on: the layer's handler has stopped
// the loop by then, and with the connection marked broken Xlib sends nothing more over it, so the
// program ends as after any system close request. Called once the layer holds its connection; with
// an older libX11 (no exit handler) nothing changes.
void keepRunningWhenTheDisplayGoes (void (*onDisplayGone)());

// Creates the atoms of the window-manager protocols on the X server, for as long as it lives.
//
// The layer only looks up the atoms of the window-manager protocols (WM_DELETE_WINDOW,
// _MOTIF_WM_HINTS and the like). On a server where no window manager has run yet they do not exist,
// and a window manager that starts later finds a window without close protocol or decoration hints,
// and ends the program's connection when asked to close it. Made before the framework's first
// connection (asserted in checked builds: the framework's Desktop makes that connection, and so does
// anything that measures text, through the default look-and-feel), this creates them, so the order in
// which Velkor and a window manager start does not matter. It keeps a connection of its own until it
// goes out of scope, which must be once the framework holds its connection and its window: an X
// server left with no client may reset and forget the atoms. No display is not an error here.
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
