/*
 * Creates the playback controls and the cartwall, follows their messages, and saves and loads the
 * desktop they form. Initialize has to run before a desktop is loaded, because loading fills the
 * controls that exist and makes no new ones. From then on, start and stop messages keep the list
 * of active players, and change messages set the modified flag unless they only reflect loading or
 * timing. Finalize ends the observation first and then releases what Initialize made. File name,
 * modified flag and plug-ins are under the object's own lock, the controls, cartwall and active
 * players under fListLock.
 */
#include "Playout/Engine/PlaybackEngine.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Lists/BaseList.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/Storage/XMLDocument.h"
#include "Playout/Cartwall/CartwallConfig.h"
#include "Playout/Cartwall/CartwallControl.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString cCategory = QStringLiteral("Ondalis");

// The comparison is in upper case, so "show.kxt" and "show.KXT" are both templates.
bool IsTemplateName(const QString& iFilename) {
    return QFileInfo(iFilename).suffix().toUpper() == QLatin1String("KXT");
}

} // namespace

TPlaybackEngine::TPlaybackEngine(IInstanceDataPtr iInstance, bool iCartwallOnly)
    : TUpdateObject(std::move(iInstance)), fCartwallOnly(iCartwallOnly) {
    fChangeMessage = cEngineChange;
    fOptions = TEngineOptions::FromBits(
        RttiSetFromConfig(EnumType<TEngineOption>(),
                          fInstance->GetConfig()->ReadSectionValues(cCategory, QStringLiteral("Engine")),
                          TEngineOptions().Bits()));
}

TPlaybackEngine::~TPlaybackEngine() = default;

void TPlaybackEngine::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

// ---- the objects it holds ----------------------------------------------------------------

std::vector<std::shared_ptr<TPlaybackControl>> TPlaybackEngine::Controls() {
    // Gives a copy, so that callers can go through the controls and call them after fListLock is
    // released.
    std::lock_guard lock(fListLock);
    return fPlaybackControls;
}

std::vector<IEngineDesktopPluginPtr> TPlaybackEngine::Plugins() {
    TReadLocker lock(*this);
    return fDesktopPlugins;
}

int TPlaybackEngine::GetPlaybackControlCount() {
    std::lock_guard lock(fListLock);
    return int(fPlaybackControls.size());
}

std::shared_ptr<TPlaybackControl> TPlaybackEngine::GetPlaybackControlObject(int iIndex) {
    // Check and access share one lock; otherwise Finalize could empty the list between them.
    std::lock_guard lock(fListLock);
    CheckListIndex(iIndex, int(fPlaybackControls.size()));
    return fPlaybackControls[std::size_t(iIndex)];
}

IPlaybackControlPtr TPlaybackEngine::GetPlaybackControl(int iIndex) {
    return GetPlaybackControlObject(iIndex);
}

ICartwallControlPtr TPlaybackEngine::GetCartwallControl() {
    std::lock_guard lock(fListLock);
    return fCartwallControl;
}

std::vector<IPlayerControlPtr> TPlaybackEngine::GetActivePlayers() {
    std::lock_guard lock(fListLock);
    return fActivePlayers;
}

int TPlaybackEngine::GetPlayerCount(int iIndex) {
    return GetPlaybackControlObject(iIndex)->GetPlayerCount();
}

int TPlaybackEngine::GetCartPlayerCount() {
    const ICartwallControlPtr cartwall = GetCartwallControl();
    return cartwall ? cartwall->GetGridWidth() * cartwall->GetGridHeight() : 0;
}

void TPlaybackEngine::SetCartPlayerCount(int) {
    throw Exception(QStringLiteral("CartPlayerCount cannot be set at runtime."));
}

QString TPlaybackEngine::GetDesktopFilename() {
    return GetLocked(fDesktopFilename);
}

bool TPlaybackEngine::GetModified() {
    return GetLocked(fModified);
}

