/*
 * Maps each standard action list to a file and loads or saves it there.
 */
#include "Playlist/Actions/StandardActionList.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Actions/ActionList.h"

#include <QFileInfo>

QString StandardActionListFilename(const IInstanceDataPtr& iInstance, TStandardActionList iList) {
    // No separator is added after the root folder, so it must end in one: "/data/" with salStartup
    // gives "/data/config/StartupActions.kxa".
    return iInstance->GetRootFolder() + QStringLiteral("config/") + TEnum<TStandardActionList>::ToKey(iList) +
           QStringLiteral("Actions.kxa");
}

IActionListPtr LoadStandardActionList(const IInstanceDataPtr& iInstance, TStandardActionList iList) {
    IActionListPtr list = CreateObject<TActionList>(iInstance);
    const QString filename = StandardActionListFilename(iInstance, iList);
    // A missing file is a normal case: the new list is returned and nothing is logged.
    if (!QFileInfo::exists(filename))
        return list;
    try {
        list->LoadFromFile(filename);
    } catch (const std::exception& e) {
        iInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning, Translate("Error loading %1: %2").arg(filename, ExceptionMessage(e)));
    }
    return list;
}

// Unlike loading, saving catches nothing, so an exception from SaveToFile reaches the caller.
void SaveStandardActionList(const IInstanceDataPtr& iInstance, TStandardActionList iList,
                            const IActionListPtr& iActionList) {
    iActionList->SaveToFile(StandardActionListFilename(iInstance, iList));
}
