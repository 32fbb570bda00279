#include "ui/tray_picture.h"

namespace orv {

TraySpan TrayCellSpan(int32_t size, int32_t count, int32_t index) {
    if (count <= 0 || size < 3) return {};
    const int32_t inner = size - 1;  // from the first frame line to the last
    if (inner >= 2 * count) {
        // Lines at index * inner / count; the cell is what lies between two.
        return {1 + index * inner / count, (index + 1) * inner / count};
    }
    const int32_t room = size - 2;
    return {1 + index * room / count, 1 + (index + 1) * room / count};
}

Image DrawTrayPicture(Size grid, Point lit, int32_t size) {
    Image picture(size, size, kTrayFrame);
    for (int32_t row = 0; row < grid.h; ++row) {
        const TraySpan y = TrayCellSpan(size, grid.h, row);
        for (int32_t column = 0; column < grid.w; ++column) {
            const TraySpan x = TrayCellSpan(size, grid.w, column);
            const bool isLit = column == lit.x && row == lit.y;
            picture.FillBox({x.begin, y.begin, x.end, y.end}, isLit ? kTrayPageLit : kTrayPageUnlit);
        }
    }
    return picture;
}

}  // namespace orv
