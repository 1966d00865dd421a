/*
 * Provides the common dialog for consoles whose remote stores player channels and options,
 * cartwall LED settings and switch commands. The constructor builds the pages, DoLoad copies the
 * remote's values into fPlayerConfig and the widgets, and DoSave writes them back. One set of
 * player widgets serves all players: selecting a tab shows that player's copy, and edits go
 * straight into it. The LED rows and combo boxes rely on positions being enum ordinals, so their
 * order must not change. A derived dialog supplies the access to its switches.
 */
#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/LEDCellDelegate.h"
#include "GUI/Settings/Remotes/OptionCheckList.h"
#include "GUI/Settings/Remotes/PlayerTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Finds the enum type behind an option set. The general template is only declared, so a
// TPlayerConfig whose Options is no TEnumSet does not compile.
template <class TSet>
struct TSetMember;
// For TEnumSet<E> the member type is E; TOption uses this to pick the captions of the options
// list.
template <class E>
struct TSetMember<TEnumSet<E>> {
    using Type = E;
};

// The dialog of a console that works through its maker's library (remote interface TRemote,
// types of TTraits): the USB channels and options of the players, the cartwall's switches
// and the LED appearance of the cart player states that the console stores, and the commands
// of its control switches. It edits copies and writes them back only on saving; the
// consoles' dialogs add their own "Advanced" page.
template <class TRemote, class TTraits>
class TConsoleLibraryRemoteConfigForm : public TBaseConfigForm {
public:
    using TPlayerConfig = typename TTraits::TPlayerConfig;
    using TOption = typename TSetMember<decltype(TPlayerConfig::Options)>::Type;
    using TColor = typename TTraits::TColor;
    using TSpeed = typename TTraits::TSpeed;
    using TButtons = typename TTraits::TButtons;

    // iSwitches rows in the switch grid, under iSwitchHeader, labelled by iSwitchLabel.
    TConsoleLibraryRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                    IInterfacePtr iObject, const QString& iCaption,
                                    const QString& iSwitchHeader, int iSwitches,
                                    std::function<QString(int)> iSwitchLabel)
        : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
          fRemote(std::dynamic_pointer_cast<TRemote>(fObject)) {
        // The cast was made from fObject, because iObject had already been moved into the base
        // class. An object that does not implement TRemote ends the construction here, so later
        // code uses fRemote without a test.
        if (!fRemote)
            throw EIntfCastError();
        setWindowTitle(iCaption);
        auto* layout = new QVBoxLayout(pnlMain);
        // Created before the pages, since each of them adds itself to it as a tab.
        pcMain = new QTabWidget(pnlMain);
        pcMain->setObjectName(QStringLiteral("pcMain"));
        layout->addWidget(pcMain);
        BuildPlayersPage();
        BuildCartwallPage();
        auto* tsSwitches = new QWidget(pcMain);
        pcMain->addTab(tsSwitches, Translate("Switches"));
        // Only the empty grid is made here. Its commands come from the pure virtual
        // GetSwitchCommand, which cannot be called during construction, so DoLoad fills them in.
        vstSwitches =
            TCommandGridView::FillPage(tsSwitches, iSwitchHeader, iSwitches, std::move(iSwitchLabel),
                                       fInstance->GetCommandList(), "vstSwitches");
        resize(640, 520);
    }

    QTabWidget* GetPages() const { return pcMain; }
    TPlayerTabs* GetPlayerTabs() const { return fPlayerTabs; }
    QComboBox* GetUSBChannelBox() const { return cbPlayerUSBChannel; }
    TOptionCheckList* GetPlayerOptionsList() const { return clbPlayerOptions; }
    QCheckBox* GetCartwallEnabledBox() const { return cbCartwallEnabled; }
    QComboBox* GetCartwallButtonsBox() const { return cbCartwallButtons; }
    // One row per player state in ordinal order; only the stored ones show.
    QTreeWidget* GetLEDTree() const { return vstLEDConfig; }
    TCommandGridView* GetSwitchGrid() const { return vstSwitches; }

