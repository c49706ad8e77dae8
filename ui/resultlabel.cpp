#include "resultlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent) {}

// Where QLabel puts a plain one-line text: inside the frame, past the margin and the indent.
QRect ResultLabel::textArea() const
{
    const int m = margin();
    return contentsRect().adjusted(m + qMax(indent(), 0), m, -m, -m);
}

QString ResultLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, textArea().width());
}

bool ResultLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this, textArea());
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
    style()->drawItemText(&painter, textArea(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}
