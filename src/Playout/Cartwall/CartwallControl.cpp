/*
 * Keeps the on-air mode, the pages and the cell states of the cartwall, and carries out the
 * commands that reach it. Messages from the page list and the remote controller arrive in
 * DoProcessMessage, which announces them under the control's own names or hands the text to
 * ExecuteCommand. Page messages also set a flag that HasChanges reports, and IncUpdateState
 * compares the active page with fPlayerStates and announces the differences. The constructor
 * leaves fPages empty, so AfterConstruction has to run before the pages are used.
 */
#include "Playout/Cartwall/CartwallControl.h"

#include "Playout/Cartwall/CartPlayerControl.h"
#include "Playout/Cartwall/CartwallConfig.h"
#include "Playout/Cartwall/CartwallPageControl.h"
#include "Playout/Cartwall/CartwallPageControlList.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/OndalisRegExpr.h"


namespace {

// States and modes travel as their ordinals.
QVariant Ordinal(int iValue) {
    return QVariant::fromValue<int>(iValue);
}

} // namespace

// iInstance is copied here, not moved: the second argument needs it too, and the order in which
// arguments are evaluated is not fixed.
TCartwallControl::TCartwallControl(IInstanceDataPtr iInstance)
    : TCartwallControl(iInstance, CartPlayerControls(iInstance)) {}

TCartwallControl::TCartwallControl(IInstanceDataPtr iInstance, TCartPlayerFactory iPlayerFactory)
    : TUpdateObject(std::move(iInstance)), fPlayerFactory(std::move(iPlayerFactory)) {
    fChangeMessage = QStringLiteral("CARTWALLCONTROL_CHANGE");
    fDefaultChangedDetails = cdCCOther;
    ReadConfig();
    // Sized after ReadConfig because it depends on the grid: 6 x 6 cells give 37 elements, so a
    // cart number is used directly as the index.
    fPlayerStates.assign(std::size_t(fGridWidth) * std::size_t(fGridHeight) + 1, TPlayerState::psEmpty);
}

void TCartwallControl::ReadConfig() {
    IConfiguration& config = *fInstance->GetConfig();
    const TCartwallConfig settings = TCartwallConfig::Read(config);
    fGridWidth = settings.GridWidth;
    fGridHeight = settings.GridHeight;
    fOptions = ReadCartwallOptions(config);
    fNumbering = settings.Numbering;
    fOnAirMode = settings.OnAirMode;
    // Old and new mode start out equal, so the configured mode does not count as a switch.
    fOldOnAirMode = fOnAirMode;
}

void TCartwallControl::AfterConstruction() {
    // The list and the pages refer to the control, which exists as an object only now.
    fPages = CreateObject<TCartwallPageControlList>(
        fInstance, fMutex, std::dynamic_pointer_cast<ICartwallControl>(shared_from_this()));
    // CreateMessageQueue observes fPages, so the list must exist before a queue is made.
    TUpdateObject::AfterConstruction();
    // The control starts with one empty page in the list, but fActivePage stays null until
    // SetActivePage is called.
    fPages->Add(CreatePage());
}

void TCartwallControl::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    fMessageQueue->BeginObserve(fPages);
    // The remote controller is optional; without one, only the page list is observed.
    if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
        fMessageQueue->BeginObserve(remote);
}

qint32 TCartwallControl::GetPlayerCount() {
    TReadLocker lock(*this);
    return fGridWidth * fGridHeight;
}

// Relies on shared_from_this, so it cannot be called from the constructor. The caller adds the
// page to the list.
ICartwallPageControlPtr TCartwallControl::CreatePage() {
    return CreateObject<TCartwallPageControl>(
        fInstance, fMutex, std::dynamic_pointer_cast<ICartwallControl>(shared_from_this()), fPlayerFactory);
}

void TCartwallControl::SetOnAirMode(TCartwallOnAirMode iValue) {
    TUpdateLocker lock(*this);
    // Looks through every page in the list, not just the active one, so a cart playing on a hidden
    // page also holds a locked mode.
    const auto anyActive = [&] {
        for (int i = 0; i < fPages->GetCount(); ++i)
            if (fPages->GetItem(i)->GetActiveItemCount() > 0)
                return true;
        return false;
    };
    // A refusal returns before fChanged is touched, so nothing is announced. With coLockOnAir set
    // and one cart playing, a request for PFL leaves the mode on air. Off air has no such lock.
    if (fOnAirMode == TCartwallOnAirMode::oamOnAir && fOptions.Contains(TCartwallOption::coLockOnAir) &&
        anyActive())
        return;
    if (fOnAirMode == TCartwallOnAirMode::oamPFL && fOptions.Contains(TCartwallOption::coLockPFL) &&
        anyActive())
        return;
    // Also for the same mode: every cart player stops on the announcement.
    fOnAirMode = iValue;
    // SendChangeNotification tests this bit and sends the mode that DoBeginUpdate noted together
    // with the new one.
    fChanged |= cdCCOnAirMode;
}

