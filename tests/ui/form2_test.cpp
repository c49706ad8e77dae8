/*
 * Qt Test cases that drive the Form2 window as a user does, through clicks, typed and pasted text
 * and key presses, and check what it shows: control texts and places, fonts, the result in Label5
 * and the dialogs it opens. Before each case, init builds a new ModalWatcher, then a new Form2,
 * and shows it; cleanup destroys the form before the watcher. Cases read the watcher's seen list
 * to learn which modal dialogs appeared, with their class, title and text. They also set its hooks
 * to act while a progress dialog is up or to hold back its answer. Expected results are not
 * written by hand but worked out through expected, which runs the same calc core on the test
 * thread and formats its sum. Most cases are data driven: a _data function adds rows, often of
 * Step callables applied to the form, and the case of the same name fetches and replays them.
 */
#include "form2.h"
#include "modalwatcher.h"
#include "resultlabel.h"
#include "translations.h"
#include "windowtest.h"

#include "calc/numbers.h"
#include "calc/walk.h"

#ifdef QV_THREAD_REFUSAL
#include "threadrefusal.h"
#endif

#include <QFontInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace {

// Label5 shows six blanks once an input changes and seven after a fault, a failed read or a
// stopped walk, as the rows below expect.
const QString sixBlanks(6, QLatin1Char(' '));
const QString sevenBlanks(7, QLatin1Char(' '));

// The text the window must show for a walk, worked out by the core on this thread.
QString expected(int row, double z1, double z2, double n)
{
    // A fresh register set for each call, so no sum from an earlier walk can carry over.
    calc::Registers r;
    const calc::WalkResult result = calc::sommatoria(r, row, z1, z2, n);
    // Any outcome other than Done gives an empty string, so a case comparing against it then
    // expects Label5 to be empty.
    return result.outcome == calc::Outcome::Done ? QString::fromStdString(calc::formatResult(r.somma))
                                                 : QString();
}

} // namespace

// Test object run by QTEST_MAIN; each private slot is a case, and a slot ending in _data supplies
// the rows for the slot of the same name without that suffix.
class Form2Test : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before all cases.
    void initTestCase();
    // init and cleanup run around every case, so each case starts from a freshly built, untouched
    // window.
    void init();
    void cleanup();

    void opensInItsOpeningState();
    void tabVisitsTheControlsInTabIndexOrder();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void optionButtonsStandBesideTheRowsOfTheTable();
    void resultLabelFollowsTheEvents_data();
    void resultLabelFollowsTheEvents();
    void keyFilterLetsOnlyNumberCharactersThrough_data();
    void keyFilterLetsOnlyNumberCharactersThrough();
    void roadOfOneRequest();
    void keyPressesOnlyTheFocusedButton_data();
    void keyPressesOnlyTheFocusedButton();
    void heldKeyClicksOnceWhenLetGo_data();
    void heldKeyClicksOnceWhenLetGo();
    void focusedButtonLooksLikeAnyPushButton();
    void faultIsReportedAndTheProgramGoesOn_data();
    void faultIsReportedAndTheProgramGoesOn();
    void walkThatGetsNoThreadIsReported();
    void pastedTextIsReadAsItStands_data();
    void pastedTextIsReadAsItStands();
    void longWalkStopsWithAnnulla();
    void progressStaysInReach();
    void calcoloDuringAWalkStartsNoOther();
    void resultTooWideIsCutVisibly_data();
    void resultTooWideIsCutVisibly();
    void toolkitTextsAreItalian();

private:
    // The window under test, rebuilt for every case by init and dropped by cleanup.
    std::unique_ptr<Form2> form;
    // Created before form and destroyed after it, so it exists for the form's whole life.
    std::unique_ptr<ModalWatcher> watcher;
};

// The whole run fails at once if the Italian toolkit texts cannot be installed, which
// toolkitTextsAreItalian depends on.
void Form2Test::initTestCase() { QVERIFY(installItalianToolkitTexts(*qApp)); }

void Form2Test::init()
{
    // Built first so it is already in place when the form comes up.
    watcher = std::make_unique<ModalWatcher>();
    form = std::make_unique<Form2>();
    // The form is shown before each case, so focus and key checks have a live window.
    showActive(form.get());
}

void Form2Test::cleanup()
{
    // Form goes first, then the watcher, the reverse of the order in init.
    form.reset();
    watcher.reset();
}

void Form2Test::opensInItsOpeningState()
{
    // A fresh window has eight unchecked options labelled 1 to 8, empty boxes except Text4 with "
    // n", Label7 "  m", an empty result and the focus on Calcolo.
    QCOMPARE(form->windowTitle(), QStringLiteral("combo1."));
    for (int row = 1; row <= 8; ++row) {
        QVERIFY(option(form.get(), row));
        QCOMPARE(option(form.get(), row)->text(), QString::number(row));
        QVERIFY(!option(form.get(), row)->isChecked());
    }
    QCOMPARE(textBox(form.get(), "Text1")->text(), QString());
    QCOMPARE(textBox(form.get(), "Text2")->text(), QString());
    QCOMPARE(textBox(form.get(), "Text3")->text(), QString());
    QCOMPARE(textBox(form.get(), "Text4")->text(), QStringLiteral("  n"));
    QCOMPARE(label(form.get(), "Label5")->text(), QString());
    QCOMPARE(label(form.get(), "Label7")->text(), QStringLiteral("  m"));
    QCOMPARE(QApplication::focusWidget(), button(form.get(), "Command1"));
    QCOMPARE(button(form.get(), "Command1")->text(), QStringLiteral("Calcolo"));
    QCOMPARE(label(form.get(), "Label1")->text(),
             QStringLiteral("GLI INTEGRALI INDEFINITI E DEFINITI DELLLE FUNZIONI  CICLOMETRICHE"));

    // Nothing is chosen, so "Calcolo" does nothing at all.
    click(button(form.get(), "Command1"));
    QCOMPARE(label(form.get(), "Label5")->text(), QString());
    QCOMPARE(watcher->seen.size(), 0);
}

