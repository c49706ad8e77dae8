#include "messages.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>

#include <new>
#include <system_error>

namespace messages {
namespace {

QString kindText(calc::FaultKind kind)
{
    switch (kind) {
    case calc::FaultKind::NegativeSqrt:
        return QStringLiteral("radice quadrata di un numero negativo");
    case calc::FaultKind::DivisionByZero:
        return QStringLiteral("divisione per zero");
    case calc::FaultKind::NonRealPower:
        return QStringLiteral("la potenza z elevato a n non ha un valore reale finito");
    case calc::FaultKind::Overflow:
        return QStringLiteral("il valore supera il massimo numero rappresentabile (overflow)");
    case calc::FaultKind::InvalidOperation:
        return QStringLiteral("operazione non valida");
    case calc::FaultKind::StuckWalk:
        return QStringLiteral("z è così grande che il passo 0.000001 non lo fa più avanzare: "
                              "il calcolo non finirebbe mai");
    case calc::FaultKind::None:
        break;
    }
    return QStringLiteral("errore sconosciuto");
}

// The shortest text that reads back as the same double: exact, yet without 17-digit noise.
QString numberText(double z)
{
    return QString::number(z, 'g', QLocale::FloatingPointShortest);
}

// How much of a field's text a message quotes: enough to recognise it, short enough for a box
// that fits on any screen.
constexpr qsizetype quoteLength = 40;

bool startsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x0085) || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

// The metrics of the font in which a message box writes its text.
QFontMetrics boxTextMetrics()
{
    QMessageBox box;
    box.ensurePolished();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return label ? label->fontMetrics() : box.fontMetrics();
}

// The field's text on one line: each line break becomes a visible mark, any other invisible
// control or format character a replacement mark. A long text is cut after quoteLength
// characters, a wide one where it would take more room than a number of quoteLength digits: a
// box wraps its text only between words, and a quote wider than the box would push its closing
// mark out of sight.
QString quoted(const QString& text)
{
    const QFontMetrics metrics = boxTextMetrics();
    const int room = metrics.horizontalAdvance(QString(quoteLength, u'0'));
    QString line;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (kept == quoteLength) {
            line += QChar(0x2026); // …
            break;
        }
        const qsizetype before = line.size();
        const QChar c = text.at(i);
        if (startsLineBreak(c)) {
            line += QChar(0x23CE); // ⏎
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            // A surrogate pair is one character, judged by its own category like any other.
            const bool pair =
                c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            const char32_t code = pair ? QChar::surrogateToUcs4(c, text.at(i + 1)) : c.unicode();
            const QChar::Category category = QChar::category(code);
            if (category == QChar::Other_Control || category == QChar::Other_Format
                || category == QChar::Other_Surrogate)
                line += QChar::ReplacementCharacter;
            else
                line += text.mid(i, pair ? 2 : 1);
            if (pair)
                ++i;
        }
        if (metrics.horizontalAdvance(line) > room) {
            line.truncate(before);
            line += QChar(0x2026); // …
            break;
        }
        ++kept;
    }
    return line;
}

} // namespace

QString faultTitle() { return QStringLiteral("Errore di calcolo"); }

QString faultText(const calc::Fault& fault)
{
    return QStringLiteral("Calcolo interrotto per z = %1:\n%2.\n\nNessun risultato è stato scritto.")
        .arg(numberText(fault.z), kindText(fault.kind));
}

QString readingTitle() { return QStringLiteral("Errore di lettura"); }

QString readingText(const QString& field, const QString& text, calc::ReadError error)
{
    const QString what = error == calc::ReadError::OutOfRange
                             ? QStringLiteral("un numero fuori dall'intervallo rappresentabile")
                             : QStringLiteral("che non è un numero");
    return QStringLiteral("Il campo %1 contiene «%2», %3.\n\nNessun calcolo è stato eseguito.")
        .arg(field, quoted(text), what);
}

QString failureTitle() { return QStringLiteral("Errore imprevisto"); }

QString failureText(const std::exception& failure)
{
    const auto* system = dynamic_cast<const std::system_error*>(&failure);
    QString why;
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        why = QStringLiteral("memoria insufficiente");
    else if (system && system->code() == std::errc::resource_unavailable_try_again)
        why = QStringLiteral("il sistema non ha risorse per un nuovo thread");
    else
        why = QStringLiteral("errore del sistema (%1)").arg(QString::fromLocal8Bit(failure.what()));
    return QStringLiteral("Il calcolo si è interrotto: %1.\n\nNessun risultato è stato scritto.")
        .arg(why);
}

void warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

} // namespace messages
