// A saved frame as an image tool shows it: where the frame-rate text and the
// heat of the fire lie in the picture.
#pragma once

#include <string>

namespace testing_support {

struct FramePicture {
    bool read = false;             // ImageMagick gave 320 x 240 pixels
    int yellowTextTopLeft = 0;     // pure yellow pixels in the text's corner
    unsigned long redNearTop = 0;  // red summed over a row under the text
    unsigned long redNearBottom = 0;
};

// Reads the picture with ImageMagick's convert, `options` put after the
// file name (such as "-auto-orient"); `scratch` is a file it may write.
FramePicture readFramePicture(const std::string& picture, const std::string& options, const std::string& scratch);

}  // namespace testing_support