void Form2Test::tabVisitsTheControlsInTabIndexOrder()
{
    // Tab order runs Calcolo, Text1, Text2, Text3, Text4, then option 8; Backtab must retrace it
    // exactly.
    QWidget* calcolo = button(form.get(), "Command1");
    QCOMPARE(QApplication::focusWidget(), calcolo);
    const QList<QWidget*> forward{textBox(form.get(), "Text1"), textBox(form.get(), "Text2"),
                                  textBox(form.get(), "Text3"), textBox(form.get(), "Text4"),
                                  option(form.get(), 8)};
    for (QWidget* next : forward) {
        // Tab goes through the key filter of the text boxes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // rbegin()+1 skips option 8, where the focus already is, so Backtab visits Text4 down to
    // Text1.
    for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), *it);
    }
    // One more Backtab leaves Text1 for Calcolo, closing the loop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), calcolo);
}

void Form2Test::controlsStandWhereTheLayoutPutsThem_data()
{
    // Twips from the layout; a label that fits its text keeps only its top-left corner.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<bool>("fitsText");
    QTest::addColumn<int>("fontPixels");
    // Each row is named after its control, so a failing row names the widget.
    const auto row = [](const char* name, QRect twips, bool fits, int px) {
        QTest::newRow(name) << QString::fromLatin1(name) << twips << fits << px;
    };
    row("Label1", {120, 240, 10875, 360}, true, 18);
    row("Label10", {120, 1200, 1200, 300}, true, 13);
    row("Option1", {600, 1680, 735, 360}, false, 18);
    row("Option4", {600, 4320, 615, 360}, false, 18);
    row("Option8", {600, 7800, 735, 360}, false, 18);
    // Image1's 11625 by 7350 twips is 775 by 490 pixels, the pixmap size checked in
    // optionButtonsStandBesideTheRowsOfTheTable.
    row("Image1", {1560, 1200, 11625, 7350}, false, 13);
    row("Label7", {9600, 4320, 615, 480}, false, 18);
    row("Text4", {1440, 9120, 615, 480}, false, 18);
    row("Text3", {2280, 9120, 855, 495}, false, 18);
    row("Label3", {3960, 9240, 4470, 300}, true, 13);
    row("Text2", {8520, 9120, 855, 495}, false, 18);
    row("Label4", {3960, 9840, 4335, 300}, true, 13);
    row("Text1", {8520, 9720, 855, 495}, false, 18);
    row("Image2", {10440, 8760, 1965, 2085}, false, 13);
    row("Label2", {12600, 9120, 2340, 360}, true, 18);
    // Label5's box works out to 840,640 sized 145 by 28 pixels, the geometry
    // resultTooWideIsCutVisibly also expects.
    row("Label5", {12600, 9600, 2175, 420}, false, 18);
    row("Command1", {13320, 8160, 2055, 495}, false, 18);
}

void Form2Test::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(bool, fitsText);
    QFETCH(int, fontPixels);

    // findChild searches by objectName, so a renamed control fails the QVERIFY here instead of
    // crashing below.
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    // Integer division by 15 turns twips into pixels: Command1 at 13320,8160 sized 2055 by 495
    // becomes 888,544 sized 137 by 33.
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    // A label sized to its text is checked only at its corner, then for one line of height and
    // enough width; every other control must match its whole box.
    if (fitsText) {
        QCOMPARE(widget->pos(), pixels.topLeft());
        // One line of text in its own font: as tall as the font, as wide as the words.
        QVERIFY(widget->height() < 2 * fontPixels);
        // Leading and trailing blanks are not counted in the width the label must hold.
        QVERIFY(widget->width() >= widget->fontMetrics().horizontalAdvance(
                    static_cast<QLabel*>(widget)->text().trimmed()));
    } else {
        QCOMPARE(widget->geometry(), pixels);
    }
    const QFont font = widget->font();
    // Every control asks for bold MS Sans Serif at its own pixel size.
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pixelSize(), fontPixels);
    QVERIFY(font.bold());
    // QFontInfo reports the family actually resolved, which must be Liberation Sans, so this check
    // depends on the fonts installed where the test runs.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

void Form2Test::optionButtonsStandBesideTheRowsOfTheTable()
{
    QLabel* table = label(form.get(), "Image1");
    // Both pictures are drawn at their natural size, matching their twip boxes divided by 15:
    // 1965/15 is 131 and 2085/15 is 139.
    QCOMPARE(table->pixmap().size(), QSize(775, 490));
    QCOMPARE(label(form.get(), "Image2")->pixmap().size(), QSize(131, 139));

    // Tops of the eight option rows measured from Image1's top: option 4 at 4320 twips is 288
    // pixels, less Image1's 80 gives 208.
    const std::array<int, 8> topInPicture{32, 88, 152, 208, 272, 336, 392, 440};
    for (int row = 1; row <= 8; ++row) {
        const QRect box = option(form.get(), row)->geometry();
        QCOMPARE(box.top() - table->y(), topInPicture[row - 1]);
        QCOMPARE(box.height(), 24);
        // Each option ends left of the picture: option 1 spans x 40 to 88, and the picture starts
        // at 104.
        QVERIFY(box.right() < table->x());
    }
    // Label10 shares the picture's top, 1200 twips or 80 pixels.
    QCOMPARE(label(form.get(), "Label10")->y(), table->y());

    // "  m" covers the end of the fourth row, and is drawn over the picture.
    QLabel* m = label(form.get(), "Label7");
    // Label7 at 640,288 sized 41 by 32, less Image1's 104,80, gives 536,208 to 576,239, QRect's
    // inclusive right and bottom.
    QCOMPARE(m->geometry().translated(-table->pos()), QRect(QPoint(536, 208), QPoint(576, 239)));
    // childAt returns the topmost child, so Label7 must be stacked above Image1.
    QCOMPARE(form->childAt(m->geometry().center()), m);
}

