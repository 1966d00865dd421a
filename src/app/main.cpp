#include "app/ModuleOrder.h"
#include "Classes/Instance/Startup.h"
#include "GUI/MainWindow/DisplayCheck.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Without a display Qt would abort with its own message; say what is missing instead.
    const QString missingDisplay = MissingDisplayText(QProcessEnvironment::systemEnvironment());
    if (!missingDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", missingDisplay.toLocal8Bit().constData());
        return 1;
    }
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return RunBootstrap(arguments, ProgramModules());
}
