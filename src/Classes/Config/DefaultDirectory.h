#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/EnumKeys.h"

#include <QString>

// The purposes of the file dialogs whose start folder the configuration keeps, in the order
// of the settings page.
ONDALIS_ENUM(TDefaultDirectory, "dd",
             (ddAddDirectoryBrowser, ddAddPlaylistBrowser, ddCartwallLoad, ddCartwallSave, ddExportDatabase,
              ddImportDatabase, ddInsertFiles, ddLoadHourTemplate, ddOpenPlaylist, ddOpenDesktop, ddRunScript,
              ddSaveDesktop, ddSaveHourTemplate, ddSavePlaylist, ddSelectIcon, ddSchedulerLoadList,
              ddSchedulerSaveList, ddArchiveDBFiles, ddImportCueSheet),
             ())

// The configured folder of the purpose: category "defaultdirectories", section
// "DefaultDirectories", key = the purpose's key; iDefault when none is stored.
QString GetDefaultDirectory(const IConfigurationPtr& iConfiguration, TDefaultDirectory iPurpose,
                            const QString& iDefault);

// A relative iPath resolved against the purpose's configured folder; an absolute path, or
// any path when no folder is configured, comes back unchanged. Callers that need relative
// names to resolve in that folder use this: the process's current directory is shared by
// every thread and is never changed.
QString ResolveInDefaultDirectory(const IInstanceDataPtr& iInstance, TDefaultDirectory iPurpose,
                                  const QString& iPath);