void Form2Test::resultLabelFollowsTheEvents_data()
{
    // Step is a callable applied to the form, so one column can carry a single action or a
    // sequence built by steps.
    QTest::addColumn<Step>("action");
    QTest::addColumn<QString>("label5"); // "result" stands for the result shown before
    // Every row starts from a result shown for row 3, z1 empty, z2 0.5.
    const QString result = QStringLiteral("result");
    // Clicking any option, even the one already checked, empties Label5; an accepted edit of z1 or
    // z2, typed or pasted, leaves six blanks.
    QTest::newRow("option clicked empties it") << choosing(1) << QString();
    QTest::newRow("same option clicked empties it") << choosing(3) << QString();
    QTest::newRow("digit typed into z1") << typing("Text1", QStringLiteral("1")) << sixBlanks;
    QTest::newRow("digit typed into z2") << typing("Text2", QStringLiteral("1")) << sixBlanks;
    QTest::newRow("backspace in z2") << pressing("Text2", Qt::Key_Backspace) << sixBlanks;
    QTest::newRow("paste into z1") << pasting("Text1", QStringLiteral("x")) << sixBlanks;
    // Keys the filter swallows, a Backspace with nothing to delete, and edits of Text3 or Text4
    // leave the shown result alone.
    QTest::newRow("letter into z2 swallowed") << typing("Text2", QStringLiteral("a")) << result;
    QTest::newRow("backspace in empty z1") << pressing("Text1", Qt::Key_Backspace) << result;
    QTest::newRow("typing into n") << typing("Text3", QStringLiteral("7")) << result;
    QTest::newRow("editing Text4")
        << steps({pressing("Text4", Qt::Key_Backspace), typing("Text4", QStringLiteral("5"))})
        << result;
    // Calcolo with unchanged inputs shows the same result again.
    QTest::newRow("Calcolo again") << calcolo() << result;
    // Typing 1 after the 0.5 already in z2 makes 0.51, so the new result is worked out for that.
    QTest::newRow("z2 changed then Calcolo")
        << steps({typing("Text2", QStringLiteral("1")), calcolo()}) << expected(3, 0, 0.51, 0);
    // -2 typed into the empty z1 with row 1 chosen makes a walk that faults, leaving seven blanks.
    QTest::newRow("fault leaves seven blanks")
        << steps({typing("Text1", QStringLiteral("-2")), choosing(1), calcolo()}) << sevenBlanks;
}

void Form2Test::resultLabelFollowsTheEvents()
{
    QFETCH(Step, action);
    QFETCH(QString, label5);

    // Every row starts from the same shown result: row 3, z1 left empty, z2 0.5, and the empty z1
    // is worked out as 0.
    choosing(3)(form.get());
    typing("Text2", QStringLiteral("0.5"))(form.get());
    calcolo()(form.get());
    const QString result = label(form.get(), "Label5")->text();
    QCOMPARE(result, expected(3, 0, 0.5, 0));

    action(form.get());
    // The sentinel "result" is swapped for the text captured before the action, which the data
    // function cannot know.
    QCOMPARE(label(form.get(), "Label5")->text(), label5 == QLatin1String("result") ? result : label5);
}

