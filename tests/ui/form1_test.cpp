#include "form1.h"
#include "modalwatcher.h"
#include "windowtest.h"

#include <QFontInfo>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

namespace {

QList<QWidget*> calculationWindows()
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Form2"))
            found.append(w);
    return found;
}

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTitleAndButton();
    void keyPressesTheFocusedButton_data();
    void keyPressesTheFocusedButton();
    void heldKeyOpensOneCalculationWindowWhenLetGo_data();
    void heldKeyOpensOneCalculationWindowWhenLetGo();
    void focusedButtonLooksLikeAnyPushButton();
    void oneCalculationWindowHoweverOftenClicked();
    void closedCalculationWindowComesBackNew();
    void calculationWindowRestoresToItsOwnSize_data();
    void calculationWindowRestoresToItsOwnSize();
    void programEndsWhenTheLastWindowCloses_data();
    void programEndsWhenTheLastWindowCloses();

private:
    QWidget* openCalculationWindow();

    std::unique_ptr<Form1> form;
    std::unique_ptr<ModalWatcher> watcher;
};

void Form1Test::init()
{
    watcher = std::make_unique<ModalWatcher>();
    form = std::make_unique<Form1>();
    showActive(form.get());
}

void Form1Test::cleanup()
{
    form.reset();
    watcher.reset();
    QCOMPARE(calculationWindows().size(), 0);
}