void TPlaybackEngine::SetModified(bool iValue) {
    SetLocked(fModified, iValue);
}

void TPlaybackEngine::AddDesktopPlugin(const IEngineDesktopPluginPtr& iPlugin) {
    TUpdateLocker lock(*this);
    // Null and repeated plug-ins are ignored; one entered twice would write its contents twice
    // into each saved desktop.
    if (iPlugin &&
        std::find(fDesktopPlugins.begin(), fDesktopPlugins.end(), iPlugin) == fDesktopPlugins.end())
        fDesktopPlugins.push_back(iPlugin);
}

void TPlaybackEngine::RemoveDesktopPlugin(const IEngineDesktopPluginPtr& iPlugin) {
    TUpdateLocker lock(*this);
    std::erase(fDesktopPlugins, iPlugin);
}

// ---- start and end -----------------------------------------------------------------------

void TPlaybackEngine::Initialize() {
    const ILoggerPtr logger = fInstance->GetLogger();
    const IConfigurationPtr config = fInstance->GetConfig();
    logger->SystemLog(TLogCategory::lcStatus, QStringLiteral("Starting Engine..."));
    SetModified(false);
    logger->SystemLog(TLogCategory::lcStatus, QStringLiteral("Initializing Players..."));
    // Controls and cartwall are built in local variables and published together below. Their
    // construction therefore runs without fListLock, which is not recursive and would block a
    // control that asks the engine for its siblings. Until the swap, such a call finds the lists
    // as they were.
    std::vector<std::shared_ptr<TPlaybackControl>> controls;
    if (!fCartwallOnly) {
        // A missing setting gives one playlist and a negative one gives none. The index passed to
        // each control is its position in the list, and player messages are resolved by that
        // position.
        const int count = std::max(
            0, config->ReadInteger(cCategory, QStringLiteral("General"), QStringLiteral("PlaylistCount"), 1));
        for (int i = 0; i < count; ++i)
            controls.push_back(CreateObject<TPlaybackControl>(fInstance, i));
    }
    ICartwallControlPtr cartwall;
    if (TCartwallConfig::Read(*config).Enabled) {
        logger->SystemLog(TLogCategory::lcStatus, QStringLiteral("Initializing Cartwall..."));
        cartwall = CreateObject<TCartwallControl>(fInstance);
    }
    {
        std::lock_guard lock(fListLock);
        fPlaybackControls = std::move(controls);
        fCartwallControl = std::move(cartwall);
    }
    RegisterInterfaces();
}

void TPlaybackEngine::RegisterInterfaces() {
    // A second call does nothing, so no object is observed twice.
    if (fRegistered)
        return;
    fRegistered = true;
    if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
        fMessageQueue->BeginObserve(remote);
    for (const std::shared_ptr<TPlaybackControl>& control : Controls()) {
        fMessageQueue->BeginObserve(control);
        for (int i = 0; i < control->GetPlayerCount(); ++i)
            fMessageQueue->BeginObserve(control->GetPlayer(i));
    }
    if (const ICartwallControlPtr cartwall = GetCartwallControl())
        fMessageQueue->BeginObserve(cartwall);
    // Done last, so the engine can be found through the instance only after its observations are
    // in place. shared_from_this needs a shared pointer that already owns the engine, so this
    // cannot run from the constructor.
    SetInstanceClient(fInstance, std::dynamic_pointer_cast<IEngine>(shared_from_this()), true);
}

void TPlaybackEngine::UnregisterInterfaces() {
    if (!fRegistered)
        return;
    fRegistered = false;
    // Undoes RegisterInterfaces in reverse: the engine is withdrawn from the instance before it
    // stops listening.
    SetInstanceClient(fInstance, std::dynamic_pointer_cast<IEngine>(shared_from_this()), false);
    if (const ICartwallControlPtr cartwall = GetCartwallControl())
        fMessageQueue->EndObserve(cartwall);
    for (const std::shared_ptr<TPlaybackControl>& control : Controls()) {
        for (int i = 0; i < control->GetPlayerCount(); ++i)
            fMessageQueue->EndObserve(control->GetPlayer(i));
        fMessageQueue->EndObserve(control);
    }
    if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
        fMessageQueue->EndObserve(remote);
}

