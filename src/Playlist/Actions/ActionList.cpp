/*
 * Runs the actions of a list in order and, once one has failed, switches from the normal actions
 * to the emergency ones. ExecuteAsync hands a clone to a TActionRunner, which calls the same
 * Execute later. The other two methods map names found in XML to the class IDs in use now.
 */
#include "Playlist/Actions/ActionList.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"

IActionPtr TActionList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<IAction>(GetListItem(iIndex));
}

void TActionList::Execute(qint32 iPlaylist, qint32 iTimeOffset) {
    // Held for the whole run. GetItem takes it again, so the lock has to allow nested reads by one
    // thread.
    TReadLocker lock(*this);
    bool failed = false;
    for (int i = 0; i < GetCount(); ++i) {
        const IActionPtr action = GetItem(i);
        const bool emergency = std::dynamic_pointer_cast<IEmergencyAction>(action) != nullptr;
        // One test for both phases: of normal A, failing B, normal C and emergency E, A, B and E
        // run. Without the failure E is skipped and C runs. A null item is skipped in either
        // phase.
        if (!action || emergency != failed)
            continue;
        try {
            action->Execute(iPlaylist, iTimeOffset);
        } catch (const Exception& e) {
            // Only the system's own errors count as a failed action; anything else
            // (EAbort, a broken invariant of the runtime) passes on and ends the list.
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                Translate("Error executing action %1: %2").arg(action->GetCaption(), e.Message()));
            SaveBugReportInDebugMode(fInstance);
            failed = true;
        }
    }
}

void TActionList::ExecuteAsync(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    TReadLocker lock(*this);
    if (GetCount() == 0)
        return;
    // The runner takes the time offset before the playlist, the reverse of Execute; both are
    // qint32, so a swap would still compile.
    fInstance->ExecuteAsync(CreateObject<TActionRunner>(fInstance, iTimeOffset, iDefaultPlaylist,
                                                        std::dynamic_pointer_cast<IActionList>(CloneList())));
}

QString TActionList::GetClassNameFromXML(const ISXMLNodePtr& iNode) {
    if (iNode->GetNodeName() == QStringLiteral("Action"))
        return iNode->GetAttribute(QStringLiteral("Class"));
    return iNode->GetNodeName();
}

void TActionList::TranslateClassName(QString& ioClassName) {
    // The base class translates first, so the names below are compared with its result.
    TPersistentList::TranslateClassName(ioClassName);
    static const QStringList cEncoderInputActions = {
        QStringLiteral("EncoderLiveFeedDisable"), QStringLiteral("EncoderLiveFeedEnable"),
        QStringLiteral("EncoderMicInputEnable"),  QStringLiteral("EncoderMicInputDisable"),
        QStringLiteral("EncoderLineInputEnable"), QStringLiteral("EncoderLineInputDisable")};
    if (cEncoderInputActions.contains(ioClassName))
        ioClassName = QStringLiteral("EncoderSwitchInput");
}
