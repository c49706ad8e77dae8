#pragma once

#include <QLabel>

// A label of fixed size for a number: a text too wide for the box is drawn cut, with an
// ellipsis where it stops, and shown whole in the tooltip. A text that fits is drawn as by QLabel,
// and a cut one in the same place.
class ResultLabel : public QLabel {
    Q_OBJECT

public:
    explicit ResultLabel(QWidget* parent = nullptr);

    // What the box shows of text(): all of it, or its start and an ellipsis.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::LayoutDirection textDirection() const;
    Qt::Alignment visualAlignment() const;
    QRect textArea() const;
    QString toolTipText(const QPoint& globalPos) const;
};
