/*
 * Runs an action within its own update lock, wraps asynchronous runs in a temporary action list,
 * and gives derived classes the engine, playback control and expanded text that their DoExecute
 * works with.
 */
#include "Playlist/Actions/BaseAction.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Actions/ActionList.h"

QString TBaseAction::ClassTypeDescription(const TInstanceObjectClass&) {
    return Translate("Action");
}

QString TBaseAction::GetCaption() {
    return GetObjectClassDescription();
}

void TBaseAction::Execute(qint32 iPlaylist, qint32 iTimeOffset) {
    TUpdateLocker lock(*this);
    DoExecute(iPlaylist, iTimeOffset);
}

void TBaseAction::ExecuteAsync(qint32 iDefaultPlaylist, qint32 iTimeOffset) {
    const auto list = CreateObject<TActionList>(fInstance, false);
    // shared_from_this needs a shared pointer that already owns the action; it throws for an
    // action without one.
    list->Add(std::dynamic_pointer_cast<IAction>(shared_from_this()));
    list->ExecuteAsync(iDefaultPlaylist, iTimeOffset);
}

IActionPtr TBaseAction::CloneAsAction() {
    return std::dynamic_pointer_cast<IAction>(Clone());
}

IEnginePtr TBaseAction::GetEngine() {
    IEnginePtr engine = fInstance->GetEngine();
    if (!engine)
        throw EMessage(QStringLiteral("No engine attached to instance."));
    return engine;
}

IPlaybackControlPtr TBaseAction::GetPlaybackControl(qint32 iDefaultPlaylist) {
    const IEnginePtr engine = GetEngine();
    // A stored playlist of 0 wins over a default of 2, while a stored -1 yields 2. If both are -1,
    // the check below raises the error.
    const qint32 index = GetPlaylist() == -1 ? iDefaultPlaylist : GetPlaylist();
    if (index < 0 || index >= engine->GetPlaybackControlCount())
        throw EMessage(QStringLiteral("Invalid playlist %1").arg(index));
    return engine->GetPlaybackControl(index);
}

QString TBaseAction::ExpandVariables(const QString& iText, qint32 iTimeOffset, TExpansionTarget iTarget) {
    if (!GetUseVariables())
        return iText;
    // The two offsets add up in seconds: 30 and -10 give now plus 20. The double keeps the sum
    // from overflowing qint32.
    const TDateTime at = fInstance->FakeNow() + SecondsToDays(double(iTimeOffset) + GetTimeOffset());
    return ::ExpandVariables(iText, fInstance, nullptr, QString(), at, 0, iTarget);
}