void TPlaybackEngine::Finalize() {
    // Must come before the lists are emptied: UnregisterInterfaces takes the controls and the
    // cartwall from them to end their observation.
    UnregisterInterfaces();
    std::vector<std::shared_ptr<TPlaybackControl>> controls;
    ICartwallControlPtr cartwall;
    {
        // The lists are emptied under the lock, but saving and releasing happen after it. A
        // control that calls the engine while it goes away then finds empty lists instead of
        // waiting for a mutex that this thread holds.
        std::lock_guard lock(fListLock);
        fActivePlayers.clear();
        controls.swap(fPlaybackControls);
        cartwall.swap(fCartwallControl);
    }
    for (std::shared_ptr<TPlaybackControl>& control : controls) {
        const IEventListPtr events = control->GetEventList();
        if (events && control->GetOptions().Contains(TPlaybackControlOption::plcoAutoSaveEvents)) {
            const QString file = StandardEventListFilename(fInstance, control->GetIndex());
            // A failure is logged for its own control only, so the remaining controls are still
            // saved and released.
            try {
                events->SaveToFile(file);
            } catch (const std::exception& e) {
                fInstance->GetLogger()->SystemLog(
                    TLogCategory::lcError,
                    QStringLiteral("Error saving event list to %1: %2").arg(file, ExceptionMessage(e)));
            }
        }
        // Gives up the engine's reference before the next control is handled; the object itself
        // lives on while someone else holds it.
        control.reset();
    }
    cartwall.reset();
}

// ---- messages ----------------------------------------------------------------------------

IPlayerControlPtr TPlaybackEngine::PlayerOfMessage(const IBaseMessagePtr& iMessage) {
    // A player message carries the player type, the index of the playback control and the index of
    // the player, in that order. Data of (ptOrdinaryPlayer, 1, 0) names the first player of the
    // second control. Messages of other player types raise here, and so do shorter ones.
    if (iMessage->GetDataCount() < 3 || iMessage->GetData(0).toInt() != int(TPlayerType::ptOrdinaryPlayer))
        throw Exception(QStringLiteral("Invalid sender"));
    const std::shared_ptr<TPlaybackControl> control = GetPlaybackControlObject(iMessage->GetData(1).toInt());
    return control->GetPlayer(iMessage->GetData(2).toInt());
}

void TPlaybackEngine::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == cPlayerControlStart) {
        // Looked up before fListLock is taken: PlayerOfMessage locks it too, and a second lock in
        // the same thread would hang.
        const IPlayerControlPtr player = PlayerOfMessage(iMessage);
        std::lock_guard lock(fListLock);
        // Removing the player before inserting it keeps it in the list once, with the latest start
        // in front: if B, A are active and A starts again, the list becomes A, B.
        std::erase(fActivePlayers, player);
        fActivePlayers.insert(fActivePlayers.begin(), player);
    } else if (type == cPlayerControlStop) {
        const IPlayerControlPtr player = PlayerOfMessage(iMessage);
        std::lock_guard lock(fListLock);
        std::erase(fActivePlayers, player);
    } else if (type == cEngineDesktopNotChanged) {
        // The engine's own message, from PostDesktopNotChanged. It clears the flag that change
        // messages queued ahead of it may have set.
        SetModified(false);
    } else if (type == QLatin1String("PLAYLIST_CHANGE")) {
        if (IsEditOfPlaylist(iMessage))
            SetModified(true);
    } else if (type == cPlayerControlChange) {
        // A player change without data is ignored, unlike a playlist change without data, which
        // counts as an edit.
        if (iMessage->GetDataCount() > 0 && iMessage->GetData(0).toInt() != int(TPlayerType::ptErrorCheck) &&
            IsEditOfPlayer(iMessage))
            SetModified(true);
    } else if (type == QLatin1String("CARTWALLCONTROL_CHANGE")) {
        SetModified(true);
    }
}