void Form2Test::keyFilterLetsOnlyNumberCharactersThrough_data()
{
    // box names the text box whose final text is compared.
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<Step>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("0.5") << QByteArray("Text1") << typing("Text1", QStringLiteral("0.5"))
                         << QStringLiteral("0.5");
    // The comma is dropped, so 1,5 becomes 15, not a decimal.
    QTest::newRow("comma swallowed") << QByteArray("Text2") << typing("Text2", QStringLiteral("1,5"))
                                     << QStringLiteral("15");
    // e is a letter to the filter, so an exponent cannot be typed; only 1-3 reaches the box.
    QTest::newRow("exponent e swallowed")
        << QByteArray("Text1") << typing("Text1", QStringLiteral("1e-3")) << QStringLiteral("1-3");
    // The filter checks characters, not the shape of a number: signs and stops pass wherever they
    // fall, and repeated stops too.
    QTest::newRow("signs and stops anywhere")
        << QByteArray("Text3") << typing("Text3", QStringLiteral("-.5+")) << QStringLiteral("-.5+");
    QTest::newRow("1.2.3") << QByteArray("Text2") << typing("Text2", QStringLiteral("1.2.3"))
                           << QStringLiteral("1.2.3");
    // Letters, the blank, slash, star, comma, an accented letter and a digit from another script
    // are all swallowed, leaving the box empty.
    QTest::newRow("letters blank and others")
        << QByteArray("Text1")
        << steps({typing("Text1", QStringLiteral("aZ x/*,")), typingText("Text1", Qt::Key_Egrave, "è"),
                  typingText("Text1", Qt::Key_unknown, "٣")})
        << QString();
    // Return, keypad Enter and Escape change nothing in the text.
    QTest::newRow("Enter and Escape")
        << QByteArray("Text2")
        << steps({typing("Text2", QStringLiteral("4")), pressing("Text2", Qt::Key_Return),
                  pressing("Text2", Qt::Key_Enter), pressing("Text2", Qt::Key_Escape)})
        << QStringLiteral("4");
    // Three Backspaces clear "  n"; typing it back loses the blanks and the n, so only 2 remains.
    QTest::newRow("n of Text4 cannot be typed back")
        << QByteArray("Text4")
        << steps({pressing("Text4", Qt::Key_Backspace), pressing("Text4", Qt::Key_Backspace),
                  pressing("Text4", Qt::Key_Backspace), typing("Text4", QStringLiteral("  n")),
                  typing("Text4", QStringLiteral("2"))})
        << QStringLiteral("2");
    // Home, Delete and Right pass the filter: 123, caret to the start, Delete gives 23, Right puts
    // the caret after 2, and 9 makes 293.
    QTest::newRow("caret keys and Delete pass")
        << QByteArray("Text3")
        << steps({typing("Text3", QStringLiteral("123")), pressing("Text3", Qt::Key_Home),
                  [](QWidget* w) { QTest::keyClick(textBox(w, "Text3"), Qt::Key_Delete); },
                  [](QWidget* w) { QTest::keyClick(textBox(w, "Text3"), Qt::Key_Right); },
                  [](QWidget* w) { QTest::keyClicks(textBox(w, "Text3"), QStringLiteral("9")); }})
        << QStringLiteral("293");
    // The clipboard holds 7, yet Ctrl+V leaves the box empty.
    QTest::newRow("Ctrl+V swallowed")
        << QByteArray("Text1")
        << steps({[](QWidget*) { QGuiApplication::clipboard()->setText(QStringLiteral("7")); },
                  pressing("Text1", Qt::Key_V, Qt::ControlModifier)})
        << QString();
    // Ctrl+X with everything selected must leave 12 standing.
    QTest::newRow("Ctrl+X swallowed")
        << QByteArray("Text2")
        << steps({typing("Text2", QStringLiteral("12")), selectingAll("Text2"),
                  [](QWidget* w) { QTest::keyClick(textBox(w, "Text2"), Qt::Key_X, Qt::ControlModifier); }})
        << QStringLiteral("12");
    // The final Shift+Insert pastes the 7 put on the clipboard first, which shows that Ctrl+C
    // copied nothing over it.
    QTest::newRow("Ctrl+C swallowed")
        << QByteArray("Text2")
        << steps({[](QWidget*) { QGuiApplication::clipboard()->setText(QStringLiteral("7")); },
                  typing("Text2", QStringLiteral("12")), selectingAll("Text2"),
                  [](QWidget* w) { QTest::keyClick(textBox(w, "Text2"), Qt::Key_C, Qt::ControlModifier); },
                  pressing("Text2", Qt::Key_Insert, Qt::ShiftModifier)})
        << QStringLiteral("127");
    // Pasting bypasses the key filter, so text no key could type lands whole.
    QTest::newRow("Shift+Insert pastes unfiltered")
        << QByteArray("Text1") << pasting("Text1", QStringLiteral("1e-3 abc"))
        << QStringLiteral("1e-3 abc");
}

void Form2Test::keyFilterLetsOnlyNumberCharactersThrough()
{
    QFETCH(QByteArray, box);
    QFETCH(Step, keys);
    QFETCH(QString, text);

    // The keys are replayed, then the named box is compared with the expected text.
    keys(form.get());
    QCOMPARE(textBox(form.get(), box.constData())->text(), text);
}

// One request from end to end: row 5, z1 0, z2 0.5, n 2, typed and clicked as a user does.
void Form2Test::roadOfOneRequest()
{
    click(option(form.get(), 5));
    type(form.get(), "Text1", QStringLiteral("0"));
    // The first accepted edit already blanks the result to six spaces.
    QCOMPARE(label(form.get(), "Label5")->text(), sixBlanks);
    type(form.get(), "Text2", QStringLiteral("0.5"));
    type(form.get(), "Text3", QStringLiteral("2"));
    click(button(form.get(), "Command1"));
    // Row 5 from 0 to 0.5 with n 2 shows 0.0161, written out literally rather than through
    // expected.
    QCOMPARE(label(form.get(), "Label5")->text(), QStringLiteral("0.0161"));
    // A walk that completes opens no dialog the watcher sees.
    QCOMPARE(watcher->seen.size(), 0);
}

void Form2Test::keyPressesOnlyTheFocusedButton_data()
{
    QTest::addColumn<QByteArray>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("computes");

    // none is an empty modifier set; keypad Enter carries KeypadModifier, as a real keypad key
    // does.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers keypad(Qt::KeypadModifier);
    // Return, keypad Enter and Space on a focused Calcolo compute; the same Return and Enter keys
    // in z1 do not.
    QTest::newRow("Return on Calcolo") << QByteArray("Command1") << int(Qt::Key_Return) << none << true;
    QTest::newRow("keypad Enter on Calcolo")
        << QByteArray("Command1") << int(Qt::Key_Enter) << keypad << true;
    QTest::newRow("Space on Calcolo") << QByteArray("Command1") << int(Qt::Key_Space) << none << true;
    // The key filter swallows it, and the window has no default button to press instead.
    QTest::newRow("Return in z1") << QByteArray("Text1") << int(Qt::Key_Return) << none << false;
    QTest::newRow("keypad Enter in z1") << QByteArray("Text1") << int(Qt::Key_Enter) << keypad << false;
}

