#include "form2_layout.h"

namespace {
// The window's stored layout is in twips, 15 to the pixel at 96 dots per inch.
constexpr int twipsPerPixel = 15;

QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel,
                 height / twipsPerPixel);
}
} // namespace

Form2Geometry form2Geometry()
{
    return {
        .image1 = fromTwips(1560, 1200, 11625, 7350),
        .image2 = fromTwips(10440, 8760, 1965, 2085),
        .label5 = fromTwips(12600, 9600, 2175, 420),
        .label7 = fromTwips(9600, 4320, 615, 480),
        .options = {
            fromTwips(600, 1680, 735, 360),
            fromTwips(600, 2520, 735, 360),
            fromTwips(600, 3480, 735, 360),
            fromTwips(600, 4320, 615, 360),
            fromTwips(600, 5280, 735, 360),
            fromTwips(600, 6240, 735, 360),
            fromTwips(600, 7080, 735, 360),
            fromTwips(600, 7800, 735, 360),
        },
    };
}