// A loaded desktop sets its playlists going: the timing pass recomputes their times and the
// players load the next items. None of that is an edit, or every desktop would ask to be saved
// right after it was opened.
bool TPlaybackEngine::IsEditOfPlaylist(const IBaseMessagePtr& iMessage) {
    // Without change bits nothing shows that the change was harmless, so it counts as an edit.
    if (iMessage->GetDataCount() < 1)
        return true;
    constexpr std::uint32_t cRecomputed = cdPLBacktiming | cdPBAutomationPlaying | cdForceUpdate;
    // Any bit outside the mask makes it an edit: backtiming alone leaves 0 and is ignored,
    // backtiming together with another change is not.
    return (iMessage->GetData(0).toUInt() & ~cRecomputed) != 0;
}

bool TPlaybackEngine::IsEditOfPlayer(const IBaseMessagePtr& iMessage) {
    IPlayerControlPtr player;
    try {
        // Messages from players other than the ordinary ones, and those with an index that is
        // refused, end in the exception and count as edits.
        player = PlayerOfMessage(iMessage);
    } catch (const Exception&) {
        return true;
    }
    if (!player)
        return true;
    // The state is read when the message is handled, not when it was sent. In the three states up
    // to loaded, the change is put down to the loading of an item.
    switch (player->GetState()) {
    case TPlayerState::psEmpty:
    case TPlayerState::psLoading:
    case TPlayerState::psLoaded:
        return false;
    default:
        return true;
    }
}

void TPlaybackEngine::PostDesktopNotChanged() {
    fInstance->GetMessageDispatcher().PostMessage(
        GetMessageHandle(), TBaseMessage::Create(GetObjectID(), cEngineDesktopNotChanged));
}

// ---- desktops ----------------------------------------------------------------------------

ISXMLNodePtr TPlaybackEngine::SaveAsXML(const ISXMLDocumentPtr& iDocument, bool iAsTemplate) {
    TReadLocker lock(*this);
    ISXMLNodePtr root = iDocument->CreateElement(QStringLiteral("Ondalis"));
    root->SetAttribute(QStringLiteral("Version"), QStringLiteral("5"));
    root->SetAttribute(QStringLiteral("ProgramVersion"), GetVersionString(true, true));
    // The controls are written in list order, and LoadFromXML gives them back by position, so the
    // order is part of the file format.
    for (const std::shared_ptr<TPlaybackControl>& control : Controls())
        root->AppendChild(control->SaveAsXMLEx(iDocument));
    if (const ICartwallControlPtr cartwall = GetCartwallControl())
        root->AppendChild(cartwall->SavePageListAsXML(iDocument));
    // Only the plug-ins are told whether a template is written; controls and cartwall save the
    // same contents either way.
    for (const IEngineDesktopPluginPtr& plugin : fDesktopPlugins)
        plugin->SaveDesktopContents(iDocument, root, iAsTemplate);
    return root;
}

