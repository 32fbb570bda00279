#include "platform/win32/win32_icon.h"

#include <algorithm>
#include <vector>

namespace orv::win32 {

// A top-down 32-bit DIB header: rows in the picture's own order.
BITMAPINFO TopDownInfo(int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height is what tells GDI that the first row in memory is the top one; a positive
    // one would turn the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

namespace {

// DIB pixels are 0x00RRGGBB: red and blue swap places against Color.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF); }

// `alpha` is already shifted to the top byte and is the same for all pixels: 0 for painting,
// 0xFF000000 for an icon that starts out opaque.
std::vector<uint32_t> ToDib(const Image& picture, uint32_t alpha) {
    std::vector<uint32_t> bits(picture.Pixels().size());
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = SwapRedBlue(picture.Pixels()[i] & 0xFFFFFF) | alpha;
    return bits;
}

}  // namespace

void PaintImage(HDC dc, const Image& picture, int x, int y) {
    if (picture.Empty()) return;
    const BITMAPINFO info = TopDownInfo(picture.Width(), picture.Height());
    const std::vector<uint32_t> bits = ToDib(picture, 0);
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(picture.Width()), static_cast<DWORD>(picture.Height()), 0, 0, 0,
                      static_cast<UINT>(picture.Height()), bits.data(), &info, DIB_RGB_COLORS);
}

UniqueIcon ImageToIcon(const Image& picture) {
    if (picture.Empty()) return UniqueIcon();
    const BITMAPINFO info = TopDownInfo(picture.Width(), picture.Height());
    void* pixels = nullptr;
    UniqueBitmap color;
    {
        const WindowDc screen(nullptr);
        color.Reset(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    }
    if (!color || !pixels) return UniqueIcon();
    std::vector<uint32_t> bits = ToDib(picture, 0xFF000000u);
    // The AND mask (rows of whole 16-bit words) marks the transparent parts;
    // the colour bits carry the picture's own coverage for systems that blend.
    const size_t maskStride = static_cast<size_t>((picture.Width() + 15) / 16) * 2;
    // For a width of 17 the stride is (17 + 15) / 16 * 2 = 4 bytes. All bits start at 0, which
    // means opaque.
    std::vector<uint8_t> maskBits(maskStride * static_cast<size_t>(picture.Height()), 0);
    if (picture.HasAlpha())
        for (int32_t y = 0; y < picture.Height(); ++y)
            for (int32_t x = 0; x < picture.Width(); ++x) {
                const uint32_t a = picture.Alpha(x, y);
                uint32_t& bit = bits[static_cast<size_t>(y) * static_cast<size_t>(picture.Width()) + static_cast<size_t>(x)];
                bit = (bit & 0xFFFFFF) | (a << 24);
                // The leftmost pixel is the highest bit: x = 10 falls in byte 1 of its row, bit
                // 0x80 >> 2 = 0x20. Coverage below one half counts as transparent here, since the
                // mask knows only on and off.
                if (a < 128) maskBits[maskStride * static_cast<size_t>(y) + static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
    // Rows of 32-bit pixels have no padding, so one flat copy fills the section. The memory
    // belongs to the bitmap in `color`, which must still be alive here.
    std::copy(bits.begin(), bits.end(), static_cast<uint32_t*>(pixels));
    const UniqueBitmap mask(CreateBitmap(picture.Width(), picture.Height(), 1, 1, maskBits.data()));
    if (!mask) return UniqueIcon();
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmColor = color.Get();
    ii.hbmMask = mask.Get();
    // The icon has copies of both bitmaps; ours go when this returns.
    return UniqueIcon(CreateIconIndirect(&ii));
}

bool IconToImage(HICON icon, Color background, Image& picture) {
    ICONINFO ii{};
    if (!icon || !GetIconInfo(icon, &ii)) return false;
    // GetIconInfo hands us copies of the icon's bitmaps to free.
    const UniqueBitmap colorBitmap(ii.hbmColor), maskBitmap(ii.hbmMask);
    bool ok = false;
    BITMAP bm{};
    // A black-and-white icon has no colour bitmap; it ends here with false and `picture`
    // untouched.
    if (ii.hbmColor && GetObjectW(ii.hbmColor, sizeof bm, &bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
        const int32_t w = bm.bmWidth, h = bm.bmHeight;
        BITMAPINFO info = TopDownInfo(w, h);
        std::vector<uint32_t> color(static_cast<size_t>(w) * static_cast<size_t>(h));
        std::vector<uint32_t> mask(color.size());
        bool haveMask = false;
        {
            const WindowDc dc(nullptr);
            ok = GetDIBits(dc.Get(), ii.hbmColor, 0, static_cast<UINT>(h), color.data(), &info, DIB_RGB_COLORS) == h;
            // GetDIBits may write to the header it is given, so the mask is read with a fresh one.
            // Asking for 32 bits turns each mask bit into a whole black or white pixel.
            info = TopDownInfo(w, h);
            haveMask = ii.hbmMask &&
                       GetDIBits(dc.Get(), ii.hbmMask, 0, static_cast<UINT>(h), mask.data(), &info, DIB_RGB_COLORS) == h;
        }
        bool anyAlpha = false;
        // If the top byte is zero in every pixel, the icon has no alpha channel; taken as alpha,
        // those zeros would make the whole picture vanish.
        for (uint32_t c : color) anyAlpha = anyAlpha || (c >> 24) != 0;
        if (ok) {
            Image out(w, h, background);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                    const Color c = SwapRedBlue(color[i] & 0xFFFFFF);
                    // Alpha icons blend; older ones use the AND mask (white = transparent).
                    const uint32_t a = anyAlpha ? color[i] >> 24 : (haveMask && (mask[i] & 0xFFFFFF) ? 0 : 255);
                    // Adding 127 rounds to the nearest value: fg 200 over bg 100 with a = 128
                    // gives (25600 + 12700 + 127) / 255 = 150.
                    const auto mix = [a](uint8_t fg, uint8_t bg) {
                        return static_cast<uint8_t>((fg * a + bg * (255 - a) + 127) / 255);
                    };
                    out.SetPixel(x, y, Rgb(mix(RedOf(c), RedOf(background)), mix(GreenOf(c), GreenOf(background)),
                                           mix(BlueOf(c), BlueOf(background))));
                    // Kept as well, so the picture can be laid over another colour.
                    if (a != 255) out.SetAlpha(x, y, static_cast<uint8_t>(a));
                }
            picture = std::move(out);
        }
    }
    return ok;
}

namespace {

// A size x size 32-bit section filled with `fill`, the icon drawn over it.
bool DrawOver(HICON icon, int32_t size, uint32_t fill, std::vector<uint32_t>& pixels) {
    const BITMAPINFO info = TopDownInfo(size, size);
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    bool ok = false;
    if (dc && section && bits) {
        const HGDIOBJ old = SelectObject(dc, section);
        auto* p = static_cast<uint32_t*>(bits);
        std::fill(p, p + static_cast<size_t>(size) * static_cast<size_t>(size), fill);
        ok = DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL) != 0;
        // GDI may still hold drawing calls back in a batch; they must be finished before the
        // section's memory is read directly.
        GdiFlush();
        pixels.assign(p, p + static_cast<size_t>(size) * static_cast<size_t>(size));
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(dc, old);
    }
    if (section) DeleteObject(section);
    if (dc) DeleteDC(dc);
    return ok;
}

}  // namespace

bool RasteriseIconHandle(HICON icon, int32_t size, Image& out) {
    if (!icon || size <= 0) return false;
    std::vector<uint32_t> onBlack, onWhite;
    if (!DrawOver(icon, size, 0x000000, onBlack) || !DrawOver(icon, size, 0xFFFFFF, onWhite)) return false;
    // Start with no coverage anywhere, so that the pixels skipped below stay transparent.
    Image image(size, size, 0);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) image.SetAlpha(x, y, 0);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
            const uint32_t b = onBlack[i] & 0xFFFFFF, w = onWhite[i] & 0xFFFFFF;
            // Coverage from the green channel difference; the colour is the
            // black-backed pixel divided by the coverage.
            const int spread = static_cast<int>((w >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
            // Over white a pixel gains 255 - a compared with black, so the gain gives the
            // coverage: green 64 over black and 191 over white is a spread of 127 and a = 128. The
            // clamp catches drawings whose difference falls outside 0 to 255.
            const int a = std::clamp(255 - spread, 0, 255);
            // Without coverage there is no colour to recover, and `un` below would divide by zero.
            if (a == 0) continue;
            // Undoes the darkening by the black background, rounded: v = 64 with a = 128 gives
            // (16320 + 64) / 128 = 128. The cap at 255 is needed because a comes from green alone,
            // so red or blue may exceed it.
            const auto un = [a](uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + static_cast<uint32_t>(a) / 2) / static_cast<uint32_t>(a))); };
            const Color c = Rgb(un((b >> 16) & 0xFF), un((b >> 8) & 0xFF), un(b & 0xFF));
            image.SetPixel(x, y, c);
            image.SetAlpha(x, y, static_cast<uint8_t>(a));
        }
    out = std::move(image);
    return true;
}

}  // namespace orv::win32
