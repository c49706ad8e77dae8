#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form1 form1;
    form1.showMaximized();
    return QApplication::exec();
}
