// The smallest program of the same kind as Velkor, for start-up comparisons: a single-instance
// framework application showing Velkor's main window (app/MainWin.cpp, compiled in) without content,
// built from the same framework library. It logs nothing, scans nothing and has no pages.
// Built with VELKOR_BASELINE_PAGES=1, the window holds Velkor's pages, made where Velkor makes them,
// and the framework reads the fonts when the pages first need them: what showing the pages costs
// without anything else Velkor does at start.
#include "MainWin.h"

#ifndef VELKOR_BASELINE_PAGES
# define VELKOR_BASELINE_PAGES 0
#endif

#if VELKOR_BASELINE_PAGES
# include "MainComponent.h"
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#include <clocale>

namespace
{
std::unique_ptr<juce::Component> makeContent()
{
#if VELKOR_BASELINE_PAGES
    return std::make_unique<MainComponent>();
#else
    return nullptr;
#endif
}

class BaselineApp final : public juce::JUCEApplication
{
public:
    BaselineApp() { std::setlocale (LC_CTYPE, "C.UTF-8"); }

    const juce::String getApplicationName() override
    {
        return VELKOR_BASELINE_PAGES ? "VelkorPagesBaseline" : "VelkorBaseline";
    }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return false; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<MainWin> (makeContent);
        window->setVisible (true);
    }

    void shutdown() override { window = nullptr; }

private:
    std::unique_ptr<MainWin> window;
};
} // namespace

START_JUCE_APPLICATION (BaselineApp)
