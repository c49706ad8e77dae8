#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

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