// Compares the cells before copying them, so the caller gets the states of this moment and not
// those of the last update. Differences found on the way are announced.
void TCartwallControl::GetActivePagePlayerStates(TPlayerStateArray& oStates) {
    TReadLocker lock(*this);
    UpdatePlayerStates();
    oStates = fPlayerStates;
}

// SetActivePage takes a page without looking in the list, and fActivePage keeps its page after a
// removal. Callers use this check to treat such a page as no page.
bool TCartwallControl::IsActivePageListed() {
    return fActivePage && fPages->IndexOf(fActivePage) >= 0;
}

// Builds the current states from scratch and compares them with fPlayerStates. Without a listed
// active page every cell comes out as psEmpty, so cells that were in use are announced as emptied.
void TCartwallControl::UpdatePlayerStates() {
    const std::size_t cells = fPlayerStates.size() - 1;
    TPlayerStateArray states(cells + 1, TPlayerState::psEmpty);
    std::vector<IAudioCartwallItemPtr> carts(cells + 1);
    if (IsActivePageListed()) {
        const ICartwallItemListPtr items = fActivePage->GetItems();
        TReadLocker itemsLock(*items);
        for (int i = 0; i < items->GetCount(); ++i) {
            const auto cart = std::dynamic_pointer_cast<IAudioCartwallItem>(items->GetItem(i));
            if (!cart)
                continue;
            const qint32 number = cart->GetIndex();
            // Number 0 means a cart without a number and has no cell. With 36 cells, numbers 1 to
            // 36 pass and 37 is skipped, which keeps the index inside both arrays.
            if (number < 1 || std::size_t(number) > cells)
                continue;
            // If two carts carry the same number, the later one in the list wins for both cart and
            // state.
            carts[std::size_t(number)] = cart;
            const ICartPlayerControlPtr player = fActivePage->GetPlayerControlOfItem(cart);
            states[std::size_t(number)] = player ? player->GetState() : TPlayerState::psEmpty;
        }
    }
    for (std::size_t n = 1; n <= cells; ++n) {
        // Only the state is compared: after a change of page, a cell with the same state on both
        // pages stays silent even though its cart differs.
        if (states[n] == fPlayerStates[n])
            continue;
        const IAudioCartwallItemPtr& cart = carts[n];
        const IPlaylistItemPtr item = cart ? cart->GetPlaylistItem() : nullptr;
        // The data are cell number, old state, new state, cart ID, playlist item ID and on-air
        // mode. Both IDs are 0 when the cell no longer has a cart.
        SendMessageWithData(QStringLiteral("CARTWALL_PLAYERSTATECHANGE"),
                            {qint32(n), Ordinal(int(fPlayerStates[n])), Ordinal(int(states[n])),
                             QVariant::fromValue<qint64>(cart ? cart->GetObjectID() : 0),
                             QVariant::fromValue<qint64>(item ? item->GetObjectID() : 0),
                             Ordinal(int(fOnAirMode))});
        // Stored after the message, which still needs the old state; the next comparison then
        // starts from the announced one.
        fPlayerStates[n] = states[n];
    }
}

// ---- the update cycle --------------------------------------------------------------------

void TCartwallControl::HasChanges(bool& oFlag) {
    TUpdateObject::HasChanges(oFlag);
    // The flag covers changes on the pages for which fChanged has no bit. It is cleared as it is
    // reported, so it counts for one check only.
    if (fItemStatesMayHaveChanged) {
        fItemStatesMayHaveChanged = false;
        oFlag = true;
    }
}

void TCartwallControl::IncUpdateState() {
    TUpdateObject::IncUpdateState();
    UpdatePlayerStates();
}

void TCartwallControl::SendChangeNotification() {
    // After a call with the mode already set, both ordinals are equal and the message still goes
    // out.
    if (fChanged & cdCCOnAirMode)
        SendMessageWithData(QStringLiteral("CARTWALLCONTROL_ONAIRMODECHANGE"),
                            {Ordinal(int(fOldOnAirMode)), Ordinal(int(fOnAirMode))});
    TUpdateObject::SendChangeNotification();
}

// ---- messages and commands ---------------------------------------------------------------

