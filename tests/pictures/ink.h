#pragma once

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

// A pixel is ink when it is darker than mid-grey, the rule every position of the pictures
// is measured by.
inline bool isInk(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The smallest rectangle holding all the ink inside region; null when there is none.
inline QRect inkBox(const QImage& image, const QRect& region)
{
    QRect box;
    const QRect clipped = region & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (isInk(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline bool rowHasInk(const QImage& image, int y, int left = 0, int right = -1)
{
    if (right < 0)
        right = image.width() - 1;
    for (int x = left; x <= right; ++x)
        if (isInk(image, x, y))
            return true;
    return false;
}

// One drawn element: where to look for it, and the box its ink should fill.
struct InkCase {
    std::string name;
    QRect region;
    QRect expected;
};

inline void PrintTo(const InkCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each edge of the ink found in the case's region lies within three pixels of the expected box.
inline void expectInkNear(const QImage& image, const InkCase& c)
{
    const QRect ink = inkBox(image, c.region);
    ASSERT_FALSE(ink.isNull());
    constexpr int tolerance = 3;
    EXPECT_LE(std::abs(ink.left() - c.expected.left()), tolerance) << ink.left();
    EXPECT_LE(std::abs(ink.right() - c.expected.right()), tolerance) << ink.right();
    EXPECT_LE(std::abs(ink.top() - c.expected.top()), tolerance) << ink.top();
    EXPECT_LE(std::abs(ink.bottom() - c.expected.bottom()), tolerance) << ink.bottom();
}
