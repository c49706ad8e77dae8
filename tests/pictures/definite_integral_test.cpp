#include "../core/named.h"
#include "form2_layout.h"
#include "ink.h"
#include "pictures.h"

#include <QImage>
#include <set>
#include <string>

namespace {

QImage picture()
{
    return QImage(pictures::definiteIntegral);
}

class DefiniteIntegralElement : public testing::TestWithParam<InkCase> {};

TEST_P(DefiniteIntegralElement, StandsInItsPlace)
{
    expectInkNear(picture(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    DefiniteIntegral, DefiniteIntegralElement,
    testing::Values(
        InkCase{"integral_sign", QRect(QPoint(0, 20), QPoint(49, 116)),
                QRect(QPoint(19, 25), QPoint(49, 112))},
        InkCase{"upper_limit", QRect(QPoint(52, 0), QPoint(105, 30)),
                QRect(QPoint(58, 13), QPoint(76, 26))},
        InkCase{"lower_limit", QRect(QPoint(0, 117), QPoint(60, 138)),
                QRect(QPoint(14, 122), QPoint(28, 134))},
        InkCase{"integrand", QRect(QPoint(50, 45), QPoint(105, 85)),
                QRect(QPoint(50, 59), QPoint(96, 75))},
        InkCase{"equals_sign", QRect(QPoint(106, 0), QPoint(130, 138)),
                QRect(QPoint(112, 64), QPoint(125, 69))}),
    rowName<InkCase>);

// Picture and result label read as one equation: the equals sign is two bars level with
// Label5, 18 pixels left of it, whatever the label shows.
TEST(DefiniteIntegral, EqualsSignIsLevelWithTheResult)
{
    const QImage image = picture();
    const QRect region(QPoint(106, 0), QPoint(image.width() - 1, image.height() - 1));
    std::set<int> barRows;
    for (int y = region.top(); y <= region.bottom(); ++y)
        if (rowHasInk(image, y, region.left(), region.right()))
            barRows.insert(y);
    EXPECT_EQ(barRows, (std::set<int>{64, 65, 68, 69}));

    const Form2Geometry form2 = form2Geometry();
    const QRect sign = inkBox(image, region).translated(form2.image2.topLeft());
    EXPECT_GE(sign.top(), form2.label5.top());
    EXPECT_LE(sign.bottom(), form2.label5.bottom());
    EXPECT_EQ(form2.label5.left() - sign.right() - 1, 18);
}

} // namespace
