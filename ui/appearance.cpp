/*
 * Builds the look both windows share: bold fonts under their layout names, palette colours, and
 * labels placed at given rectangles. Each font request first runs registerSubstitutes, which
 * installs the two family substitutions once per process before the QFont is built. addLabel and
 * addPicture both end in placeLabel, so every label gets its name, text, geometry and top-left
 * alignment the same way.
 */
#include "appearance.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace appearance {
namespace {

// Neither face ships with Debian: Liberation Sans has the plain sans-serif shapes of
// MS Sans Serif, and DejaVu Sans, drawn from Bitstream Vera, the wide letters of Verdana.
void registerSubstitutes()
{
    // The lambda runs once, at the first call; later calls only read the flag.
    static const bool registered = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    (void)registered;
}

QFont boldFont(const QString& family, int pixelSize)
{
    registerSubstitutes();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace

QFont verdana(int pixelSize) { return boldFont(QStringLiteral("Verdana"), pixelSize); }

QFont msSansSerif(int pixelSize) { return boldFont(QStringLiteral("MS Sans Serif"), pixelSize); }

void setTextColour(QWidget* widget, const QColor& colour)
{
    // Only WindowText changes; the palette's other roles keep the values the widget already had.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill, a child widget does not paint its Window colour, so the palette change
    // alone would not show.
    widget->setAutoFillBackground(true);
}

QLabel* placeLabel(QLabel* label, const QString& name, const QString& text, const QRect& box)
{
    label->setObjectName(name);
    label->setText(text);
    label->setGeometry(box);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& box)
{
    return placeLabel(new QLabel(parent), name, text, box);
}

QLabel* addPicture(QWidget* parent, const QString& name, const char* picture, const QRect& box)
{
    auto* image = addLabel(parent, name, QString(), box);
    // The string is taken as a file or resource name; one that loads nothing gives an empty pixmap
    // and a blank label.
    image->setPixmap(QPixmap(QString::fromLatin1(picture)));
    return image;
}

} // namespace appearance