protected:
    // The switch of grid row iRow.
    virtual QString GetSwitchCommand(int iRow, bool iOn) = 0;
    // DoSave calls this twice per grid row, first for on and then for off, whether or not the text
    // was changed.
    virtual void SetSwitchCommand(int iRow, bool iOn, const QString& iValue) = 0;

    // The player copies are built first and the tabs filled last, so that a player selected from
    // there on finds its copy.
    void DoLoad() override {
        TBaseConfigForm::DoLoad();
        const IEngineInfoPtr engine = fInstance->GetEngineInfo();
        // Emptied first, so that loading again replaces the copies instead of appending to them.
        fPlayerConfig.clear();
        // The copies take the engine's shape: two playback controls with 2 and 1 players give one
        // list of two and one list of one.
        for (int i = 0; i < engine->GetPlaybackControlCount(); ++i) {
            std::vector<TPlayerConfig>& players = fPlayerConfig.emplace_back();
            for (int j = 0; j < engine->GetPlayerCount(i); ++j) {
                TPlayerConfig config;
                config.USBChannel = fRemote->GetPlayerUSBChannel(i, j);
                config.Options = fRemote->GetPlayerOptions(i, j);
                players.push_back(config);
            }
        }
        cbCartwallEnabled->setChecked(fRemote->GetCartwallEnabled());
        // The entries were added in ordinal order, so the ordinal serves as the index.
        cbCartwallButtons->setCurrentIndex(int(fRemote->GetCartwallButtons()));
        const QStringList colors = Captions<TColor>();
        const QStringList speeds = Captions<TSpeed>();
        {
            // Setting a cell would otherwise emit itemChanged and repaint the row for each value.
            // The loop after this block paints the rows once instead.
            const QSignalBlocker blocker(vstLEDConfig);
            for (int i = 0; i < cStateCount; ++i) {
                const auto state = TPlayerState(i);
                if (!TTraits::StoredStates.Contains(state))
                    continue;
                QTreeWidgetItem* item = vstLEDConfig->topLevelItem(i);
                // The cell gets the ordinal together with the captions; DoSave reads the ordinal
                // back through TLEDCellDelegate::Value.
                TLEDCellDelegate::SetValue(item, lcColor, int(fRemote->GetCartwalLEDColor(state)), colors);
                TLEDCellDelegate::SetValue(item, lcBlinkColor, int(fRemote->GetCartwalLEDBlinkColor(state)),
                                           colors);
                TLEDCellDelegate::SetValue(item, lcSpeed, int(fRemote->GetCartwalLEDBlinkSpeed(state)),
                                           speeds);
                item->setCheckState(lcBlink,
                                    fRemote->GetCartwalLEDBlink(state) ? Qt::Checked : Qt::Unchecked);
            }
        }
        for (int i = 0; i < cStateCount; ++i)
            PaintLEDRow(i);
        TCommandGridModel& switches = *vstSwitches->GetModel();
        for (int r = 0; r < switches.rowCount(); ++r)
            switches.SetCommands(r, GetSwitchCommand(r, true), GetSwitchCommand(r, false));
        // Comes after fPlayerConfig is complete, because ShowPlayer looks up the selected player's
        // copy there.
        fPlayerTabs->Fill(*engine);
    }

    // Open editors are closed before any grid value is read; otherwise the text or choice still in
    // an editor would be missing from what is saved.
    void DoSave() override {
        TBaseConfigForm::DoSave();
        vstSwitches->EndEdit();
        // Leaving the cell commits an open LED editor.
        vstLEDConfig->setCurrentIndex(QModelIndex());
        // Runs over the copies and not over the engine's counts, so exactly the players that
        // DoLoad read are written.
        for (std::size_t i = 0; i < fPlayerConfig.size(); ++i)
            for (std::size_t j = 0; j < fPlayerConfig[i].size(); ++j) {
                fRemote->SetPlayerUSBChannel(int(i), int(j), fPlayerConfig[i][j].USBChannel);
                fRemote->SetPlayerOptions(int(i), int(j), fPlayerConfig[i][j].Options);
            }
        fRemote->SetCartwallEnabled(cbCartwallEnabled->isChecked());
        // The index is -1 when nothing is selected; it is raised to 0, which stands for the first
        // member of TButtons.
        fRemote->SetCartwallButtons(TButtons(std::max(0, cbCartwallButtons->currentIndex())));
        for (int i = 0; i < cStateCount; ++i) {
            const auto state = TPlayerState(i);
            // States outside StoredStates were not loaded either; their hidden rows hold no values
            // of the remote.
            if (!TTraits::StoredStates.Contains(state))
                continue;
            const QTreeWidgetItem* item = vstLEDConfig->topLevelItem(i);
            fRemote->SetCartwallLEDColor(state, TColor(TLEDCellDelegate::Value(item, lcColor, cColors)));
            fRemote->SetCartwallLEDBlink(state, item->checkState(lcBlink) == Qt::Checked);
            fRemote->SetCartwallLEDBlinkColor(state,
                                              TColor(TLEDCellDelegate::Value(item, lcBlinkColor, cColors)));
            fRemote->SetCartwallLEDBlinkSpeed(state, TSpeed(TLEDCellDelegate::Value(item, lcSpeed, cSpeeds)));
        }
        const TCommandGridModel& switches = *vstSwitches->GetModel();
        for (int r = 0; r < switches.rowCount(); ++r) {
            SetSwitchCommand(r, true, switches.GetOn(r));
            SetSwitchCommand(r, false, switches.GetOff(r));
        }
    }

    // The object of the dialog under its console interface, for derived dialogs as well; not null
    // once the constructor has finished.
    std::shared_ptr<TRemote> fRemote;

