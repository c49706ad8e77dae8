#pragma once

#include <QPushButton>

// A push button that Return and keypad Enter press when it has the focus, exactly as Space does:
// down while the key is held, one click when it is let go, nothing on the keyboard's repeats.
// Clicking on the press instead would let the repeats of a held key reach whatever window the
// click opened. QPushButton's autoDefault would click on the press, and the style would draw the
// focused button as a dialog's default button, a look these windows do not have.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
