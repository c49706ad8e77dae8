#pragma once

#include "calc/fault.h"
#include "calc/numbers.h"

#include <QString>

#include <exception>

class QWidget;

// What the calculation window tells the user when a computation cannot give a result.
namespace messages {

QString faultTitle();
// The kind of fault and the z of the step at which it arose.
QString faultText(const calc::Fault& fault);

QString readingTitle();
// Which field (z1, z2 or n) could not be read, and its text on one line, a long or wide one cut
// short so that the box shows where the quote ends.
QString readingText(const QString& field, const QString& text, calc::ReadError error);

QString failureTitle();
// A computation that the machine could not carry out (no memory, no thread for it).
QString failureText(const std::exception& failure);

// Opens a warning box over parent and returns when the user has closed it. The text is shown as
// plain text: it may quote what the user pasted, which is never read as markup.
void warn(QWidget* parent, const QString& title, const QString& text);

} // namespace messages
