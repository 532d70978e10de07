/*
 * Supplies the program's entry point, which creates and runs VelkorJuceApp.
 */
#include "VelkorJuceApp.h"

START_JUCE_APPLICATION (VelkorJuceApp)