// The key goes to the window, as the user's does, and reaches whatever has the focus.
void Form2Test::keyPressesOnlyTheFocusedButton()
{
    QFETCH(QByteArray, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, computes);

    click(option(form.get(), 3));
    type(form.get(), "Text2", QStringLiteral("0.5"));
    type(form.get(), "Text1", QStringLiteral("0"));
    // Typing into z1 last leaves six blanks, so any computed result must come from the key.
    QCOMPARE(label(form.get(), "Label5")->text(), sixBlanks);
    auto* target = form->findChild<QWidget*>(QString::fromLatin1(focus));
    target->setFocus();
    QVERIFY(target->hasFocus());

    // Sent to the QWindow, not the widget, so Qt routes it to the focus widget as it does a real
    // key.
    QTest::keyClick(form->windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(label(form.get(), "Label5")->text(), computes ? expected(3, 0, 0.5, 0) : sixBlanks);
    // Text1 still holds 0, so the filter swallowed Return and Enter without changing the text.
    QCOMPARE(textBox(form.get(), "Text1")->text(), QStringLiteral("0"));
    QCOMPARE(watcher->seen.size(), 0);
}

void Form2Test::heldKeyClicksOnceWhenLetGo_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("z1");
    QTest::addColumn<QString>("opens"); // the one dialog the click opens
    QTest::addColumn<QString>("title");

    // The three keys that click a focused push button, each paired below with a long walk and a
    // reading error.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, {}},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Space", Qt::Key_Space, {}}};
    for (const auto& k : keys) {
        // z1 -10000 against z2 10000 makes a walk long enough for a progress dialog; 1..2 in z1
        // fails to read and opens a message box instead.
        QTest::addRow("%s, long walk", k.name)
            << int(k.key) << k.modifiers << QStringLiteral("-10000")
            << QStringLiteral("QProgressDialog") << QStringLiteral("Calcolo");
        QTest::addRow("%s, reading error", k.name)
            << int(k.key) << k.modifiers << QStringLiteral("1..2") << QStringLiteral("QMessageBox")
            << QStringLiteral("Errore di lettura");
    }
}

// Held for about a second on "Calcolo": the button stays down, clicks once when the key is let
// go, and no repeat of the key reaches the dialog that the click opens.
void Form2Test::heldKeyClicksOnceWhenLetGo()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, z1);
    QFETCH(QString, opens);
    QFETCH(QString, title);

    click(option(form.get(), 3));
    type(form.get(), "Text1", z1);
    type(form.get(), "Text2", QStringLiteral("10000"));
    QPushButton* calcolo = button(form.get(), "Command1");
    calcolo->setFocus();

    HeldKey held(Qt::Key(key), modifiers, 30);
    bool downWhileHeld = false;
    // -1 means beforeRelease never ran, which then fails the comparison with 0 below.
    qsizetype dialogsWhileHeld = -1;
    held.beforeRelease = [&] {
        downWhileHeld = calcolo->isDown();
        dialogsWhileHeld = watcher->seen.size();
    };
    // The watcher may answer only once the key is up, so a dialog reported answered was not closed
    // by any repeat of the held key.
    watcher->mayAnswer = [&held] { return held.released(); };
    // Waits up to 15 seconds for the release and for no modal dialog to remain.
    QTRY_VERIFY_WITH_TIMEOUT(held.released() && !QApplication::activeModalWidget(), 15000);

    QVERIFY(downWhileHeld);
    // No dialog before the release: the click came on key up, not key down.
    QCOMPARE(dialogsWhileHeld, 0);
    QCOMPARE(watcher->seen.size(), 1);
    const ModalWatcher::Seen& dialog = watcher->seen.first();
    QCOMPARE(dialog.className, opens);
    QCOMPARE(dialog.title, title);
    // Up until the watcher answered it, after the release: no key took it away.
    QVERIFY(dialog.answered);
    // A progress dialog must have advanced before it was cancelled.
    if (opens == QLatin1String("QProgressDialog"))
        QVERIFY(dialog.valueAtCancel > 0);
    // Either way the walk left no result, and the button is no longer down.
    QCOMPARE(label(form.get(), "Label5")->text(), sevenBlanks);
    QVERIFY(!calcolo->isDown());
}

// Drawn, with the focus on it, exactly as a plain push button of the same text, font and place.
void Form2Test::focusedButtonLooksLikeAnyPushButton()
{
    QPushButton* calcolo = button(form.get(), "Command1");
    // Calcolo's grab below must match this image pixel for pixel, focus frame included.
    const QImage expectedLook = plainFocusedLook(calcolo);
    calcolo->setFocus();
    QVERIFY(calcolo->hasFocus());
    QCOMPARE(calcolo->grab().toImage(), expectedLook);
}

void Form2Test::faultIsReportedAndTheProgramGoesOn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("z1");
    QTest::addColumn<QString>("z2");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("where");

    // Each row makes the walk fault; kind is a phrase the message must contain, and where is the z
    // it must name.
    QTest::newRow("arcsin beyond 1") << 1 << "1" << "2" << "" << "radice quadrata di un numero negativo"
                                     << "z = 1.0001";
    QTest::newRow("arcsin at exactly 1")
        << 4 << "0.9999" << "1" << "" << "divisione per zero" << "z = 1:";
    QTest::newRow("root of a negative z") << 7 << "-0.5" << "-0.4" << "0.5"
                                          << "non ha un valore reale finito" << "z = -0.4999";
    // The row name and message say that z this large cannot advance, so the walk would never end.
    QTest::newRow("z too large to advance") << 3 << "17179869184" << "17179869185" << ""
                                            << "non finirebbe mai" << "z = 17179869184";
}

