#pragma once
#include <string>

#include "platform/image.h"

namespace orv {

// Decodes an icon file (.ico: its largest image of 24 or 32 bits per pixel)
// or an uncompressed bitmap file (.bmp, 24 or 32 bits per pixel). False for anything
// else or for a damaged file; `picture` is then unchanged.
bool DecodePicture(const std::string& bytes, Image& picture);

}  // namespace orv
