#include "pushbutton.h"

#include <QKeyEvent>

namespace {

// Hands Return and keypad Enter to handle as the same press or release, repeat or not, of the
// Space key; every other key as it is.
template <typename Handle>
void enterAsSpace(QKeyEvent* event, Handle handle)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        handle(event);
        return;
    }
    QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers() & ~Qt::KeypadModifier,
                    QStringLiteral(" "), event->isAutoRepeat(), event->count());
    handle(&space);
    event->setAccepted(space.isAccepted());
}

} // namespace

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    enterAsSpace(event, [this](QKeyEvent* e) { QPushButton::keyPressEvent(e); });
}

void PushButton::keyReleaseEvent(QKeyEvent* event)
{
    enterAsSpace(event, [this](QKeyEvent* e) { QPushButton::keyReleaseEvent(e); });
}
