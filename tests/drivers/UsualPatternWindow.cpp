// A window made as most framework programs make theirs: a document window added to the desktop as
// it is constructed (still hidden), then given its content, made resizable, centred at 960 by 640 and
// shown. Nothing of Velkor's own: where it ends up on screen is the framework's doing alone.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class UsualWindow final : public juce::DocumentWindow
{
public:
    UsualWindow()
        : DocumentWindow ("Usual pattern", juce::Colours::darkgrey, juce::DocumentWindow::allButtons, true)
    {
        auto content = std::make_unique<juce::Component>();
        content->setSize (400, 300);
        setContentOwned (content.release(), true);
        setResizable (true, true);
        centreWithSize (960, 640);
    }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
};

class UsualPatternApp final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "VelkorUsualPatternWindow"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<UsualWindow>();
        window->setVisible (true);
    }

    void shutdown() override { window = nullptr; }

private:
    std::unique_ptr<UsualWindow> window;
};
} // namespace

START_JUCE_APPLICATION (UsualPatternApp)
