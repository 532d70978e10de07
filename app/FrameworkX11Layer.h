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
// - displayTheLayerOpens() names the display as the layer does, for Velkor's messages about it.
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
