/*
 * Loads Qt's own Italian texts from Qt's translations directory and installs them into the
 * application, whatever the user's locale.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installItalianToolkitTexts(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return true;
    // A translator that failed to load or install is deleted here, not left as an unused child of
    // app.
    delete translator;
    return false;
}
