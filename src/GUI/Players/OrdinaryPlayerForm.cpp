/*
 * Extends the base panel with what a player inside a playlist in playback needs: option menus,
 * text commands, item drops and buttons that follow the automation switch. Menu clicks and text
 * commands meet in the same path: Switched computes a new option set and the base's setters apply
 * it. Messages from the observed playlist refresh the display, while "EXECUTE" messages feed
 * ExecuteCommand. Observation starts at the end of FormCreate and must stop in the destructor
 * before the form is destroyed.
 */
#include "GUI/Players/OrdinaryPlayerForm.h"

#include "Classes/Config/OndalisFeature.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Playout/PlaylistPlayerControlInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/MessageDialog.h"
#include "Playlist/Items/HookContainer.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/PlaylistRoutines.h"

#include <QApplication>
#include <QMenu>

namespace {

// The three answers of an option command.
enum class TSwitch { sOn, sOff, sToggle };

// Anything but the exact texts "ON" and "OFF" means toggle; the callers' patterns let only
// "ON/OFF" reach that case.
TSwitch SwitchOf(const QString& iText) {
    if (iText == QLatin1String("ON"))
        return TSwitch::sOn;
    if (iText == QLatin1String("OFF"))
        return TSwitch::sOff;
    return TSwitch::sToggle;
}

// Works on a copy and returns it, so the caller must hand the result to a setter. With sToggle, a
// value already in the set makes "on" false and is excluded; a missing one is included.
template <KeyedEnum T>
TEnumSet<T> Switched(TEnumSet<T> iSet, T iValue, TSwitch iSwitch) {
    const bool on = iSwitch == TSwitch::sOn || (iSwitch == TSwitch::sToggle && !iSet.Contains(iValue));
    if (on)
        iSet.Include(iValue);
    else
        iSet.Exclude(iValue);
    return iSet;
}

// A submenu of check items, one per value of T (less the skipped ones), tagged with the value.
template <KeyedEnum T>
QMenu* AddSetMenu(QMenu& iParent, const QString& iCaption, std::initializer_list<T> iSkipped,
                  std::function<void(T, bool)> iClick) {
    QMenu* menu = iParent.addMenu(Translate(iCaption));
    // Casting the counter to T relies on the values of T running from 0 without gaps.
    for (int i = 0; i < EnumCount<T>(); ++i) {
        if (std::find(iSkipped.begin(), iSkipped.end(), T(i)) != iSkipped.end())
            continue;
        QAction* action = menu->addAction(TEnum<T>::ToCaption(T(i)));
        action->setCheckable(true);
        action->setData(i);
        // The handler hangs on triggered, which fires for a user's click but not for setChecked,
        // so CheckSetMenu can renew the ticks without running iClick. The lambda keeps its own
        // copy of iClick, and the connection ends with the menu.
        QObject::connect(action, &QAction::triggered, menu,
                         [iClick, i](bool iChecked) { iClick(T(i), iChecked); });
    }
    return menu;
}

// Sets every tick from iSet, reading back the value that AddSetMenu stored as the action's data.
// Each action in the menu must therefore carry such a number. A null menu is passed over.
template <KeyedEnum T>
void CheckSetMenu(QMenu* iMenu, TEnumSet<T> iSet) {
    if (!iMenu)
        return;
    for (QAction* action : iMenu->actions())
        action->setChecked(iSet.Contains(T(action->data().toInt())));
}

} // namespace

TOrdinaryPlayerForm::TOrdinaryPlayerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                         IPlaybackControlPtr iPlaybackControl,
                                         IPlayerControlPtr iPlayerControl)
    : TBasePlayerForm(iOwner, iInstance, std::move(iPlayerControl)),
      fPlaybackControl(std::move(iPlaybackControl)) {
    // Playlist 0 and player 1 give "Player0_1"; a missing control counts as 0. The members are
    // read here, not the parameters, because those have been moved from.
    fConfigSection = QStringLiteral("Player%1_%2")
                         .arg(fPlaybackControl ? fPlaybackControl->GetIndex() : 0)
                         .arg(fPlayerControl ? fPlayerControl->GetIndex() : 0);
}

// Both observations are removed while the message handle they were registered with still exists;
// only then is the form torn down.
TOrdinaryPlayerForm::~TOrdinaryPlayerForm() {
    ObservePlaybackControl(false);
    Observe(false);
    FormDestroy();
}

// The base goes first because BuildMenus dereferences the popup menu. The last refresh shows the
// state that was reached before the playlist was observed.
void TOrdinaryPlayerForm::FormCreate() {
    TBasePlayerForm::FormCreate();
    fAdvancedCoreModule = FindModule<IAdvancedCoreModule>(fInstance);
    BuildMenus();
    ObservePlaybackControl(true);
    UpdateDisplay();
}

