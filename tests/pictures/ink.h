#pragma once

#include <QImage>
#include <QRect>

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
