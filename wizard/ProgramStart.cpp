#include "wizard/ProgramStart.h"

#include <QApplication>
#include <QMainWindow>

namespace wizard {

int programMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tafelix"));
    QApplication::setOrganizationName(QStringLiteral("Lumora"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Tafelix"));
    w.resize(640, 480);
    w.show();
    return app.exec();
}

} // namespace wizard
