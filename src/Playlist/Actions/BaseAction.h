#pragma once

#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"

// The base of every action class: its title, its clock offset for variables, whether it
// expands variables, and the playlist it works on. Classes provide DoExecute.
class TBaseAction : public TPersistentListItem, public virtual IAction {
    ONDALIS_OBJECT(TBaseAction, TPersistentListItem, PersistentXMLNodeNameAttribute("Action"))
    ONDALIS_PERSISTENT_FIELDS(TBaseAction, PersistentString(&TBaseAction::fTitle, "Title"),
                              PersistentInteger(&TBaseAction::fTimeOffset, "TimeOffset", 0),
                              PersistentBoolean(&TBaseAction::fUseVariables, "UseVariables", false),
                              PersistentInteger(&TBaseAction::fPlaylist, "Playlist", -1))
public:
    using TPersistentListItem::TPersistentListItem;

    static QString ClassTypeDescription(const TInstanceObjectClass& iClass);

    // The class description unless a class composes a more telling one.
    QString GetCaption() override;
    // Inside an update of the action; a failure passes on.
    void Execute(qint32 iPlaylist, qint32 iTimeOffset) override;
    void ExecuteAsync(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
    QString GetTitle() override { return GetLocked(fTitle); }
    void SetTitle(const QString& iValue) override { SetLocked(fTitle, iValue); }
    qint32 GetTimeOffset() override { return GetLocked(fTimeOffset); }
    void SetTimeOffset(qint32 iValue) override { SetLocked(fTimeOffset, iValue); }
    bool GetUseVariables() override { return GetLocked(fUseVariables); }
    void SetUseVariables(bool iValue) override { SetLocked(fUseVariables, iValue); }
    qint32 GetPlaylist() override { return GetLocked(fPlaylist); }
    void SetPlaylist(qint32 iValue) override { SetLocked(fPlaylist, iValue); }
    IActionPtr CloneAsAction() override;

protected:
    virtual void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) = 0;

    // "No engine attached to instance." when the instance has none.
    IEnginePtr GetEngine();
    // The playback control of fPlaylist, or of iDefaultPlaylist when that is -1;
    // "Invalid playlist %d" for an index the engine does not have.
    IPlaybackControlPtr GetPlaybackControl(qint32 iDefaultPlaylist);
    // With variables switched on, the text expanded (no item) at the instance's now plus
    // iTimeOffset and the action's own offset; else the text as it is. iTarget tells
    // where the text goes, so that outside values cannot change its meaning.
    QString ExpandVariables(const QString& iText, qint32 iTimeOffset,
                            TExpansionTarget iTarget = TExpansionTarget::etText);

    QString fTitle;
    qint32 fTimeOffset = 0;
    bool fUseVariables = false;
    qint32 fPlaylist = -1;
};