// A playback control that is null or not observable makes the cast null, and the call does
// nothing. Adding and removing use the same message handle, so the two calls pair up.
void TOrdinaryPlayerForm::ObservePlaybackControl(bool iOn) {
    const auto observable = std::dynamic_pointer_cast<IObservable>(fPlaybackControl);
    if (!observable)
        return;
    if (iOn)
        observable->AddObserver(GetMessageHandle());
    else
        observable->RemoveObserver(GetMessageHandle());
}

// Runs from the general section to the player's own, so a value set for this one player overrides
// those shared by all.
void TOrdinaryPlayerForm::LoadDefaultSkin() {
    LoadSkin({QStringLiteral("Player"), QStringLiteral("PlaylistPlayer"), fConfigSection});
}

// The base computes the set first and automation then empties it; in the other order the base
// could fill it again. A playback control that isn't an active playlist keeps the base's result.
void TOrdinaryPlayerForm::UpdateEnabledButtons() {
    TBasePlayerForm::UpdateEnabledButtons();
    const auto playlist = std::dynamic_pointer_cast<IActivePlaylist>(fPlaybackControl);
    if (playlist && playlist->GetAutomation())
        fEnabledButtons = {};
}

// Changes count only when the sender's object ID is that of this panel's own playlist. "EXECUTE"
// needs at least one data element, since the first is taken as the command text.
void TOrdinaryPlayerForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBasePlayerForm::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    // A playlist in playback announces its changes (the automation switch among them) as a
    // playlist does.
    if (type == QLatin1String("CHANGE") || type == QLatin1String("PLAYLIST_CHANGE")) {
        const auto sender = std::dynamic_pointer_cast<IObservable>(fPlaybackControl);
        if (sender && iMessage->GetSender() == sender->GetObjectID())
            UpdateDisplay();
    } else if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        ExecuteCommand(iMessage->GetData(0).toString());
    }
}

// True means the command was recognised, not that it changed anything: an unknown option name or a
// missing item still gives true. The command ID is escaped because it becomes part of a pattern,
// where a dot, for example, would otherwise match any character.
bool TOrdinaryPlayerForm::ExecuteCommand(const QString& iCommand) {
    if (!fPlayerControl)
        return false;
    const QString id = QRegularExpression::escape(fPlayerControl->GetCommandID());
    // Compared whole and with its case.
    for (const char* onOff : {"ON", "OFF", "ON/OFF"})
        if (iCommand ==
            fPlayerControl->GetCommandID() + QStringLiteral(" EXTRAPFL ") + QLatin1String(onOff)) {
            const IPlaylistItemPtr item = fPlayerControl->GetItem();
            if (item && fInstance->GetFeatures().Contains(TOndalisFeature::mfExtraPFL)) {
                // The metadata comes from the playlist that holds the item; without a playlist
                // null is passed on.
                const auto playlist = std::dynamic_pointer_cast<IPlaylist>(fPlaybackControl);
                SwitchExtraPFLDialog(QLatin1String(onOff), this, fInstance, item,
                                     fPlayerControl->GetState() == TPlayerState::psPlaying,
                                     playlist ? playlist->GetMetadataOfItem(item) : nullptr);
            }
            return true;
        }
    TOndalisRegExpr expression;
    expression.SetInputString(iCommand);
    // Group 1 is the option's key, group 2 the switch. The closing $ makes "ON/OFF" match as a
    // whole: the alternative "ON" fails there because "/OFF" still follows.
    if (expression.Matches(QStringLiteral("^") + id +
                           QStringLiteral(" GUIOPTION\\s+(.*)\\s+(ON|OFF|ON/OFF)$"))) {
        TPlayerOption option{};
        // A change by command isn't passed to StoreOption, unlike one made in the menu.
        if (TEnum<TPlayerOption>::FromKey(expression.Match(1), option)) {
            SetOptions(Switched(GetOptions(), option, SwitchOf(expression.Match(2))));
            UpdateDisplay();
            FireAppearanceChanged();
        }
        return true;
    }
    if (expression.Matches(QStringLiteral("^") + id +
                           QStringLiteral(" PROGRESSBAR\\s+(.*)\\s+(ON|OFF|ON/OFF)$"))) {
        TProgressBarOption option{};
        if (TEnum<TProgressBarOption>::FromKey(expression.Match(1), option)) {
            // Through the setter, so that switching the bar off hides it.
            SetProgressBarOptions(Switched(GetProgressBarOptions(), option, SwitchOf(expression.Match(2))));
            UpdateDisplay();
            FireAppearanceChanged();
        }
        return true;
    }
    return false;
}

