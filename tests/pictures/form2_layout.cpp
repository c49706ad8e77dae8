#include "form2_layout.h"

#include "form2.h"

#include <QWidget>

namespace {
QRect placeOf(const QWidget& window, const QString& name)
{
    const auto* control = window.findChild<QWidget*>(name);
    return control ? control->geometry() : QRect();
}
} // namespace

// Read off the real calculation window, so a control moved there moves here too.
Form2Geometry form2Geometry()
{
    const Form2 form2;
    Form2Geometry g{
        .image1 = placeOf(form2, QStringLiteral("Image1")),
        .image2 = placeOf(form2, QStringLiteral("Image2")),
        .label5 = placeOf(form2, QStringLiteral("Label5")),
        .label7 = placeOf(form2, QStringLiteral("Label7")),
        .options = {},
    };
    for (std::size_t i = 0; i < g.options.size(); ++i)
        g.options[i] = placeOf(form2, QStringLiteral("Option%1").arg(i + 1));
    return g;
}
