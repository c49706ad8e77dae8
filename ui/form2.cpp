#include "form2.h"

#include "appearance.h"
#include "messages.h"
#include "numerickeyfilter.h"
#include "pictures.h"
#include "pushbutton.h"
#include "resultlabel.h"
#include "walkrunner.h"

#include "calc/integrand.h"
#include "calc/numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <limits>

using appearance::addLabel;
using appearance::addPicture;
using appearance::twips;

namespace {

const QString sixBlanks(6, QLatin1Char(' '));   // z1 or z2 changed since the last result
const QString sevenBlanks(7, QLatin1Char(' ')); // a computation is running, or was abandoned
const QString text4Opening = QStringLiteral("  n");
// Where the window goes when the user restores it from maximized.
constexpr QRect restoredGeometry = twips(60, 345, 4680, 3195);

void setSingleBorder(QLabel* label)
{
    // The sunken edge of a bordered label in a 3D window; a plain line would take the label's
    // blue text colour.
    label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    label->setIndent(1);
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, const QRect& box)
{
    auto* text = new QLineEdit(parent);
    text->setObjectName(name);
    text->setFont(appearance::msSansSerif(appearance::px13_5pt));
    text->setGeometry(box);
    // What is pasted is what is read, however long.
    text->setMaxLength(std::numeric_limits<int>::max());
    return text;
}

} // namespace

Form2::Form2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("combo1."));
    appearance::setBackground(this, appearance::silver);
    setFont(appearance::msSansSerif(appearance::px9_75pt));
    setGeometry(restoredGeometry);

    createControls();
    chainTabOrder();
    showOpeningState();
}

// In the order of the stored layout, which is also the stacking order: Label7, created after
// Image1, lies on top of the formula table.
void Form2::createControls()
{
    const QFont font = appearance::msSansSerif(appearance::px13_5pt);

    constexpr std::array<int, 8> optionTops{1680, 2520, 3480, 4320, 5280, 6240, 7080, 7800};
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        auto* option = new QRadioButton(QString::number(row), this);
        option->setObjectName(QStringLiteral("Option%1").arg(row));
        option->setFont(font);
        appearance::setTextColour(option, appearance::blue);
        option->setGeometry(twips(600, optionTops[i], row == 4 ? 615 : 735, 360));
        connect(option, &QRadioButton::clicked, this, &Form2::optionClicked);
        options[i] = option;
    }

    keyFilter = new NumericKeyFilter(this);
    text4 = addTextBox(this, QStringLiteral("Text4"), twips(1440, 9120, 615, 480));
    text3 = addTextBox(this, QStringLiteral("Text3"), twips(2280, 9120, 855, 495));
    text2 = addTextBox(this, QStringLiteral("Text2"), twips(8520, 9120, 855, 495));
    text1 = addTextBox(this, QStringLiteral("Text1"), twips(8520, 9720, 855, 495));
    for (QLineEdit* text : {text1, text2, text3, text4})
        keyFilter->watch(text);
    connect(text1, &QLineEdit::textChanged, this, &Form2::limitEdited);
    connect(text2, &QLineEdit::textChanged, this, &Form2::limitEdited);

    command1 = new PushButton(QStringLiteral("Calcolo"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setFont(font);
    command1->setGeometry(twips(13320, 8160, 2055, 495));
    connect(command1, &QPushButton::clicked, this, &Form2::calcoloClicked);

    image1 = addPicture(this, QStringLiteral("Image1"), pictures::formulaTable,
                        twips(1560, 1200, 11625, 7350));
    image2 = addPicture(this, QStringLiteral("Image2"), pictures::definiteIntegral,
                        twips(10440, 8760, 1965, 2085));

    label10 = addLabel(this, QStringLiteral("Label10"), QStringLiteral("Selezione"),
                       twips(120, 1200, 1200, 300));
    label10->adjustSize();

    label7 = addLabel(this, QStringLiteral("Label7"), QStringLiteral("  m"),
                      twips(9600, 4320, 615, 480));
    label7->setFont(font);
    setSingleBorder(label7);
    // Stands for the colour of the text in an active title bar: white on the usual schemes.
    appearance::setBackground(label7, label7->palette().color(QPalette::HighlightedText));

    label2 = addLabel(this, QStringLiteral("Label2"), QStringLiteral("Integrale definito"),
                      twips(12600, 9120, 2340, 360));
    label2->setFont(font);
    appearance::setTextColour(label2, appearance::blue);
    label2->adjustSize();

    label5 = new ResultLabel(this);
    appearance::placeLabel(label5, QStringLiteral("Label5"), QString(),
                           twips(12600, 9600, 2175, 420));
    label5->setFont(font);
    appearance::setTextColour(label5, appearance::blue);
    setSingleBorder(label5);

    label4 = addLabel(this, QStringLiteral("Label4"),
                      QStringLiteral("z1 : estremo inferiore d'integrazione"),
                      twips(3960, 9840, 4335, 300));
    label4->adjustSize();

    label3 = addLabel(this, QStringLiteral("Label3"),
                      QStringLiteral("z2 : estremo superiore d'integrazione"),
                      twips(3960, 9240, 4470, 300));
    label3->adjustSize();

    label1 = addLabel(this, QStringLiteral("Label1"),
                      QStringLiteral("GLI INTEGRALI INDEFINITI E DEFINITI DELLLE FUNZIONI  "
                                     "CICLOMETRICHE"),
                      twips(120, 240, 10875, 360));
    label1->setFont(font);
    appearance::setTextColour(label1, appearance::blue);
    label1->adjustSize();
}

// Tab visits "Calcolo", z1, z2, n, the box before n, then the options from 8 up to 1.
void Form2::chainTabOrder()
{
    QWidget::setTabOrder(command1, text1);
    QWidget::setTabOrder(text1, text2);
    QWidget::setTabOrder(text2, text3);
    QWidget::setTabOrder(text3, text4);
    QWidget* previous = text4;
    for (auto it = options.rbegin(); it != options.rend(); ++it) {
        QWidget::setTabOrder(previous, *it);
        previous = *it;
    }
}

void Form2::showOpeningState()
{
    for (QRadioButton* option : options) {
        // An exclusive group refuses to have its last chosen button unchosen.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    // setText, not clear(): the old texts must not come back through undo.
    text1->setText(QString());
    text2->setText(QString());
    text3->setText(QString());
    text4->setText(text4Opening);
    label5->setText(QString());
    command1->setFocus();
}

void Form2::present()
{
    if (isVisible()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    } else {
        showOpeningState();
        // The closed window's native window keeps its maximized size as its normal one. Opened
        // the way it was the first time, from no native window and the layout's place and size,
        // it restores to that place and size again.
        destroy();
        overrideWindowState(Qt::WindowNoState);
        setGeometry(restoredGeometry);
        showMaximized();
    }
    raise();
    activateWindow();
}

void Form2::optionClicked() { label5->setText(QString()); }

void Form2::limitEdited() { label5->setText(sixBlanks); }

// Every option is tested in turn; exclusivity means at most one procedure runs.
void Form2::calcoloClicked()
{
    // The progress dialog holds the user off while a walk runs; a click that reaches the button
    // all the same (from code) starts no walk inside the walk, on the same registers.
    if (computing)
        return;
    const QScopedValueRollback busy(computing, true);
    using Procedure = bool (Form2::*)();
    static constexpr std::array<Procedure, 8> procedures{
        &Form2::prima, &Form2::seconda, &Form2::terza,   &Form2::quarta,
        &Form2::quinta, &Form2::sesta,  &Form2::settima, &Form2::ottava};
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked() && !(this->*procedures[i])())
            return;
    }
}