// The Shift key is read at the moment of the drop and passed on, so the overload below doesn't
// depend on the keyboard.
void TOrdinaryPlayerForm::LoadDroppedPlaylist(const IPlaylistPtr& iPlaylist) {
    LoadDroppedPlaylist(iPlaylist, (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
}

// With the advanced core module, three items become one container, or a hook container with Shift;
// a single item is wrapped only with Shift. Without the module, three items load just the first.
// An empty or null playlist leaves the player as it is.
void TOrdinaryPlayerForm::LoadDroppedPlaylist(const IPlaylistPtr& iPlaylist, bool iShift) {
    if (!fPlayerControl || !iPlaylist || iPlaylist->GetCount() == 0)
        return;
    // Building the container is inside the try as well, so its failure is reported in the same
    // dialog as a failure to open.
    try {
        IPlaylistItemPtr item;
        if (fAdvancedCoreModule && iShift)
            item = CreateHookContainer(fInstance, iPlaylist);
        else if (fAdvancedCoreModule && iPlaylist->GetCount() > 1)
            item = WrapPlaylistInContainer(fInstance, iPlaylist, true);
        else
            item = iPlaylist->GetItem(0);
        fPlayerControl->Open(item, nullptr);
    } catch (const Exception& iError) {
        MessageDlgEx(Translate("Error loading player: %1").arg(iError.Message()), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TOrdinaryPlayerForm::BuildMenus() {
    QMenu& popup = *GetPopupMenu();
    const auto refresh = [this] {
        UpdateDisplay();
        update();
    };
    // These options belong to the player, not the panel: the set is read afresh at each click,
    // changed by one value and written back, which keeps changes made elsewhere in the meantime.
    miPlayerControlOptions = AddSetMenu<TPlayerControlOption>(
        popup, QStringLiteral("Options"), {}, [this, refresh](TPlayerControlOption iOption, bool iOn) {
            TPlayerControlOptions options = fPlayerControl->GetOptions();
            if (iOn)
                options.Include(iOption);
            else
                options.Exclude(iOption);
            fPlayerControl->SetOptions(options);
            refresh();
        });
    miPlayerOptions = AddSetMenu<TPlayerOption>(
        popup, QStringLiteral("GUI Options"), {TPlayerOption::poDragging},
        [this, refresh](TPlayerOption iOption, bool iOn) {
            SetOptions(Switched(GetOptions(), iOption, iOn ? TSwitch::sOn : TSwitch::sOff));
            StoreOption(TEnum<TPlayerOption>::ToKey(iOption), iOn);
            FireAppearanceChanged();
            refresh();
        });
    miProgressBarOptions = AddSetMenu<TProgressBarOption>(
        popup, QStringLiteral("Progress Bar"), {TProgressBarOption::pboAutoHide},
        [this](TProgressBarOption iOption, bool iOn) {
            SetProgressBarOptions(
                Switched(GetProgressBarOptions(), iOption, iOn ? TSwitch::sOn : TSwitch::sOff));
            // The prefix keeps this key apart from a player option of the same name; the peakmeter
            // options below do likewise.
            StoreOption(QStringLiteral("ProgressBar") + TEnum<TProgressBarOption>::ToKey(iOption), iOn);
        });
    miPeakmeterOptions = AddSetMenu<TPeakmeterOption>(
        popup, QStringLiteral("Peakmeter"), {}, [this](TPeakmeterOption iOption, bool iOn) {
            SetPeakmeterOptions(Switched(GetPeakmeterOptions(), iOption, iOn ? TSwitch::sOn : TSwitch::sOff));
            StoreOption(QStringLiteral("Peakmeter") + TEnum<TPeakmeterOption>::ToKey(iOption), iOn);
        });
    popup.addSeparator();
    // Only a playlist player has auto-load types, so the cast is checked at the click and other
    // players ignore it.
    miItemTypes = AddSetMenu<TPlaylistItemType>(
        popup, QStringLiteral("Item Types"), {}, [this](TPlaylistItemType iType, bool iOn) {
            const auto player = std::dynamic_pointer_cast<IPlaylistPlayerControl>(fPlayerControl);
            if (!player)
                return;
            TPlaylistItemTypes types = player->GetAutoLoadItemTypes();
            if (iOn)
                types.Include(iType);
            else
                types.Exclude(iType);
            player->SetAutoLoadItemTypes(types);
        });
    // Without the feature three of the menus are hidden, though still built; the peakmeter and
    // item type menus stay visible.
    const bool runtime = fInstance->GetFeatures().Contains(TOndalisFeature::mfRuntimePlayerOptions);
    for (QMenu* menu : {miPlayerControlOptions, miPlayerOptions, miProgressBarOptions})
        menu->menuAction()->setVisible(runtime);
    // The ticks are renewed at each opening because options can also change by text command while
    // the menu is closed.
    connect(&popup, &QMenu::aboutToShow, this, &TOrdinaryPlayerForm::UpdateMenus);
}

void TOrdinaryPlayerForm::UpdateMenus() {
    if (fPlayerControl)
        CheckSetMenu(miPlayerControlOptions, fPlayerControl->GetOptions());
    CheckSetMenu(miPlayerOptions, GetOptions());
    CheckSetMenu(miProgressBarOptions, GetProgressBarOptions());
    CheckSetMenu(miPeakmeterOptions, GetPeakmeterOptions());
    if (const auto player = std::dynamic_pointer_cast<IPlaylistPlayerControl>(fPlayerControl))
        CheckSetMenu(miItemTypes, player->GetAutoLoadItemTypes());
}