void Form2Test::faultIsReportedAndTheProgramGoesOn()
{
    QFETCH(int, row);
    QFETCH(QString, z1);
    QFETCH(QString, z2);
    QFETCH(QString, n);
    QFETCH(QString, kind);
    QFETCH(QString, where);

    click(option(form.get(), row));
    type(form.get(), "Text1", z1);
    type(form.get(), "Text2", z2);
    type(form.get(), "Text3", n);
    click(button(form.get(), "Command1"));

    // A fault leaves seven blanks, exactly one message box titled Errore di calcolo, and the
    // window still shown.
    QCOMPARE(label(form.get(), "Label5")->text(), sevenBlanks);
    QCOMPARE(watcher->seen.size(), 1);
    const ModalWatcher::Seen& box = watcher->seen.first();
    QCOMPARE(box.className, QStringLiteral("QMessageBox"));
    QCOMPARE(box.title, QStringLiteral("Errore di calcolo"));
    QVERIFY2(box.text.contains(kind), qPrintable(box.text));
    QVERIFY2(box.text.contains(where), qPrintable(box.text));
    QVERIFY(form->isVisible());

    // The next click computes afresh.
    click(option(form.get(), 3));
    // clear and setText bypass the key filter, setting z1 empty and z2 to 0.5 directly.
    textBox(form.get(), "Text1")->clear();
    textBox(form.get(), "Text2")->setText(QStringLiteral("0.5"));
    click(button(form.get(), "Command1"));
    QCOMPARE(label(form.get(), "Label5")->text(), expected(3, 0, 0.5, 0));
    // Still one dialog: the second walk gave its result without any message.
    QCOMPARE(watcher->seen.size(), 1);
}

// A system out of threads: the computation is lost and told, not shown with the last result.
void Form2Test::walkThatGetsNoThreadIsReported()
{
#ifndef QV_THREAD_REFUSAL
    // Skipped unless the build defines QV_THREAD_REFUSAL, which also brings in threadrefusal.h.
    QSKIP("needs the test's own pthread_create, left out of sanitized builds");
#else
    click(option(form.get(), 1));
    type(form.get(), "Text1", QStringLiteral("0"));
    type(form.get(), "Text2", QStringLiteral("0.5"));
    click(button(form.get(), "Command1"));
    // A real result is shown first, so a lost walk can be told apart from one that kept the old
    // text.
    QCOMPARE(label(form.get(), "Label5")->text(), QStringLiteral("0.12783"));

    click(option(form.get(), 3));
    const Step backspace = pressing("Text2", Qt::Key_Backspace);
    // Text1 loses its 0 and takes -2; Text2 loses all three characters of 0.5 and takes 0.
    steps({pressing("Text1", Qt::Key_Backspace), typing("Text1", QStringLiteral("-2")), backspace,
           backspace, backspace, typing("Text2", QStringLiteral("0"))})(form.get());
    QCOMPARE(textBox(form.get(), "Text1")->text(), QStringLiteral("-2"));
    QCOMPARE(textBox(form.get(), "Text2")->text(), QStringLiteral("0"));
    // The refused thread makes QThread::start print a critical message; ignoreMessage declares it
    // expected, and Qt Test fails the case if it never comes.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^QThread::start: ")));
    {
        // noThreads lives only inside this block, so only this click meets the refusal.
        const ThreadRefusal noThreads;
        click(button(form.get(), "Command1"));
    }
    QCOMPARE(label(form.get(), "Label5")->text(), sevenBlanks);
    QCOMPARE(watcher->seen.size(), 1);
    QCOMPARE(watcher->seen.first().title, QStringLiteral("Errore imprevisto"));
    QCOMPARE(watcher->seen.first().text,
             QStringLiteral("Il calcolo si è interrotto: il sistema non ha risorse per un nuovo "
                            "thread.\n\nNessun risultato è stato scritto."));

    // With threads to be had again, the same click computes.
    click(button(form.get(), "Command1"));
    // The same inputs, row 3 from -2 to 0, now give the core's result.
    QCOMPARE(label(form.get(), "Label5")->text(), expected(3, -2, 0, 0));
    QCOMPARE(watcher->seen.size(), 1);
#endif
}

void Form2Test::pastedTextIsReadAsItStands_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("z1");
    QTest::addColumn<QString>("z2");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("message"); // empty: no message
    QTest::addColumn<QString>("shown");   // what Label5 shows afterwards

    // half is row 1 from 0 to 0.5, what rows show when their odd input is never read or is trimmed
    // away.
    const QString half = expected(1, 0, 0.5, 0);
    QTest::newRow("z1 with two stops") << 1 << "1.2.3" << "0.5" << "" << "z1 contiene «1.2.3»"
                                       << sevenBlanks;
    QTest::newRow("z2 a lone minus") << 2 << "0" << "-" << "" << "z2 contiene «-»" << sevenBlanks;
    QTest::newRow("n pasted out of range") << 5 << "0" << "0.5" << "1e999" << "n contiene «1e999»"
                                           << sevenBlanks;
    QTest::newRow("n pasted letters, row 7") << 7 << "0" << "0.5" << "abc" << "n contiene «abc»"
                                             << sevenBlanks;
    // Row 1 does not read n, so letters there raise nothing.
    QTest::newRow("n not read in row 1") << 1 << "0" << "0.5" << "abc" << "" << half;
    // Both z1 and z2 are bad, yet only z1 is named, so z1 is read first.
    QTest::newRow("z1 read before z2") << 1 << "+" << "-" << "" << "z1 contiene «+»" << sevenBlanks;
    // Leading and trailing line breaks, tabs and no-break spaces are stripped before reading.
    QTest::newRow("line breaks around, from a terminal")
        << 1 << "0\n" << "0.5\r\n" << "" << "" << half;
    QTest::newRow("tabs and no-break spaces around, from a spreadsheet")
        << 5 << "\t0\u00A0" << " 0.5\t" << "\u00A02\r\n" << "" << expected(5, 0, 0.5, 2);
    // A break inside the text is quoted as ⏎, so the quote stays on one line.
    QTest::newRow("line break inside is quoted on one line")
        << 1 << "0.5\n1\r\n2" << "0.5" << "" << "z1 contiene «0.5⏎1⏎2»" << sevenBlanks;
    // 10,001 characters are quoted as their first 40 and an ellipsis.
    QTest::newRow("long text quoted short")
        << 1 << QString(10000, u'7') + u'x' << "0.5" << ""
        << "z1 contiene «" + QString(40, u'7') + "…»" << sevenBlanks;
    // 3000 lines of 1.5 are quoted short, with their line marks.
    QTest::newRow("long paste of lines quoted short")
        << 3 << "0" << QStringLiteral("1.5\n").repeated(3000) << "" << "z2 contiene «1.5⏎1.5⏎"
        << sevenBlanks;
    // 40,000 characters: past the 32,767 a text box keeps unless told otherwise.
    QTest::newRow("long paste read whole")
        << 3 << QString(39999, u'0') + u'5' << "0.5" << "" << "" << QStringLiteral("0");
}

