/*
 * Helpers that turn a playback control into one that actions can drive and insert items there as
 * one update.
 */
#include "Playlist/Actions/AutomationTarget.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Exceptions.h"

IAutomationControlPtr AsAutomationControl(const IPlaybackControlPtr& iControl) {
    // A null iControl gives a null cast too, so it ends in the same exception.
    auto control = std::dynamic_pointer_cast<IAutomationControl>(iControl);
    if (!control)
        throw EMessage(QStringLiteral("The playlist cannot be driven by actions"));
    return control;
}

int NextInsertIndex(IAutomationControl& iTarget) {
    // A negative index means no next item: -1 becomes 0, while 3 stays 3.
    return std::max(iTarget.GetNextIndex(), 0);
}

void StartAutomation(IAutomationControl& iTarget, bool iWasPlaying) {
    if (iWasPlaying)
        iTarget.AutomationNext();
    else
        iTarget.AutomationPlay();
}

void InsertAtNextIndex(IAutomationControl& iTarget, const std::function<void(int iIndex)>& iInsert,
                       bool iStart) {
    iTarget.BeginUpdate();
    try {
        // Asked before the insert, which could change the answer.
        const bool wasPlaying = iStart && iTarget.IsPlaying();
        iInsert(NextInsertIndex(iTarget));
        if (iStart)
            StartAutomation(iTarget, wasPlaying);
    } catch (...) {
        // Balances BeginUpdate when the insert or the start throws; the caller still gets the
        // exception.
        iTarget.EndUpdate();
        throw;
    }
    iTarget.EndUpdate();
}

IPlaylistFileLoaderPtr GetPlaylistFileLoader(const IInstanceDataPtr& iInstance) {
    IPlaylistFileLoaderPtr loader;
    // The shared pointer is copied out, so the loader can be used after the callback has returned.
    WithInstanceClients(iInstance,
                        [&](IClientList& iClients) { loader = iClients.Find<IPlaylistFileLoader>(); });
    if (!loader)
        throw EMessage(QStringLiteral("No file import is available"));
    return loader;
}