void TCartwallControl::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TUpdateObject::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("CARTWALLPAGELIST_CHANGE")) {
        SendMessage(QStringLiteral("CARTWALLCONTROL_PAGELISTCHANGE"));
        fItemStatesMayHaveChanged = true;
    } else if (type == QLatin1String("CARTWALLPAGELIST_PAGECHANGE")) {
        // Passes on the first data element only, or an invalid QVariant when the message has none.
        SendMessageWithData(QStringLiteral("CARTWALLCONTROL_PAGECHANGE"),
                            {iMessage->GetDataCount() > 0 ? iMessage->GetData(0) : QVariant()});
        fItemStatesMayHaveChanged = true;
    } else if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        ExecuteCommand(iMessage->GetData(0).toString());
    }
}

// Fixed commands are compared exactly, including case and spaces. Text that matches neither them
// nor the cart pattern is ignored without an error.
void TCartwallControl::ExecuteCommand(const QString& iCommand) {
    using M = TCartwallOnAirMode;
    if (iCommand == QLatin1String("CARTWALL MODE ON AIR")) {
        SetOnAirMode(M::oamOnAir);
    } else if (iCommand == QLatin1String("CARTWALL MODE OFF AIR")) {
        SetOnAirMode(M::oamOffAir);
    } else if (iCommand == QLatin1String("CARTWALL MODE PFL")) {
        SetOnAirMode(M::oamPFL);
    } else if (iCommand == QLatin1String("CARTWALL MODE PFL IF OFF AIR")) {
        // While on air this does nothing, so a remote can send it without taking the cartwall off
        // air.
        if (fOnAirMode == M::oamOffAir)
            SetOnAirMode(M::oamPFL);
    } else if (iCommand == QLatin1String("CARTWALL MODE OFF AIR IF PFL")) {
        if (fOnAirMode == M::oamPFL)
            SetOnAirMode(M::oamOffAir);
    } else if (iCommand == QLatin1String("CARTWALL NEXT")) {
        if (IsActivePageListed())
            fActivePage->StartNext();
    } else if (iCommand == QLatin1String("CARTWALL STOP ALL")) {
        // Runs over all listed pages, because carts may still play on a page that is not active.
        for (int i = 0; i < fPages->GetCount(); ++i)
            fPages->GetItem(i)->StopAll();
    } else if (iCommand == QLatin1String("CARTWALL FADEOUT ALL")) {
        for (int i = 0; i < fPages->GetCount(); ++i)
            fPages->GetItem(i)->FadeOutAll();
    } else {
        // Compiled once: every command a remote sends passes here before the cart it fires.
        static const QRegularExpression cCartCommand =
            CompileRegExpr(QStringLiteral("^CARTWALL (\\d+) (\\S.*)"));
        // "CARTWALL 12 PLAY" yields number 12 and the command "PLAY", which goes to the player of
        // that cart unchanged.
        const QRegularExpressionMatch match = cCartCommand.match(iCommand);
        if (!match.hasMatch() || !IsActivePageListed())
            return;
        bool ok = false;
        const qint32 number = match.captured(1).toInt(&ok);
        if (!ok)
            return; // more digits than any cart number has
        // Number 0 finds the first cart without a number.
        const ICartwallItemPtr cart = fActivePage->GetItems()->FindByIndex(number);
        if (!cart)
            return;
        if (const ICartPlayerControlPtr player = fActivePage->GetPlayerControlOfItem(cart))
            player->ExecuteCommand(match.captured(2));
    }
}

// ---- desktop files -----------------------------------------------------------------------

void TCartwallControl::LoadPageListFromXML(const ISXMLNodePtr& iNode) {
    TUpdateLocker lock(*this);
    // Pages with a playing cart stay, in front of the loaded ones.
    fPages->Clear();
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        if (child->GetNodeName() != QLatin1String("CartwallPage"))
            continue;
        const ICartwallPageControlPtr page = CreatePage();
        try {
            // Loaded before it is added, so a page that fails with an Exception never enters the
            // list and the remaining ones are still read.
            page->LoadFromFile(child->GetAttribute(QStringLiteral("Filename")));
        } catch (const Exception&) {
            continue; // a page that cannot be read is left out
        }
        fPages->Add(page);
    }
}

// Writes file names, not page contents, so a page without a file name is left out. The element is
// returned without being inserted into the document.
ISXMLNodePtr TCartwallControl::SavePageListAsXML(const ISXMLDocumentPtr& iDocument) {
    ISXMLNodePtr element = iDocument->CreateElement(QStringLiteral("CartwallPages"));
    TReadLocker lock(*fPages);
    for (int i = 0; i < fPages->GetCount(); ++i) {
        const QString filename = fPages->GetItem(i)->GetFilename();
        if (!filename.isEmpty())
            element->AddChild(QStringLiteral("CartwallPage"), QString())
                ->SetAttribute(QStringLiteral("Filename"), filename);
    }
    return element;
}
