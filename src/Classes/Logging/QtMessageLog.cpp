/*
 * Routes Qt's process-wide message output: texts of the sound layer's category go to a logger's
 * SystemLog with a level taken from the Qt type, the rest to the handler that was in place before.
 * The constructor installs the plain function HandleMessage and the destructor puts the former one
 * back. Both share the one TRoute with HandleMessage, under its lock.
 */
#include "Classes/Logging/QtMessageLog.h"

#include "Classes/Logging/Logger.h"
#include "Platform/Sound/Library/SoundLog.h"

#include <QtGlobal>

#include <cstring>
#include <mutex>

namespace {

// Qt's handler is a plain function: what it needs lives here, for the one route installed.
struct TRoute {
    std::mutex Lock;
    std::weak_ptr<ILogger> Logger;
    QtMessageHandler Previous = nullptr;
    bool Installed = false;
};

TRoute& Route() {
    static TRoute route;
    return route;
}

TLogCategory CategoryOf(QtMsgType iType) {
    switch (iType) {
    case QtCriticalMsg:
    case QtFatalMsg:
        return TLogCategory::lcError;
    case QtWarningMsg:
        return TLogCategory::lcWarning;
    default:
        return TLogCategory::lcInfo;
    }
}

void HandleMessage(QtMsgType iType, const QMessageLogContext& iContext, const QString& iMessage) {
    TRoute& route = Route();
    ILoggerPtr logger;
    QtMessageHandler previous = nullptr;
    {
        // Held only to copy the two targets: SystemLog and the previous handler run unlocked, so a
        // Qt message they raise can re-enter here without deadlock.
        std::lock_guard lock(route.Lock);
        previous = route.Previous;
        if (iContext.category && std::strcmp(iContext.category, lcOndalisSound().categoryName()) == 0)
            logger = route.Logger.lock();
    }
    if (logger) {
        logger->SystemLog(CategoryOf(iType), iMessage);
        return;
    }
    if (previous)
        previous(iType, iContext, iMessage);
}

} // namespace

TQtMessageLog::TQtMessageLog(const std::shared_ptr<ILogger>& iLogger) {
    TRoute& route = Route();
    std::lock_guard lock(route.Lock);
    route.Logger = iLogger;
    // Installing twice would return HandleMessage itself as Previous, and an unclaimed message
    // would then recurse without end.
    if (!route.Installed) {
        route.Previous = qInstallMessageHandler(HandleMessage);
        route.Installed = true;
    }
}

TQtMessageLog::~TQtMessageLog() {
    TRoute& route = Route();
    std::lock_guard lock(route.Lock);
    route.Logger.reset();
    if (route.Installed) {
        qInstallMessageHandler(route.Previous);
        route.Previous = nullptr;
        route.Installed = false;
    }
}