void Form2Test::pastedTextIsReadAsItStands()
{
    QFETCH(int, row);
    QFETCH(QString, z1);
    QFETCH(QString, z2);
    QFETCH(QString, n);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    click(option(form.get(), row));
    // Pasted: not every text here can be typed through the filter.
    pasting("Text1", z1)(form.get());
    pasting("Text2", z2)(form.get());
    pasting("Text3", n)(form.get());
    // The boxes hold the pasted text exactly, with nothing filtered out.
    QCOMPARE(textBox(form.get(), "Text1")->text(), z1);
    QCOMPARE(textBox(form.get(), "Text2")->text(), z2);
    click(button(form.get(), "Command1"));

    QCOMPARE(label(form.get(), "Label5")->text(), shown);
    if (message.isEmpty()) {
        QCOMPARE(watcher->seen.size(), 0);
        return;
    }
    QCOMPARE(watcher->seen.size(), 1);
    const ModalWatcher::Seen& box = watcher->seen.first();
    QCOMPARE(box.title, QStringLiteral("Errore di lettura"));
    QVERIFY2(box.text.contains(message), qPrintable(box.text));
    // The quote stands on one line of its own sentence, and the box fits on the screen.
    QCOMPARE(box.text.count(u'\n'), 2);
    QVERIFY(box.text.size() < 200);
    // On failure the message reports the box's frame as x,y widthxheight.
    QVERIFY2(box.onScreen, qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.frame.x())
                                          .arg(box.frame.y()).arg(box.frame.width())
                                          .arg(box.frame.height())));
}

void Form2Test::longWalkStopsWithAnnulla()
{
    // Starts true, so a hook that never ran fails the check below.
    bool optionTookTheClick = true;
    // beforeCancel runs while the progress dialog is up, before the watcher cancels it.
    watcher->beforeCancel = [&](QProgressDialog*) {
        // Neither window takes input while the walk runs.
        click(option(form.get(), 1));
        optionTookTheClick = option(form.get(), 1)->isChecked();
    };
    click(option(form.get(), 3));
    type(form.get(), "Text2", QStringLiteral("10000"));
    QElapsedTimer clock;
    clock.start();
    click(button(form.get(), "Command1"));

    // The whole click, dialog and cancel included, must return within five seconds.
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(watcher->seen.size(), 1);
    const ModalWatcher::Seen& dialog = watcher->seen.first();
    QCOMPARE(dialog.className, QStringLiteral("QProgressDialog"));
    // Application modal, which is why the click on option 1 inside the hook could not reach the
    // form.
    QVERIFY(dialog.applicationModal);
    QCOMPARE(dialog.cancelText, QStringLiteral("Annulla"));
    QVERIFY(dialog.valueAtCancel > 0);
    QVERIFY(!optionTookTheClick);
    // Stopped: the seven blanks, and no message after the dialog.
    QCOMPARE(label(form.get(), "Label5")->text(), sevenBlanks);
    // Option 3 stays checked, as the hook's click was ignored.
    QVERIFY(option(form.get(), 3)->isChecked());
}

// Minimizing the window that started the walk, or the dialog itself, leaves "Annulla" in sight.
void Form2Test::progressStaysInReach()
{
    // Each flag starts at the value that fails its check, so a hook that never ran shows up.
    bool shownOverTheWindow = false;
    bool minimizeButton = true;
    bool visibleWithWindowMinimized = false;
    bool backAfterMinimized = false;
    watcher->beforeCancel = [&](QProgressDialog* dialog) {
        shownOverTheWindow = form->frameGeometry().contains(dialog->frameGeometry());
        // Without a minimize button the dialog cannot be minimized from its title bar.
        minimizeButton = dialog->windowFlags() & Qt::WindowMinimizeButtonHint;
        // With the form minimized and 50 ms given, the dialog must stay visible and not minimized.
        form->showMinimized();
        QTest::qWait(50);
        visibleWithWindowMinimized = dialog->isVisible() && !dialog->isMinimized();
        dialog->showMinimized();
        // The dialog, minimized from code, must come back on its own within qWaitFor's default
        // five seconds.
        backAfterMinimized = QTest::qWaitFor([&] { return dialog->isVisible() && !dialog->isMinimized(); });
    };
    click(option(form.get(), 3));
    // z from -10000000 to 10000000 keeps the walk running while the hook works.
    type(form.get(), "Text1", QStringLiteral("-10000000"));
    type(form.get(), "Text2", QStringLiteral("10000000"));
    click(button(form.get(), "Command1"));

    // Only one progress dialog appeared during the whole case.
    QCOMPARE(watcher->count("QProgressDialog"), 1);
    QVERIFY(shownOverTheWindow);
    QVERIFY(!minimizeButton);
    QVERIFY(visibleWithWindowMinimized);
    QVERIFY(backAfterMinimized);
    QCOMPARE(label(form.get(), "Label5")->text(), sevenBlanks);
}

