#include "Classes/Startup.h"
#include "app/ModuleOrder.h"

#include <QCoreApplication>

#if defined(__SANITIZE_THREAD__)
// The C library's time-zone state is guarded by a lock of its own that the thread checker
// cannot see: local times taken on two threads at once (start-up and the logger) are not a race.
extern "C" const char* __tsan_default_suppressions() {
    return "race:tzset_internal\n";
}
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return RunBootstrap(arguments, ProgramModules());
}
