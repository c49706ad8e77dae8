#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

// The look both windows share: places given in twips, the two named faces, text colours.
namespace appearance {

// The layouts are measured in twips, 15 to the pixel at 96 dots per inch.
constexpr int twipsPerPixel = 15;
constexpr QRect twips(int left, int top, int width, int height)
{
    return {left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel,
            height / twipsPerPixel};
}

// Pixel sizes of the point sizes the layouts use.
constexpr int px72pt = 96;
constexpr int px18pt = 24;
constexpr int px13_5pt = 18;
constexpr int px9_75pt = 13;

// Bold fonts that keep their layout names; installed faces stand in for them.
QFont verdana(int pixelSize);
QFont msSansSerif(int pixelSize);

const QColor blue(0, 0, 255);
const QColor silver(192, 192, 192);

void setTextColour(QWidget* widget, const QColor& colour);
void setBackground(QWidget* widget, const QColor& colour);

// A named label at its place, its text starting at the top left corner as the layouts draw it.
QLabel* placeLabel(QLabel* label, const QString& name, const QString& text, const QRect& box);
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& box);
// A named label showing an embedded picture at its natural size.
QLabel* addPicture(QWidget* parent, const QString& name, const char* picture, const QRect& box);

} // namespace appearance
