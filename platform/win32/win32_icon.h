#pragma once
// Pictures between the portable Image (0x00BBGGRR pixels) and GDI.
#include "platform/win32/win32_api.h"

#include "platform/image.h"
#include "platform/win32/win32_handles.h"

namespace orv::win32 {

// A top-down 32-bit DIB header: rows in the picture's own order.
BITMAPINFO TopDownInfo(int32_t width, int32_t height);

// Copies the picture 1:1 to the device context with its top-left at (x, y)
// (pixels of the DC).
void PaintImage(HDC dc, const Image& picture, int x, int y);

// An icon of the picture, opaque; empty on failure.
UniqueIcon ImageToIcon(const Image& picture);

// The icon's pixels over `background` where the icon is transparent. False
// when the icon cannot be read.
bool IconToImage(HICON icon, Color background, Image& picture);

// The icon as DrawIconEx(DI_NORMAL) draws it at size x size, with the
// coverage of each pixel in the image's alpha: drawn once
// over black and once over white, the difference is the coverage, so alpha
// icons and masked icons come out alike.
bool RasteriseIconHandle(HICON icon, int32_t size, Image& out);

}  // namespace orv::win32
