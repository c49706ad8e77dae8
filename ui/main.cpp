/*
 * Installs Italian toolkit texts and the icon, shows the title window maximized, and runs the
 * event loop.
 */
#include "form1.h"
#include "pictures.h"
#include "translations.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installItalianToolkitTexts(app);
    QApplication::setWindowIcon(QIcon(pictures::programIcon));
    Form1 form1;
    form1.showMaximized();
    return QApplication::exec();
}