void TPlaybackEngine::LoadFromXML(const ISXMLNodePtr& iXML) {
    TUpdateLocker lock(*this);
    const std::vector<std::shared_ptr<TPlaybackControl>> controls = Controls();
    const ICartwallControlPtr cartwall = GetCartwallControl();
    // Counts the PlaybackControl elements alone, so other elements between them do not shift the
    // assignment. With two controls and three such elements, the first two are loaded and the
    // third is skipped.
    std::size_t next = 0;
    const ISXMLNodeListPtr children = iXML->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        const QString name = child->GetNodeName();
        if (name == QLatin1String("PlaybackControl")) {
            // Surplus elements are left alone; controls without one keep what they hold.
            if (next < controls.size())
                controls[next++]->LoadFromXMLEx(child);
        } else if (name == QLatin1String("CartwallPages") && cartwall) {
            cartwall->LoadPageListFromXML(child);
        } else if (name == QLatin1String("CartWall") && cartwall) {
            // A cart set of the older desktops: one page each, left out when it cannot be read.
            try {
                const ICartwallPageControlPtr page = cartwall->CreatePage();
                page->LoadFromV4XML(child);
                // Added only after it has been read, so a page that raised halfway never gets into
                // the list.
                cartwall->GetPages()->Add(page);
            } catch (const Exception&) {
            }
        }
    }
    // The plug-ins get the whole root element and find their own parts in it, after the controls
    // and the cartwall have been filled.
    for (const IEngineDesktopPluginPtr& plugin : fDesktopPlugins)
        plugin->LoadDesktopContents(iXML);
}

void TPlaybackEngine::LoadDesktop(const QString& iFilename) {
    // Held for the whole load, so that others do not see the new contents with the old file name.
    // LoadFromXML takes the same lock again inside it.
    TUpdateLocker lock(*this);
    try {
        const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
        document->LoadFromFile(iFilename);
        const ISXMLNodePtr root = document->GetDocumentElement();
        // Raised inside the try block, so the caller gets it with the file name added, like any
        // other failure to load.
        if (!root)
            throw EXMLError(QStringLiteral("The file holds no element."));
        LoadFromXML(root);
        // A desktop opened from a template has no file name. SaveDesktop then raises until
        // SaveDesktopAs has given one, which keeps the template from being overwritten.
        fDesktopFilename = IsTemplateName(iFilename) ? QString() : iFilename;
        fModified = false;
        fChanged |= cdAll;
        // Clearing fModified above is not enough: the load has posted change messages that are
        // handled later and could set it again. This message is queued behind them and clears it
        // once more.
        PostDesktopNotChanged();
    } catch (const std::exception& e) {
        // What was loaded may be a mixture of the old desktop and the new: saving it must not
        // overwrite the old file.
        fDesktopFilename.clear();
        fChanged |= cdAll;
        throw Exception(QStringLiteral("Error opening %1: %2").arg(iFilename, ExceptionMessage(e)));
    }
}

void TPlaybackEngine::SaveDesktop() {
    QString filename;
    {
        // The name is copied in a block of its own, so the read lock is gone before SaveDesktopAs
        // asks for the update lock on the same object.
        TReadLocker lock(*this);
        if (fDesktopFilename.isEmpty())
            throw Exception(QStringLiteral("Desktop filename is not set."));
        filename = fDesktopFilename;
    }
    SaveDesktopAs(filename);
}

void TPlaybackEngine::SaveDesktopAs(const QString& iFilename) {
    TUpdateLocker lock(*this);
    const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
    document->SetDocumentElement(SaveAsXML(document, IsTemplateName(iFilename)));
    // Name and flag change only after the file has been written. If saving raises, the desktop
    // keeps its former name and still counts as modified if it did before.
    document->SaveToFile(iFilename, true);
    fDesktopFilename = iFilename;
    fModified = false;
    fChanged |= cdAll;
}

void TPlaybackEngine::NewDesktop() {
    TUpdateLocker lock(*this);
    for (const std::shared_ptr<TPlaybackControl>& control : Controls()) {
        // The engine's lock is taken first and the control's second, the same order as in a
        // desktop load.
        TUpdateLocker controlLock(*control);
        control->Clear();
    }
    for (const IEngineDesktopPluginPtr& plugin : fDesktopPlugins)
        plugin->ClearDesktopContents();
    fDesktopFilename.clear();
    fModified = false;
    fChanged |= cdAll;
    // Clearing the playlists posts changes too, so the flag is cleared again once they have been
    // handled.
    PostDesktopNotChanged();
}
