#include "messages.h"

#include <QLocale>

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
        .arg(field, text, what);
}

} // namespace messages
