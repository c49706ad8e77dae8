#include "../core/named.h"
#include "form2_layout.h"
#include "ink.h"
#include "pictures.h"

#include <QImage>
#include <QImageReader>
#include <array>
#include <string>

namespace {

// The rows of the table: from the topmost to the lowest ink of both columns. The option
// buttons of the calculation window are placed against these, so they hold exactly.
struct Band {
    int top;
    int bottom;
};
constexpr std::array<Band, 8> bands{{
    {26, 66}, {80, 123}, {139, 182}, {202, 245}, {263, 311}, {324, 366}, {382, 434}, {443, 486},
}};
constexpr int headerBottom = 25; // the header line sits above row 1
constexpr int contentRight = 727;
constexpr int contentBottom = 486;
constexpr int rightColumn = 150; // the integrals start right of this, the functions left of it

QImage table()
{
    return QImage(pictures::formulaTable);
}

bool inBand(int y, const Band& band)
{
    return y >= band.top && y <= band.bottom;
}

TEST(FormulaTable, IsGreysOnAWhiteBackground)
{
    const QImage image = table();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.allGray());
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool isWhite = image.pixel(x, y) == qRgb(255, 255, 255);
            white += isWhite;
            if (x > contentRight || y > contentBottom) {
                ASSERT_TRUE(isWhite) << "content outside the table at " << x << ", " << y;
            }
        }
    EXPECT_GT(white, image.width() * image.height() * 8 / 10);
}

// Found row by row, all the ink is in the header line or in a row's band, every band is
// inked close to both its edges, and blank rows part each band from the next.
TEST(FormulaTable, InkLiesInsideTheRowBands)
{
    const QImage image = table();
    for (int y = headerBottom + 1; y < image.height(); ++y) {
        if (!rowHasInk(image, y))
            continue;
        bool inside = false;
        for (const Band& band : bands)
            inside = inside || inBand(y, band);
        EXPECT_TRUE(inside) << "ink between the rows at y " << y;
    }
    for (std::size_t k = 0; k < bands.size(); ++k) {
        const QRect ink = inkBox(image, QRect(0, bands[k].top, image.width(),
                                              bands[k].bottom - bands[k].top + 1));
        ASSERT_FALSE(ink.isNull()) << "row " << k + 1 << " is empty";
        EXPECT_LE(ink.top() - bands[k].top, 3) << "row " << k + 1;
        EXPECT_LE(bands[k].bottom - ink.bottom(), 3) << "row " << k + 1;
        if (k + 1 < bands.size()) {
            ASSERT_LT(bands[k].bottom + 1, bands[k + 1].top);
            EXPECT_FALSE(rowHasInk(image, bands[k].bottom + 1)) << "rows " << k + 1 << " and " << k + 2 << " touch";
        }
    }
}

class Header : public testing::TestWithParam<InkCase> {};

TEST_P(Header, StandsOverItsColumn)
{
    expectInkNear(table(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    FormulaTable, Header,
    testing::Values(
        InkCase{"funzioni", QRect(QPoint(0, 0), QPoint(rightColumn, headerBottom)),
                   QRect(QPoint(15, 9), QPoint(73, 21))},
        InkCase{"integrali_indefiniti", QRect(QPoint(rightColumn, 0), QPoint(774, headerBottom)),
                   QRect(QPoint(272, 12), QPoint(396, 25))}),
    rowName<InkCase>);

struct RowCase {
    std::string name;
    int row;           // 1 to 8
    int integralLeft;  // left edge of the integral sign that opens the row
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableRow : public testing::TestWithParam<RowCase> {};

// The large integral sign opening each row: the first run of inked columns right of the
// functions, as tall as the row.
TEST_P(TableRow, OpensWithALargeIntegralSign)
{
    const RowCase& c = GetParam();
    const QImage image = table();
    const Band band = bands[c.row - 1];
    const int height = band.bottom - band.top + 1;
    auto columnInked = [&](int x) {
        return !inkBox(image, QRect(x, band.top, 1, height)).isNull();
    };
    int left = rightColumn;
    while (left < image.width() && !columnInked(left))
        ++left;
    int right = left;
    while (right + 1 < image.width() && columnInked(right + 1))
        ++right;
    const QRect sign = inkBox(image, QRect(QPoint(left, band.top), QPoint(right, band.bottom)));

    EXPECT_GE(sign.left(), 159);
    EXPECT_LE(sign.left(), 179);
    EXPECT_LE(std::abs(sign.left() - c.integralLeft), 2) << sign.left();
    EXPECT_GE(sign.width(), 13);
    EXPECT_LE(sign.width(), 20);
    EXPECT_GE(sign.height(), 41);
    EXPECT_LE(sign.height(), 44);
}

// Each option button of the calculation window stands beside its own row: its middle is in
// that row's band, and it meets no other row.
TEST_P(TableRow, StandsBesideItsOptionButton)
{
    const RowCase& c = GetParam();
    const Form2Geometry form2 = form2Geometry();
    const QRect button = form2.options[c.row - 1].translated(0, -form2.image1.top());
    EXPECT_LT(button.right(), form2.image1.left()) << "the button covers the picture";
    EXPECT_TRUE(inBand(button.center().y(), bands[c.row - 1]));
    for (int k = 0; k < 8; ++k) {
        if (k == c.row - 1)
            continue;
        EXPECT_TRUE(button.bottom() < bands[k].top || button.top() > bands[k].bottom)
            << "meets row " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(FormulaTable, TableRow,
                         testing::Values(RowCase{"row1", 1, 179}, RowCase{"row2", 2, 171},
                                         RowCase{"row3", 3, 166}, RowCase{"row4", 4, 167},
                                         RowCase{"row5", 5, 170}, RowCase{"row6", 6, 165},
                                         RowCase{"row7", 7, 160}, RowCase{"row8", 8, 159}),
                         rowName<RowCase>);

// Label7 of the calculation window lies over the end of row 4: it hides the formula's last
// columns and nothing of another row, and the start of the formula stays in view.
TEST(FormulaTable, Label7CoversTheEndOfRow4)
{
    const QImage image = table();
    const Form2Geometry form2 = form2Geometry();
    const QRect label = form2.label7.translated(-form2.image1.topLeft());
    const Band row4 = bands[3];
    ASSERT_GE(label.top(), row4.top);
    ASSERT_LE(label.bottom(), row4.bottom);

    const QRect formula = inkBox(image, QRect(QPoint(rightColumn, row4.top),
                                              QPoint(image.width() - 1, row4.bottom)));
    EXPECT_GE(formula.right(), label.left());
    EXPECT_LE(formula.right(), label.right()) << "row 4 reaches out from under the label";
    EXPECT_LT(formula.left(), label.left());
    EXPECT_FALSE(inkBox(image, label).isNull()) << "the label hides nothing";
}

} // namespace
