#include "app/ModuleOrder.h"
#include "Classes/Instance/Startup.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return RunBootstrap(arguments, ProgramModules());
}
