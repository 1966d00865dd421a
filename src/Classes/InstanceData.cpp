#include "Classes/InstanceData.h"

#include "Classes/Exceptions.h"
#include "Classes/Factory.h"
#include "Classes/MessageDispatcher.h"
#include "Classes/PathRoutines.h"

#include <QDir>
#include <QUuid>

#include <algorithm>
#include <thread>

namespace {
const QString cMainCategory = QStringLiteral("Ondalis");
const QString cOptionsSection = QStringLiteral("Options");
} // namespace

TInstanceData::TInstanceData(IConfigurationPtr iConfig, const QString& iRootFolder)
    : fConfig(std::move(iConfig)),
      fRootFolder(IncludeTrailingDelimiter(iRootFolder.isEmpty() ? GetExeFolder() : iRootFolder)) {
    Check(fConfig != nullptr, "An instance needs a configuration store");
    const int priority =
        fConfig->ReadInteger(cMainCategory, cOptionsSection, QStringLiteral("DispatchThreadPriority"),
                             static_cast<int>(TThreadPriority::tpLower));
    fMessageDispatcher =
        std::make_unique<TMessageDispatcher>(static_cast<TThreadPriority>(std::clamp(priority, 0, 6)));
    fLogger = std::make_shared<TLogger>(*fMessageDispatcher);
}

TInstanceData::~TInstanceData() {
    fFactory.reset();
    fLogger.reset();
    if (fMessageDispatcher->IsOwnThread()) {
        // The last object that held the instance was freed by a delivery: that
        // delivery is still running on the dispatcher, so another thread stops it.
        std::thread([dispatcher = std::move(fMessageDispatcher)]() mutable { dispatcher.reset(); }).detach();
        return;
    }
    fMessageDispatcher.reset();
}

IMessageDispatcher& TInstanceData::GetMessageDispatcher() {
    return *fMessageDispatcher;
}

IFactory& TInstanceData::GetFactory() {
    std::call_once(fFactoryCreated, [this] { fFactory = std::make_unique<TFactory>(weak_from_this()); });
    return *fFactory;
}

TGlobalOptions TInstanceData::GetOptions() {
    std::lock_guard lock(fLock);
    return fOptions;
}

void TInstanceData::SetOptions(TGlobalOptions iOptions) {
    std::lock_guard lock(fLock);
    fOptions = iOptions;
}

QString TInstanceData::GetTempFilename(const QString& iExtension) {
    QString folder;
    {
        std::lock_guard lock(fLock);
        folder = fTempFolder;
    }
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Ondalis-") + QUuid::createUuid().toString(QUuid::WithBraces) +
                                 iExtension);
}

void TInstanceData::SetTempFolder(const QString& iFolder) {
    std::lock_guard lock(fLock);
    fTempFolder = iFolder;
}
