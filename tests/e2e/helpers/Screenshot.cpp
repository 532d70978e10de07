/*
 * Copies a capture pixel by pixel into an opaque image and writes it out as PNG.
 */
#include "Screenshot.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velkor::test
{

bool savePng (const ScreenCapture& capture, const std::filesystem::path& file)
{
    // Needs no clearing, since the loops set every pixel.
    juce::Image image (juce::Image::RGB, capture.width, capture.height, false);

    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            image.setPixelAt (x, y,
                              juce::Colour (capture.pixels[static_cast<size_t> (y * capture.width + x)] | 0xff000000u));

    std::filesystem::create_directories (file.parent_path());
    const juce::File target (file.string());
    // FileOutputStream appends to an existing file, so an old picture has to go first.
    target.deleteFile();

    juce::FileOutputStream stream (target);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

} // namespace velkor::test
