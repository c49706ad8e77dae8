/*
 * Checks how the window shows text that came from the user or from a long result. Pasted or typed
 * values must come back in error boxes as plain text that fits on screen and inside its label. A
 * long result's tooltip must fit the screen. A cut result must start its ink where a fitting one
 * does. Each test gets a fresh ModalWatcher and a maximized, active Form2, so every box that
 * Command1 opens is recorded and closed. widestLine, inkCorner and visibleToolTip measure what the
 * watcher and the widgets report.
 */
#include "form2.h"
#include "modalwatcher.h"
#include "resultlabel.h"
#include "windowtest.h"

#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

// The widest line of a box's text, laid out as its label lays it out.
qreal widestLine(const ModalWatcher::Seen& box)
{
    // Each paragraph is laid out on its own, so a line that would run past textWidth shows up as a
    // natural width above it. For example, an unwrapped 400-pixel line in a 300-pixel label
    // returns 400.
    qreal widest = 0;
    for (const QString& paragraph : box.text.split(u'\n')) {
        QTextLayout layout(paragraph, box.textFont);
        QTextOption option;
        option.setWrapMode(box.textWraps ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.textWidth);
            widest = qMax(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    return widest;
}

// The top left corner of the ink that text leaves in the label: the first row and the first
// column where the label differs from itself drawn empty.
QPoint inkCorner(ResultLabel* label, const QString& text)
{
    label->setText(QString());
    // The empty label is grabbed first as the baseline; both grabs are converted to one format so
    // that their pixels compare directly.
    const QImage empty = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setText(text);
    const QImage inked = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Starts past the image, so a text that leaves no ink returns the image size.
    QPoint corner(inked.width(), inked.height());
    for (int y = 0; y < inked.height(); ++y) {
        for (int x = 0; x < inked.width(); ++x) {
            if (inked.pixel(x, y) != empty.pixel(x, y)) {
                corner.setX(qMin(corner.x(), x));
                corner.setY(qMin(corner.y(), y));
            }
        }
    }
    return corner;
}

QWidget* visibleToolTip()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto it = std::find_if(windows.begin(), windows.end(), [](const QWidget* w) {
        // Matches the tooltip window by its class name, and only while it is visible.
        return w->inherits("QTipLabel") && w->isVisible();
    });
    return it == windows.end() ? nullptr : *it;
}

} // namespace

class UserTextTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pastedTextIsQuotedAsPlainText_data();
    void pastedTextIsQuotedAsPlainText();
    void faultBoxIsPlainText();
    void longResultTooltipFitsTheScreen_data();
    void longResultTooltipFitsTheScreen();
    void cutResultStandsWhereAFittingOneStands_data();
    void cutResultStandsWhereAFittingOneStands();

private:
    std::unique_ptr<Form2> form;
    std::unique_ptr<ModalWatcher> watcher;
};

void UserTextTest::init()
{
    // The watcher is made before the window, so a dialog that opens while the window is being
    // shown is already watched.
    watcher = std::make_unique<ModalWatcher>();
    form = std::make_unique<Form2>();
    showActive(form.get());
}

void UserTextTest::cleanup()
{
    // Hidden so that a tooltip from one row cannot be found by visibleToolTip in the next.
    QToolTip::hideText();
    form.reset();
    watcher.reset();
}

void UserTextTest::pastedTextIsQuotedAsPlainText_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("quote"); // a pattern for what stands between « and »

    // Escaped so that markup and entity characters are matched as they stand, which proves that
    // the box did not render them.
    const auto literal = [](const QString& text) { return QRegularExpression::escape(text); };
    // Puts one code point between "1" and "2". Code points above U+FFFF become a surrogate pair in
    // the QString.
    const auto around = [](char32_t c) {
        return QStringLiteral("1") + QString::fromUcs4(&c, 1) + QStringLiteral("2");
    };
    for (const QString& markup : {QStringLiteral("<b>1</b>"), QStringLiteral("&lt;1&gt;"),
                                  QStringLiteral("<img width=3000 height=3000 src=x>")})
        QTest::addRow("%s", qPrintable(markup)) << markup << literal(markup);
    // One word of letters wider than digits in any font the program is drawn with (a glyph that
    // only some machines have would be drawn as a narrow box on the others).
    QTest::newRow("forty wide letters") << QString(40, u'W') << QStringLiteral("W{1,39}…");
    // In these rows the format character must reach the quote as a replacement character, never as
    // itself.
    QTest::newRow("format character U+200B") << around(0x200B) << QStringLiteral("1�2");
    QTest::newRow("format character U+E0041, a surrogate pair")
        << around(0xE0041) << QStringLiteral("1�2");
    QTest::newRow("format character U+1D173, a surrogate pair")
        << around(0x1D173) << QStringLiteral("1�2");
    // A letter outside the basic plane must come back unchanged, with both halves of its pair.
    QTest::newRow("letter U+1D400, a surrogate pair") << around(0x1D400) << literal(around(0x1D400));
}