private:
    static constexpr int cStateCount = EnumCountOf(TPlayerState{});
    // The channel box has one entry more than this: index 0 is "none" and indexes 1 to 4 are "USB
    // 1" to "USB 4", so the index is the channel value itself.
    static constexpr int cUSBChannels = 4;
    static constexpr int cColors = EnumCountOf(TColor{});
    static constexpr int cSpeeds = EnumCountOf(TSpeed{});

    // Captions in ordinal order, so position i belongs to E(i). The casts between box index and
    // enum depend on this.
    template <class E>
    static QStringList Captions() {
        QStringList captions;
        for (int i = 0; i < EnumCountOf(E{}); ++i)
            captions << Translate(TEnum<E>::ToCaption(E(i)));
        return captions;
    }

    void BuildPlayersPage() {
        auto* tsPlayers = new QWidget(pcMain);
        pcMain->addTab(tsPlayers, Translate("Players"));
        auto* players = new QVBoxLayout(tsPlayers);
        fPlayerTabs = new TPlayerTabs(tsPlayers);
        players->addWidget(fPlayerTabs);
        // The player's widgets share one panel, so that ShowPlayer can hide them together when no
        // player is selected.
        pnlPlayer = new QWidget(tsPlayers);
        auto* player = new QVBoxLayout(pnlPlayer);
        player->setContentsMargins(0, 0, 0, 0);
        auto* gbAssignment = new QGroupBox(Translate("Assignment"), pnlPlayer);
        auto* assignment = new QFormLayout(gbAssignment);
        cbPlayerUSBChannel = new QComboBox(gbAssignment);
        cbPlayerUSBChannel->setObjectName(QStringLiteral("cbPlayerUSBChannel"));
        cbPlayerUSBChannel->addItem(Translate("none"));
        for (int i = 1; i <= cUSBChannels; ++i)
            cbPlayerUSBChannel->addItem(QStringLiteral("USB %1").arg(i));
        assignment->addRow(Translate("USB channel used by this player:"), cbPlayerUSBChannel);
        player->addWidget(gbAssignment);
        clbPlayerOptions = AddOptionsGroup<TOption>(player, pnlPlayer);
        player->addStretch(1);
        players->addWidget(pnlPlayer);
        fPlayerTabs->SetOnSelect([this] { ShowPlayer(); });
        // A choice goes into the selected player's copy at once, so it is kept when another tab is
        // selected. It is ignored while ShowPlayer sets the box, when no player is selected, and
        // for index -1, which means no entry.
        connect(cbPlayerUSBChannel, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
            if (TPlayerConfig* copy = fPlayerTabs->Selected(fPlayerConfig); copy && !fShowing && iIndex >= 0)
                copy->USBChannel = iIndex;
        });
        // The list hands over its ticks as a bit set, which FromBits turns back into the option
        // set; ShowPlayer goes the other way with Bits.
        clbPlayerOptions->SetOnChange([this](TSetBits iChecked) {
            if (TPlayerConfig* copy = fPlayerTabs->Selected(fPlayerConfig))
                copy->Options = decltype(copy->Options)::FromBits(iChecked);
        });
    }

    void BuildCartwallPage() {
        auto* tsCartwall = new QWidget(pcMain);
        pcMain->addTab(tsCartwall, Translate("Cartwall"));
        auto* cartwall = new QVBoxLayout(tsCartwall);
        cbCartwallEnabled = new QCheckBox(Translate("Use control switches for cartwall"), tsCartwall);
        cbCartwallEnabled->setObjectName(QStringLiteral("cbCartwallEnabled"));
        cartwall->addWidget(cbCartwallEnabled);
        auto* gbButtons = new QGroupBox(Translate("Buttons to use for Cartwall"), tsCartwall);
        auto* buttons = new QVBoxLayout(gbButtons);
        cbCartwallButtons = new QComboBox(gbButtons);
        cbCartwallButtons->setObjectName(QStringLiteral("cbCartwallButtons"));
        cbCartwallButtons->addItems(Captions<TButtons>());
        buttons->addWidget(cbCartwallButtons);
        cartwall->addWidget(gbButtons);
        auto* gbColors = new QGroupBox(Translate("Color Settings"), tsCartwall);
        auto* colors = new QVBoxLayout(gbColors);
        vstLEDConfig = new QTreeWidget(gbColors);
        vstLEDConfig->setObjectName(QStringLiteral("vstLEDConfig"));
        vstLEDConfig->setRootIsDecorated(false);
        vstLEDConfig->setHeaderLabels({Translate("State"), Translate("Color"), Translate("Blink"),
                                       Translate("Blink Color"), Translate("Speed")});
        vstLEDConfig->setItemDelegate(
            new TLEDCellDelegate(Captions<TColor>(), Captions<TSpeed>(), vstLEDConfig));
        vstLEDConfig->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                                      QAbstractItemView::DoubleClicked);
        // There is a row for each state, including those that are not stored, so that
        // topLevelItem(i) is the row of TPlayerState(i). Leaving rows out or sorting them would
        // assign settings to the wrong state.
        for (int i = 0; i < cStateCount; ++i) {
            auto* item = new QTreeWidgetItem(vstLEDConfig);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                           Qt::ItemIsUserCheckable);
            item->setText(lcState, TEnum<TPlayerState>::ToKey(TPlayerState(i)));
            item->setText(lcBlink, Translate("Blink"));
            item->setCheckState(lcBlink, Qt::Unchecked);
            // Hidden instead of omitted, which keeps the row numbers equal to the ordinals.
            item->setHidden(!TTraits::StoredStates.Contains(TPlayerState(i)));
        }
        // Connected after the rows are made, so building them does not trigger painting. From then
        // on an edited colour shows in the cell's background straight away.
        connect(vstLEDConfig, &QTreeWidget::itemChanged, this,
                [this](QTreeWidgetItem* iItem) { PaintLEDRow(vstLEDConfig->indexOfTopLevelItem(iItem)); });
        colors->addWidget(vstLEDConfig);
        cartwall->addWidget(gbColors, 1);
    }

    // Brings the selected player's copy into the shared widgets, or hides them when there is none.
    void ShowPlayer() {
        const TPlayerConfig* copy = fPlayerTabs->Selected(fPlayerConfig);
        pnlPlayer->setVisible(copy != nullptr);
        if (!copy)
            return;
        // While this is set, the box's change handler does not write into the copy.
        fShowing = true;
        // A channel outside the box's range shows as the nearest entry: 6 appears as "USB 4". The
        // copy keeps 6 until the user picks an entry, so merely looking at a player changes
        // nothing.
        cbPlayerUSBChannel->setCurrentIndex(std::clamp(int(copy->USBChannel), 0, cUSBChannels));
        clbPlayerOptions->Show(copy->Options.Bits());
        fShowing = false;
    }

    // Fills the two colour cells with the colours they stand for. A row number that does not
    // exist, such as -1, gives no item and is ignored.
    void PaintLEDRow(int iRow) {
        QTreeWidgetItem* item = vstLEDConfig->topLevelItem(iRow);
        if (!item)
            return;
        // setBackground changes the item and would emit itemChanged, whose handler calls this
        // method again.
        const QSignalBlocker blocker(vstLEDConfig);
        for (const int column : {int(lcColor), int(lcBlinkColor)})
            item->setBackground(
                column, TLEDCellDelegate::Fill(TLEDCellDelegate::Value(item, column, cColors), palette()));
    }

    // Indexed by playback control, then by player. Empty until DoLoad, and the place where player
    // edits wait for DoSave.
    std::vector<std::vector<TPlayerConfig>> fPlayerConfig;
    // True only while ShowPlayer fills the widgets; it tells the program's changes to the channel
    // box from the user's.
    bool fShowing = false;
    QTabWidget* pcMain;
    TPlayerTabs* fPlayerTabs;
    QWidget* pnlPlayer;
    QComboBox* cbPlayerUSBChannel;
    TOptionCheckList* clbPlayerOptions;
    QCheckBox* cbCartwallEnabled;
    QComboBox* cbCartwallButtons;
    QTreeWidget* vstLEDConfig;
    TCommandGridView* vstSwitches;
};
