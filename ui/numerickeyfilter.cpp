#include "numerickeyfilter.h"

#include "calc/keyfilter.h"

#include <QKeyEvent>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace {

// The codes of the characters a key press types; empty for a key that types none.
QList<std::int16_t> typedCharacters(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    case Qt::Key_Backspace:
        return {8};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {13};
    case Qt::Key_Escape:
        return {27};
    default:
        break;
    }
    // Ctrl with a letter types that letter's control character (Ctrl+C is 3, Ctrl+V 22), however
    // the platform fills in the event's text.
    const Qt::KeyboardModifiers mods = event.modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A
        && key <= Qt::Key_Z)
        return {static_cast<std::int16_t>(key - Qt::Key_A + 1)};
    QList<std::int16_t> codes;
    // Codes above 0x7FFF turn negative, as a signed 16-bit code does; none of them is accepted.
    for (const QChar c : event.text())
        codes.append(static_cast<std::int16_t>(c.unicode()));
    return codes;
}

} // namespace

NumericKeyFilter::NumericKeyFilter(QObject* parent) : QObject(parent) {}

void NumericKeyFilter::watch(QWidget* box)
{
    // Composed characters would otherwise arrive as input-method text, past the filter.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(this);
}

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QList<std::int16_t> codes = typedCharacters(*static_cast<QKeyEvent*>(event));
        if (!std::all_of(codes.begin(), codes.end(), calc::acceptsKey))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