QWidget* Form1Test::openCalculationWindow()
{
    click(button(form.get(), "Command1"));
    const QList<QWidget*> windows = calculationWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

void Form1Test::showsTitleAndButton()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    QCOMPARE(calculationWindows().size(), 0);
    QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command1"));

    QCOMPARE(button(form.get(), "Command1")->text(), QStringLiteral("Selezione e calcoli"));
    QCOMPARE(button(form.get(), "Command1")->geometry(), QRect(792, 184, 217, 49));
    QCOMPARE(label(form.get(), "Label1")->text(), QStringLiteral("QUORVATELMIX "));
    QCOMPARE(label(form.get(), "Label4")->text(), QStringLiteral("-vop-"));
    QCOMPARE(label(form.get(), "Label4")->geometry(), QRect(864, 80, 57, 33));
    QCOMPARE(label(form.get(), "Label2")->text(),
             QStringLiteral("Per il calcolo rapido degli integrali delle  funzioni ciclometriche "));
    QCOMPARE(label(form.get(), "Label3")->text(), QStringLiteral("KWB 2016"));
    QCOMPARE(label(form.get(), "Label3")->pos(), QPoint(872, 536));
    QCOMPARE(label(form.get(), "Image1")->geometry(), QRect(16, 168, 775, 490));
    QCOMPARE(label(form.get(), "Image1")->pixmap().size(), QSize(775, 490));

    const QFont title = label(form.get(), "Label1")->font();
    QCOMPARE(title.family(), QStringLiteral("Verdana"));
    QCOMPARE(title.pixelSize(), 96);
    QVERIFY(title.bold());
    QCOMPARE(QFontInfo(title).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(label(form.get(), "Label2")->font().pixelSize(), 24);
    QCOMPARE(label(form.get(), "Label3")->font().pixelSize(), 13);
    QCOMPARE(QFontInfo(label(form.get(), "Label3")->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(label(form.get(), "Label1")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

void Form1Test::keyPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// Without a mouse: the key goes to the window, which hands it to the button with the focus.
void Form1Test::keyPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command1"));
    QTest::keyClick(form->windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(calculationWindows().size(), 1);
    QVERIFY(calculationWindows().first()->isVisible());
}

void Form1Test::heldKeyOpensOneCalculationWindowWhenLetGo_data()
{
    keyPressesTheFocusedButton_data();
}

// Down while the key is held, the calculation window once it is let go, and none of the key's
// repeats ever reach it.
void Form1Test::heldKeyOpensOneCalculationWindowWhenLetGo()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QPushButton* command1 = button(form.get(), "Command1");
    QCOMPARE(QApplication::focusWidget(), command1);
    HeldKey held(Qt::Key(key), modifiers, 30);
    bool downWhileHeld = false;
    qsizetype windowsWhileHeld = -1;
    held.beforeRelease = [&] {
        downWhileHeld = command1->isDown();
        windowsWhileHeld = calculationWindows().size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(held.released(), 10000);

    QVERIFY(downWhileHeld);
    QCOMPARE(windowsWhileHeld, 0);
    QCOMPARE(calculationWindows().size(), 1);
    QVERIFY(calculationWindows().first()->isVisible());
    QVERIFY(!command1->isDown());
}

// Drawn, with the focus on it, exactly as a plain push button of the same text, font and place.
void Form1Test::focusedButtonLooksLikeAnyPushButton()
{
    QPushButton* command1 = button(form.get(), "Command1");
    const QImage expectedLook = plainFocusedLook(command1);
    command1->setFocus();
    QVERIFY(command1->hasFocus());
    QCOMPARE(command1->grab().toImage(), expectedLook);
}

void Form1Test::oneCalculationWindowHoweverOftenClicked()
{
    QWidget* calc = openCalculationWindow();
    QVERIFY(calc);
    QVERIFY(QTest::qWaitForWindowActive(calc));
    QVERIFY(calc->windowState() & Qt::WindowMaximized);
    QCOMPARE(calc->windowTitle(), QStringLiteral("combo1."));
    QVERIFY(form->isVisible());

    // What the user left there is still there at the next click.
    click(option(calc, 5));
    type(calc, "Text1", QStringLiteral("0.25"));
    for (int i = 0; i < 3; ++i) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(openCalculationWindow(), calc);
        QVERIFY(QTest::qWaitForWindowActive(calc));
    }
    QVERIFY(option(calc, 5)->isChecked());
    QCOMPARE(textBox(calc, "Text1")->text(), QStringLiteral("0.25"));

    // Minimized, it comes back.
    calc->showMinimized();
    QCOMPARE(openCalculationWindow(), calc);
    QVERIFY(!(calc->windowState() & Qt::WindowMinimized));
    QVERIFY(calc->isVisible());
}

void Form1Test::closedCalculationWindowComesBackNew()
{
    QWidget* calc = openCalculationWindow();
    QVERIFY(calc);
    click(option(calc, 5));
    type(calc, "Text1", QStringLiteral("0"));
    type(calc, "Text2", QStringLiteral("0.5"));
    type(calc, "Text3", QStringLiteral("2"));
    type(calc, "Text4", QStringLiteral("9"));
    click(button(calc, "Command1"));
    QCOMPARE(label(calc, "Label5")->text(), QStringLiteral("0.0161"));

    QVERIFY(calc->close());
    QVERIFY(!calc->isVisible());
    QVERIFY(form->isVisible());

    QCOMPARE(openCalculationWindow(), calc);
    QVERIFY(QTest::qWaitForWindowActive(calc));
    QVERIFY(calc->windowState() & Qt::WindowMaximized);
    for (int row = 1; row <= 8; ++row)
        QVERIFY(!option(calc, row)->isChecked());
    QCOMPARE(textBox(calc, "Text1")->text(), QString());
    QCOMPARE(textBox(calc, "Text2")->text(), QString());
    QCOMPARE(textBox(calc, "Text3")->text(), QString());
    QCOMPARE(textBox(calc, "Text4")->text(), QStringLiteral("  n"));
    QCOMPARE(label(calc, "Label5")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), button(calc, "Command1"));
    // The old texts do not come back through undo either.
    QVERIFY(!textBox(calc, "Text1")->isUndoAvailable());
}

void Form1Test::calculationWindowRestoresToItsOwnSize_data()
{
    QTest::addColumn<int>("closings");
    QTest::newRow("first opening") << 0;
    QTest::newRow("reopened once") << 1;
    QTest::newRow("reopened twice") << 2;
}

void Form1Test::calculationWindowRestoresToItsOwnSize()
{
    QFETCH(int, closings);

    QWidget* calc = openCalculationWindow();
    QVERIFY(calc);
    for (int i = 0; i < closings; ++i) {
        QVERIFY(QTest::qWaitForWindowExposed(calc));
        QVERIFY(calc->close());
        QCOMPARE(openCalculationWindow(), calc);
    }
    QVERIFY(QTest::qWaitForWindowExposed(calc));
    QVERIFY(calc->windowState() & Qt::WindowMaximized);
    QCOMPARE(calc->frameGeometry(), calc->screen()->availableGeometry());

    calc->showNormal();
    QTRY_COMPARE(calc->geometry(), QRect(4, 23, 312, 213));
}

void Form1Test::programEndsWhenTheLastWindowCloses_data()
{
    QTest::addColumn<bool>("titleFirst");
    QTest::newRow("title window first") << true;
    QTest::newRow("calculation window first") << false;
}

void Form1Test::programEndsWhenTheLastWindowCloses()
{
    QFETCH(bool, titleFirst);

    QWidget* calc = openCalculationWindow();
    QVERIFY(calc);
    QWidget* first = titleFirst ? static_cast<QWidget*>(form.get()) : calc;
    QWidget* second = titleFirst ? calc : static_cast<QWidget*>(form.get());

    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    bool secondStillOpen = false;
    int closedEarly = -1;
    QTimer::singleShot(0, first, [&] {
        first->close();
        secondStillOpen = second->isVisible();
        closedEarly = static_cast<int>(lastClosed.count());
    });
    QTimer::singleShot(100, second, [&] { second->close(); });
    QTimer never; // in case the program does not end
    never.setSingleShot(true);
    connect(&never, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
    never.start(5000);
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(secondStillOpen);
    QCOMPARE(closedEarly, 0);
    QCOMPARE(lastClosed.count(), 1);
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
