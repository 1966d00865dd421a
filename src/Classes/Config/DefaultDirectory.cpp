/*
 * Looks up the folder stored for a dialog purpose and puts it before relative paths. The resolver
 * uses the lookup with an empty default, so a purpose without a stored folder gives an empty text.
 */
#include "Classes/Config/DefaultDirectory.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/PathRoutines.h"

#include <QDir>

QString GetDefaultDirectory(const IConfigurationPtr& iConfiguration, TDefaultDirectory iPurpose,
                            const QString& iDefault) {
    return iConfiguration->ReadString(QStringLiteral("defaultdirectories"),
                                      QStringLiteral("DefaultDirectories"),
                                      TEnum<TDefaultDirectory>::ToKey(iPurpose), iDefault);
}

QString ResolveInDefaultDirectory(const IInstanceDataPtr& iInstance, TDefaultDirectory iPurpose,
                                  const QString& iPath) {
    const QString folder = GetDefaultDirectory(iInstance->GetConfig(), iPurpose, QString());
    // An empty path also returns here, otherwise it would come back as the bare folder.
    if (folder.isEmpty() || iPath.isEmpty() || QDir::isAbsolutePath(iPath))
        return iPath;
    return IncludeTrailingDelimiter(folder) + iPath;
}