// The dialog keeps the user's clicks away; one from code, while the dialog is up, is ignored.
// z2 is made short first, so that a second walk, had one started, would end at once and show a
// result (two long ones would keep calling their dialogs forward over each other, never ending).
void Form2Test::calcoloDuringAWalkStartsNoOther()
{
    // The watcher cancels after two seconds; the timer below fires at one, mid-walk.
    watcher->cancelAfterMs = 2000;
    QPushButton* calcolo = button(form.get(), "Command1");
    bool dialogUpAtClick = false;
    // The timer fires inside the walk's modal loop; with calcolo as its context it is dropped if
    // the button goes first.
    QTimer::singleShot(1000, calcolo, [&] {
        dialogUpAtClick = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        textBox(form.get(), "Text2")->setText(QStringLiteral("0.5"));
        // A click from code reaches the button even under a modal dialog; no second walk or dialog
        // may follow it.
        calcolo->click();
    });
    click(option(form.get(), 3));
    type(form.get(), "Text2", QStringLiteral("100000"));
    click(calcolo);

    QVERIFY(dialogUpAtClick);
    QCOMPARE(watcher->count("QProgressDialog"), 1);
    // The change of z2 blanked the result; nothing computed since, and the walk was stopped.
    QCOMPARE(label(form.get(), "Label5")->text(), sixBlanks);
}

void Form2Test::resultTooWideIsCutVisibly_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("z1");
    QTest::addColumn<QString>("z2");
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("fits");

    QTest::newRow("road of one request") << 5 << "0" << "0.5" << "2" << true;
    QTest::newRow("negative, fits") << 3 << "-3" << "0" << "" << true;
    QTest::newRow("fifty digits") << 7 << "-0.0003" << "0.5" << "-3" << false;
    QTest::newRow("decimals past the edge") << 8 << "100000000" << "100000001" << "" << false;
}

void Form2Test::resultTooWideIsCutVisibly()
{
    QFETCH(int, row);
    QFETCH(QString, z1);
    QFETCH(QString, z2);
    QFETCH(QString, n);
    QFETCH(bool, fits);

    watcher->cancelAfterMs = 600000; // a long walk runs to its end
    click(option(form.get(), row));
    type(form.get(), "Text1", z1);
    type(form.get(), "Text2", z2);
    type(form.get(), "Text3", n);
    click(button(form.get(), "Command1"));

    auto* result = qobject_cast<ResultLabel*>(label(form.get(), "Label5"));
    QVERIFY(result);
    // An empty n converts to 0 here.
    const QString whole = expected(row, z1.toDouble(), z2.toDouble(), n.toDouble());
    QCOMPARE(result->text(), whole);
    // The label keeps its layout box however long the text: 12600,9600 twips sized 2175 by 420,
    // divided by 15.
    QCOMPARE(result->geometry(), QRect(840, 640, 145, 28));

    // A tooltip help event aimed at the label's centre, the kind the toolkit sends on hover.
    QHelpEvent hover(QEvent::ToolTip, result->rect().center(), result->mapToGlobal(result->rect().center()));
    // Any earlier tooltip is hidden first, so only one raised by this event counts.
    QToolTip::hideText();
    QApplication::sendEvent(result, &hover);
    if (fits) {
        // Drawn exactly as a plain label draws it, with no tooltip.
        QCOMPARE(result->shownText(), whole);
        // A plain QLabel with every look-affecting property copied, on the same parent and place,
        // for a pixel comparison.
        QLabel plain(whole, form.get());
        plain.setFont(result->font());
        plain.setPalette(result->palette());
        plain.setFrameStyle(result->frameStyle());
        plain.setIndent(result->indent());
        plain.setAlignment(result->alignment());
        plain.setGeometry(result->geometry());
        // Both grabs are converted to RGB32 so that only pixels, not image formats, are compared.
        QCOMPARE(result->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 plain.grab().toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(!QToolTip::isVisible());
    } else {
        const QString shown = result->shownText();
        // A cut result ends in an ellipsis, and what comes before it is the start of the whole
        // text.
        QVERIFY2(shown.endsWith(u'…'), qPrintable(shown));
        QVERIFY(whole.startsWith(shown.chopped(1)));
        // The tooltip may show after a delay, so it is waited for, then it must carry the whole
        // text.
        QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
        QCOMPARE(QToolTip::text(), whole);
    }
}

void Form2Test::toolkitTextsAreItalian()
{
    // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(textBox(form.get(), "Text1")->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->text().remove(u'&').section(u'\t', 0, 0));
    QVERIFY2(texts.contains(QStringLiteral("Incolla")), qPrintable(texts.join(u',')));
    QVERIFY(texts.contains(QStringLiteral("Seleziona tutto")));
}

// QTEST_MAIN creates the application and runs every slot of Form2Test; the moc include supplies
// its Q_OBJECT code.
QTEST_MAIN(Form2Test)
#include "form2_test.moc"
