#pragma once

#include <QPushButton>

// A push button that Return and keypad Enter press when it has the focus, as Space does.
// QPushButton's autoDefault would do the same, but the style then draws the focused button as a
// dialog's default button, a look these windows do not have.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
