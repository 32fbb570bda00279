/*
 * Turns the bytes of a .bmp or .ico file into an Image. DecodePicture tells the two apart by their
 * first bytes, finds where the header and the pixels start and hands both places to DecodeDib,
 * which checks the sizes and copies the colours. For an icon, ReadIconCoverage then adds the
 * transparency. The picture is built in a local Image and moved out at the very end, so each
 * refusal leaves the caller's picture alone.
 */
#include "platform/picture_decode.h"

#include <cstdint>

namespace orv {

namespace {

// Low byte first, without a bounds check: the caller must know that the bytes exist. The cast
// through unsigned char keeps a byte from 0x80 up from turning negative; 0x80 0x01 gives 384.
uint32_t U16(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}
uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
int32_t S32(const std::string& b, size_t at) { return static_cast<int32_t>(U32(b, at)); }

// An icon's transparent parts: its alpha channel when it has one, otherwise
// its AND mask (a set bit is transparent), which follows the colour rows. An
// icon whose mask is cut off stays opaque.
void ReadIconCoverage(const std::string& b, size_t pixels, size_t stride, uint32_t bpp, bool bottomUp, Image& img) {
    const int32_t width = img.Width(), height = img.Height();
    // Maps a row counted from the top to its row in the file: with height 32 and bottomUp, row 0
    // is file row 31.
    const auto rowOf = [&](int32_t y) { return static_cast<size_t>(bottomUp ? height - 1 - y : y); };
    // A 32-bit icon whose fourth bytes are all 0 is taken to have no alpha channel; used as alpha,
    // they would hide the whole icon.
    bool anyAlpha = false;
    if (bpp == 32)
        for (int32_t y = 0; y < height && !anyAlpha; ++y)
            for (int32_t x = 0; x < width && !anyAlpha; ++x)
                anyAlpha = b[pixels + stride * rowOf(y) + static_cast<size_t>(x) * 4 + 3] != 0;
    if (anyAlpha) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                img.SetAlpha(x, y, static_cast<uint8_t>(b[pixels + stride * rowOf(y) + static_cast<size_t>(x) * 4 + 3]));
        return;
    }
    const size_t maskAt = pixels + stride * static_cast<size_t>(height);
    // One bit a pixel, each row padded to 4 bytes: width 48 gives 79 / 32 * 4 = 8 bytes.
    const size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    if (maskAt + maskStride * static_cast<size_t>(height) > b.size()) return;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const auto bits = static_cast<unsigned char>(b[maskAt + maskStride * rowOf(y) + static_cast<size_t>(x) / 8]);
            // The leftmost pixel is the highest bit: x = 10 is in byte 1, under 0x80 >> 2 = 0x20.
            if (bits & (0x80 >> (x % 8))) img.SetAlpha(x, y, 0);
        }
}

// A device-independent bitmap: header at `at`, pixels at `pixels`. For icons
// the height counts the image and its mask together.
bool DecodeDib(const std::string& b, size_t at, size_t pixels, bool isIcon, Image& out) {
    if (at + 40 > b.size()) return false;
    const int32_t width = S32(b, at + 4);
    int32_t height = S32(b, at + 8);
    const uint32_t bpp = U16(b, at + 14);
    const uint32_t compression = U32(b, at + 16);
    if (width <= 0 || width > 4096 || height == 0 || (compression != 0 && compression != 3)) return false;
    if (bpp != 24 && bpp != 32) return false;
    const bool bottomUp = height > 0;
    if (height < 0) height = -height;
    if (isIcon) height /= 2;
    if (height <= 0 || height > 4096) return false;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits fill 15 bytes and take 16.
    const size_t stride = (static_cast<size_t>(width) * bpp / 8 + 3) & ~static_cast<size_t>(3);
    if (pixels + stride * static_cast<size_t>(height) > b.size()) return false;
    Image img(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = pixels + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        for (int32_t x = 0; x < width; ++x) {
            const size_t p = row + static_cast<size_t>(x) * bpp / 8;
            const auto blue = static_cast<uint8_t>(b[p]), green = static_cast<uint8_t>(b[p + 1]),
                       red = static_cast<uint8_t>(b[p + 2]);
            img.SetPixel(x, y, Rgb(red, green, blue));
        }
    }
    if (isIcon) ReadIconCoverage(b, pixels, stride, bpp, bottomUp, img);
    out = std::move(img);
    return true;
}

}  // namespace

bool DecodePicture(const std::string& b, Image& picture) {
    // 54 bytes are the 14-byte file header plus the 40 that DecodeDib asks for.
    if (b.size() >= 54 && b[0] == 'B' && b[1] == 'M') return DecodeDib(b, 14, U32(b, 10), false, picture);
    if (b.size() >= 6 && U16(b, 0) == 0 && U16(b, 2) == 1) {
        const uint32_t count = U16(b, 4);
        size_t best = 0;
        uint32_t bestArea = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t e = 6 + 16 * static_cast<size_t>(i);
            if (e + 16 > b.size()) return false;
            uint32_t w = static_cast<unsigned char>(b[e]), h = static_cast<unsigned char>(b[e + 1]);
            // A side of 256 does not fit in one byte and is stored as 0.
            if (w == 0) w = 256;
            if (h == 0) h = 256;
            // The first of several equally large entries wins, and bestArea stays 0 only when
            // there are no entries.
            if (w * h > bestArea) bestArea = w * h, best = e;
        }
        if (!bestArea) return false;
        const size_t offset = U32(b, best + 12);
        if (offset + 40 > b.size()) return false;
        // The header starts with its own length, so a length of 40 puts the pixels at offset + 40.
        return DecodeDib(b, offset, offset + U32(b, offset), true, picture);
    }
    return false;
}

}  // namespace orv
