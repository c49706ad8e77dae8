#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>

// What a user does to a window, for the rows of table-driven tests.
using Step = std::function<void(QWidget* window)>;
Q_DECLARE_METATYPE(Step)

template <typename T>
T* control(const QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

inline QLabel* label(const QWidget* window, const char* name) { return control<QLabel>(window, name); }
inline QLineEdit* textBox(const QWidget* window, const char* name)
{
    return control<QLineEdit>(window, name);
}
inline QRadioButton* option(const QWidget* window, int row)
{
    return control<QRadioButton>(window, QStringLiteral("Option%1").arg(row).toLatin1().constData());
}
inline QPushButton* button(const QWidget* window, const char* name)
{
    return control<QPushButton>(window, name);
}

// How a plain push button of the same text, font and place looks with the focus on it.
inline QImage plainFocusedLook(QPushButton* like)
{
    QPushButton plain(like->text(), like->parentWidget());
    plain.setFont(like->font());
    plain.setGeometry(like->geometry());
    plain.show();
    plain.setFocus();
    return plain.grab().toImage();
}

inline void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Clicks into the box and types, key by key.
inline void type(QWidget* window, const char* box, const QString& text)
{
    QLineEdit* edit = textBox(window, box);
    click(edit);
    edit->end(false);
    QTest::keyClicks(edit, text);
}

inline void key(QWidget* window, const char* box, Qt::Key k, Qt::KeyboardModifiers mods = {})
{
    QLineEdit* edit = textBox(window, box);
    click(edit);
    edit->end(false);
    QTest::keyClick(edit, k, mods);
}

inline Step typing(const char* box, const QString& text)
{
    return [box, text](QWidget* w) { type(w, box, text); };
}
inline Step pressing(const char* box, Qt::Key k, Qt::KeyboardModifiers mods = {})
{
    return [box, k, mods](QWidget* w) { key(w, box, k, mods); };
}
inline Step choosing(int row)
{
    return [row](QWidget* w) { click(option(w, row)); };
}
inline Step calcolo()
{
    return [](QWidget* w) { click(button(w, "Command1")); };
}
inline Step pasting(const char* box, const QString& text)
{
    return [box, text](QWidget* w) {
        QGuiApplication::clipboard()->setText(text);
        key(w, box, Qt::Key_Insert, Qt::ShiftModifier);
    };
}
// A key whose character QTest cannot spell from Latin-1.
inline Step typingText(const char* box, Qt::Key k, const char* utf8)
{
    return [box, k, text = QString::fromUtf8(utf8)](QWidget* w) {
        QLineEdit* edit = textBox(w, box);
        click(edit);
        edit->end(false);
        QTest::sendKeyEvent(QTest::Click, edit, k, text, Qt::NoModifier);
    };
}
inline Step selectingAll(const char* box)
{
    return [box](QWidget* w) { textBox(w, box)->selectAll(); };
}
inline Step steps(std::initializer_list<Step> list)
{
    return [all = QList<Step>(list)](QWidget* w) {
        for (const Step& s : all)
            s(w);
    };
}

inline void showActive(QWidget* window)
{
    window->showMaximized();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A key held down as a keyboard sends it: the press, then pairs of repeated release and press,
// then the release, each to whichever window has the focus when it comes, as the window system
// sends keys. Every event has a timer of its own, so the keys go on coming while a handler waits
// in a dialog that an earlier key opened.
class HeldKey : public QObject {
public:
    HeldKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats,
            std::chrono::milliseconds every = std::chrono::milliseconds(30))
        : events(2 + 2 * repeats)
    {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        for (int i = 0; i < events; ++i) {
            const bool press = i % 2 == 0;
            const bool repeat = i > 0 && i < events - 1;
            const auto at = every * ((i + 1) / 2);
            QTimer::singleShot(at, this, [=, this] {
                if (i == events - 1 && beforeRelease)
                    beforeRelease();
                ++sent;
                if (QWindow* window = QGuiApplication::focusWindow())
                    qt_handleKeyEvent(window, press ? QEvent::KeyPress : QEvent::KeyRelease, key,
                                      modifiers, text, repeat);
            });
        }
    }

    // Runs just before the release is sent.
    std::function<void()> beforeRelease;

    // Every event sent, the release included (its handler may still be running).
    bool released() const { return sent == events; }

private:
    int events;
    int sent = 0;
};
