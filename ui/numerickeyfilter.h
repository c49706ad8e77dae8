#pragma once

#include <QObject>

class QWidget;

// Lets through only the characters of a signed decimal number, and backspace, from the keyboard.
// Keys that type no character (arrows, Home, Delete, Shift+Insert) and the focus keys pass.
class NumericKeyFilter : public QObject {
    Q_OBJECT

public:
    explicit NumericKeyFilter(QObject* parent = nullptr);

    void watch(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
