#include "../core/named.h"
#include "pictures.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <set>
#include <string>

namespace {

const std::set<QRgb> windowColours{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(192, 192, 192),
                                   qRgb(128, 128, 128), qRgb(0, 255, 255)};
const std::set<QRgb> blackAndWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};

struct IconCase {
    std::string name;
    int index;                 // place in the .ico
    int size;                  // square
    std::set<QRgb> colours;    // exactly these, on the opaque pixels
    QRect drawing;             // the opaque pixels, shadow included; the rest is transparent
};

void PrintTo(const IconCase& c, std::ostream* os)
{
    *os << c.name;
}

class IconImage : public testing::TestWithParam<IconCase> {};

TEST_P(IconImage, DrawsTheSlantedWindow)
{
    const IconCase& c = GetParam();
    QImageReader reader(pictures::programIcon);
    ASSERT_EQ(reader.imageCount(), 3) << reader.errorString().toStdString();
    ASSERT_TRUE(reader.jumpToImage(c.index));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(c.size, c.size));

    std::set<QRgb> used;
    QRect opaque;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ASSERT_EQ(qAlpha(pixel), 255) << x << ", " << y;
            used.insert(pixel);
            opaque |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(used, c.colours);
    EXPECT_EQ(opaque, c.drawing);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramIcon, IconImage,
    testing::Values(IconCase{"colour32", 0, 32, windowColours, QRect(QPoint(5, 6), QPoint(28, 26))},
                    IconCase{"mono32", 1, 32, blackAndWhite, QRect(QPoint(5, 6), QPoint(28, 26))},
                    IconCase{"colour16", 2, 16, windowColours, QRect(QPoint(2, 3), QPoint(14, 13))}),
    rowName<IconCase>);

// What the program hands to the window system: both sizes come out of the one file.
TEST(ProgramIcon, OffersBothSizes)
{
    const QIcon icon(pictures::programIcon);
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

} // namespace
