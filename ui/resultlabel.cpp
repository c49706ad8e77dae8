#include "resultlabel.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent) {}

// QLabel lays a plain text out in the direction of the text itself, not the widget's.
Qt::LayoutDirection ResultLabel::textDirection() const
{
    return text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

Qt::Alignment ResultLabel::visualAlignment() const
{
    return QStyle::visualAlignment(textDirection(), alignment());
}

// Where QLabel puts a plain text: inside the frame, past the margin, and past the indent on each
// edge the alignment names. A negative indent in a framed label stands for half an "x".
QRect ResultLabel::textArea() const
{
    const int m = margin();
    QRect area = contentsRect().adjusted(m, m, -m, -m);
    int inset = indent();
    if (inset < 0 && frameWidth() != 0)
        inset = fontMetrics().horizontalAdvance(u'x') / 2 - m;
    if (inset > 0) {
        const Qt::Alignment align = visualAlignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + inset);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - inset);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + inset);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - inset);
    }
    return area;
}

QString ResultLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, textArea().width());
}

// The whole text in lines that fit the screen under globalPos. QToolTip shows a plain text on one
// line however wide, and a number has no place where it could wrap it; a text that fits on one
// line stays on one.
QString ResultLabel::toolTipText(const QPoint& globalPos) const
{
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = this->screen();
    // The tooltip's own edges: its margin on either side, its indent and the pixel it adds.
    const int tipMargin =
        1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this);
    const int width = screen->availableGeometry().width() - 2 * tipMargin - 2;

    QTextLayout layout(text(), QToolTip::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text().mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines.join(u'\n');
}

bool ResultLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), toolTipText(help->globalPos()), this, textArea());
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void ResultLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event); // the border
    QPainter painter(this);
    const int flags = visualAlignment().toInt() | (textDirection() == Qt::LeftToRight
                                               ? Qt::TextForceLeftToRight
                                               : Qt::TextForceRightToLeft);
    style()->drawItemText(&painter, textArea(), flags, palette(), isEnabled(), shown,
                          foregroundRole());
}
