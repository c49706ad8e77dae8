#include "../core/named.h"
#include "pictures.h"

#include <QImage>
#include <QImageReader>
#include <string>

namespace {

struct PictureCase {
    std::string name;
    const char* path;
    QSize size;
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name;
}

class EmbeddedPicture : public testing::TestWithParam<PictureCase> {};

// Shown at their natural size, one picture pixel to one screen pixel: the size is the
// layout. Both are plain 24-bit pictures with no transparency.
TEST_P(EmbeddedPicture, LoadsWithItsSizeAndFormat)
{
    const PictureCase& c = GetParam();
    QImageReader reader(c.path);
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.size(), c.size);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), c.size);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_TRUE(image.allGray());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, EmbeddedPicture,
    testing::Values(PictureCase{"formula_table", pictures::formulaTable, QSize(775, 490)},
                    PictureCase{"definite_integral", pictures::definiteIntegral, QSize(131, 139)}),
    rowName<PictureCase>);

} // namespace