void UserTextTest::pastedTextIsQuotedAsPlainText()
{
    QFETCH(QString, pasted);
    QFETCH(QString, quote);

    choosing(1)(form.get());
    pasting("Text1", pasted)(form.get());
    calcolo()(form.get());

    // Exactly one dialog means that the bad value stopped the calculation at the first box.
    QCOMPARE(watcher->seen.size(), 1);
    const ModalWatcher::Seen& box = watcher->seen.first();
    QCOMPARE(box.title, QStringLiteral("Errore di lettura"));
    QCOMPARE(box.textFormat, Qt::PlainText);
    // The quote is put into the pattern raw, so each row's column is a regular expression, not
    // literal text.
    const QRegularExpression whole(QStringLiteral("^Il campo z1 contiene «%1», che non è un numero\\."
                                                  "\n\nNessun calcolo è stato eseguito\\.$")
                                       .arg(quote));
    QVERIFY2(whole.match(box.text).hasMatch(), qPrintable(box.text));
    QVERIFY2(box.onScreen, qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.frame.x())
                                          .arg(box.frame.y()).arg(box.frame.width())
                                          .arg(box.frame.height())));
    // No line runs past the label, so the quote's closing mark is in sight.
    QVERIFY(box.textWidth > 0);
    // Measured with the font, width and wrap mode that the watcher read from the box's own label.
    QVERIFY2(widestLine(box) <= box.textWidth,
             qPrintable(QStringLiteral("%1 > %2").arg(widestLine(box)).arg(box.textWidth)));
}

void UserTextTest::faultBoxIsPlainText()
{
    choosing(1)(form.get());
    typing("Text1", QStringLiteral("1"))(form.get());
    typing("Text2", QStringLiteral("2"))(form.get());
    calcolo()(form.get());

    QCOMPARE(watcher->seen.size(), 1);
    QCOMPARE(watcher->seen.first().title, QStringLiteral("Errore di calcolo"));
    QCOMPARE(watcher->seen.first().textFormat, Qt::PlainText);
}

void UserTextTest::longResultTooltipFitsTheScreen_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("z1");
    QTest::addColumn<QString>("z2");
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("oneLine");

    // In both rows the result is too long for its label, so a tooltip carries the whole of it.
    QTest::newRow("292 digits") << 7 << "0.001" << "0.002" << "-100" << false;
    QTest::newRow("cut in the box, fits one tooltip line")
        << 8 << "100000000" << "100000001" << "" << true;
}

void UserTextTest::longResultTooltipFitsTheScreen()
{
    QFETCH(int, row);
    QFETCH(QString, z1);
    QFETCH(QString, z2);
    QFETCH(QString, n);
    QFETCH(bool, oneLine);

    choosing(row)(form.get());
    typing("Text1", z1)(form.get());
    typing("Text2", z2)(form.get());
    typing("Text3", n)(form.get());
    calcolo()(form.get());
    auto* result = qobject_cast<ResultLabel*>(label(form.get(), "Label5"));
    QVERIFY(result);
    // A shown text that differs from the full text means the label cut it.
    QVERIFY(result->shownText() != result->text());

    QTest::mouseMove(result, result->rect().center());
    // Waits for the tooltip to appear; it appears only after the pointer rests on the label.
    QVERIFY(QTest::qWaitFor([] { return visibleToolTip() != nullptr; }));
    const QWidget* tip = visibleToolTip();
    const QRect available = result->screen()->availableGeometry();
    QVERIFY2(available.contains(tip->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(tip->x()).arg(tip->y())
                            .arg(tip->width()).arg(tip->height())));
    const QString shown = QToolTip::text();
    QCOMPARE(shown.contains(u'\n'), !oneLine);
    // Removing the line breaks must give back the full result exactly: the tooltip may break it
    // into lines but must not drop or add characters.
    QCOMPARE(QString(shown).remove(u'\n'), result->text());
}

void UserTextTest::cutResultStandsWhereAFittingOneStands_data()
{
    QTest::addColumn<int>("indent");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    QTest::newRow("indent 1, as the window sets it") << 1 << Qt::LeftToRight;
    QTest::newRow("QLabel's default indent") << -1 << Qt::LeftToRight;
    // A number reads left to right, and QLabel aligns it by its own direction.
    QTest::newRow("right-to-left window") << 1 << Qt::RightToLeft;
}

void UserTextTest::cutResultStandsWhereAFittingOneStands()
{
    QFETCH(int, indent);
    QFETCH(Qt::LayoutDirection, direction);

    auto* result = qobject_cast<ResultLabel*>(label(form.get(), "Label5"));
    QVERIFY(result);
    // An indent of -1 asks for QLabel's default indent.
    result->setIndent(indent);
    result->setLayoutDirection(direction);
    const QString fits = QStringLiteral("8");
    const QString cut(40, u'8');
    // Each inkCorner call leaves the label holding the text it was given, so shownText can be
    // checked right after.
    const QPoint fitting = inkCorner(result, fits);
    QCOMPARE(result->shownText(), fits);
    const QPoint cutCorner = inkCorner(result, cut);
    QVERIFY(result->shownText() != cut);
    // The cut text must start drawing at the same corner as a one-digit text.
    QCOMPARE(cutCorner, fitting);
}

QTEST_MAIN(UserTextTest)
#include "usertext_test.moc"