bool Form2::prima() { return computeRow(1); }
bool Form2::seconda() { return computeRow(2); }
bool Form2::terza() { return computeRow(3); }
bool Form2::quarta() { return computeRow(4); }
bool Form2::quinta() { return computeRow(5); }
bool Form2::sesta() { return computeRow(6); }
bool Form2::settima() { return computeRow(7); }
bool Form2::ottava() { return computeRow(8); }

bool Form2::computeRow(int row)
{
    label5->setText(sevenBlanks);
    const std::optional<double> z1 = readField(text1, QStringLiteral("z1"));
    if (!z1)
        return false;
    const std::optional<double> z2 = readField(text2, QStringLiteral("z2"));
    if (!z2)
        return false;
    // Only rows 5 and 7 use n; the others never look at its field.
    std::optional<double> n = 0.0;
    if (calc::usesExponent(row)) {
        n = readField(text3, QStringLiteral("n"));
        if (!n)
            return false;
    }

    calc::WalkResult result;
    try {
        result = WalkRunner::run(this, [&](const calc::WalkControl& control) {
            return calc::sommatoria(registers, row, *z1, *z2, *n, control);
        });
    } catch (const std::exception& e) {
        // Out of memory or of threads: this computation is lost, the program goes on.
        messages::warn(this, messages::failureTitle(), messages::failureText(e));
        return false;
    }
    switch (result.outcome) {
    case calc::Outcome::Done:
        label5->setText(QString::fromStdString(calc::formatResult(registers.somma)));
        return true;
    case calc::Outcome::Faulted:
        messages::warn(this, messages::faultTitle(), messages::faultText(result.fault));
        return false;
    case calc::Outcome::Stopped:
        break;
    }
    return false;
}

// Empty when the text is no number; the user has then been told which field it was.
std::optional<double> Form2::readField(const QLineEdit* field, const QString& name)
{
    const QString text = field->text();
    const calc::Reading reading = calc::parseNumber(text.toStdString());
    if (reading.error == calc::ReadError::None)
        return reading.value;
    messages::warn(this, messages::readingTitle(),
                   messages::readingText(name, text, reading.error));
    return std::nullopt;
}
