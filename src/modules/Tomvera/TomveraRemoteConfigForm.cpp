#include "modules/Tomvera/TomveraRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/OptionCheckList.h"
#include "GUI/Settings/Remotes/PlayerTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int cStateCount = EnumCountOf(TPlayerState{});
constexpr int cUSBChannels = 4;
constexpr int cValueRole = Qt::UserRole;

template <class E>
QStringList Captions() {
    QStringList captions;
    for (int i = 0; i < EnumCountOf(E{}); ++i)
        captions << Translate(TEnum<E>::ToCaption(E(i)));
    return captions;
}

QColor LEDColor(TTomveraColor iColor, const QPalette& iPalette) {
    switch (iColor) {
    case TTomveraColor::tvcRed:
        return QColor(255, 0, 0);
    case TTomveraColor::tvcGreen:
        return QColor(0, 255, 0);
    case TTomveraColor::tvcYellow:
        return QColor(255, 255, 0);
    default:
        return iPalette.color(QPalette::Button);
    }
}

// The LED cells take one of a fixed list of captions; their position in the list is the value.
class TLEDCellDelegate : public QStyledItemDelegate {
public:
    TLEDCellDelegate(QStringList iColors, QStringList iSpeeds, QObject* iParent)
        : QStyledItemDelegate(iParent), fColors(std::move(iColors)), fSpeeds(std::move(iSpeeds)) {}

    QWidget* createEditor(QWidget* iParent, const QStyleOptionViewItem&,
                          const QModelIndex& iIndex) const override {
        const QStringList* list = Choices(iIndex.column());
        if (!list)
            return nullptr;
        auto* editor = new QComboBox(iParent);
        editor->setObjectName(QStringLiteral("cbLEDValue"));
        editor->addItems(*list);
        return editor;
    }
    void setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const override {
        static_cast<QComboBox*>(iEditor)->setCurrentIndex(iIndex.data(cValueRole).toInt());
    }
    void setModelData(QWidget* iEditor, QAbstractItemModel* iModel,
                      const QModelIndex& iIndex) const override {
        const int value = static_cast<QComboBox*>(iEditor)->currentIndex();
        if (value < 0)
            return;
        iModel->setData(iIndex, value, cValueRole);
        iModel->setData(iIndex, Choices(iIndex.column())->at(value), Qt::DisplayRole);
    }

private:
    const QStringList* Choices(int iColumn) const {
        switch (iColumn) {
        case TTomveraRemoteConfigForm::lcColor:
        case TTomveraRemoteConfigForm::lcBlinkColor:
            return &fColors;
        case TTomveraRemoteConfigForm::lcSpeed:
            return &fSpeeds;
        default:
            return nullptr;
        }
    }

    QStringList fColors;
    QStringList fSpeeds;
};

void SetValue(QTreeWidgetItem* ioItem, int iColumn, int iValue, const QStringList& iCaptions) {
    ioItem->setData(iColumn, cValueRole, iValue);
    ioItem->setText(iColumn, iCaptions.value(iValue));
}

template <class E>
E ValueOf(const QTreeWidgetItem* iItem, int iColumn) {
    return E(std::clamp(iItem->data(iColumn, cValueRole).toInt(), 0, EnumCountOf(E{}) - 1));
}

} // namespace

TTomveraRemoteConfigForm::TTomveraRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fRemote(std::dynamic_pointer_cast<ITomveraRemote>(fObject)), fCommandList(fInstance->GetCommandList()) {
    if (!fRemote)
        throw EIntfCastError();
    setWindowTitle(Translate("VELMAR Tomvera Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* tsPlayers = new QWidget(pcMain);
    pcMain->addTab(tsPlayers, Translate("Players"));
    auto* players = new QVBoxLayout(tsPlayers);
    fPlayerTabs = new TPlayerTabs(tsPlayers);
    players->addWidget(fPlayerTabs);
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
    clbPlayerOptions = AddOptionsGroup<TTomveraPlayerOption>(player, pnlPlayer);
    player->addStretch(1);
    players->addWidget(pnlPlayer);
    fPlayerTabs->SetOnSelect([this] { ShowPlayer(); });
    connect(cbPlayerUSBChannel, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        if (TTomveraPlayerConfig* copy = fPlayerTabs->Selected(fPlayerConfig);
            copy && !fShowing && iIndex >= 0)
            copy->USBChannel = iIndex;
    });
    clbPlayerOptions->SetOnChange([this](TSetBits iChecked) {
        if (auto* copy = fPlayerTabs->Selected(fPlayerConfig))
            copy->Options = decltype(copy->Options)::FromBits(iChecked);
    });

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
    cbCartwallButtons->addItems(Captions<TTomveraCartwallButtons>());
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
        new TLEDCellDelegate(Captions<TTomveraColor>(), Captions<TTomveraBlinkSpeed>(), vstLEDConfig));
    vstLEDConfig->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::DoubleClicked);
    for (int i = 0; i < cStateCount; ++i) {
        auto* item = new QTreeWidgetItem(vstLEDConfig);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                       Qt::ItemIsUserCheckable);
        item->setText(lcState, TEnum<TPlayerState>::ToKey(TPlayerState(i)));
        item->setText(lcBlink, Translate("Blink"));
        item->setCheckState(lcBlink, Qt::Unchecked);
        item->setHidden(!TTomveraPlayerStates.Contains(TPlayerState(i)));
    }
    connect(vstLEDConfig, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* iItem) { PaintLEDRow(vstLEDConfig->indexOfTopLevelItem(iItem)); });
    colors->addWidget(vstLEDConfig);
    cartwall->addWidget(gbColors, 1);

    auto* tsSwitches = new QWidget(pcMain);
    pcMain->addTab(tsSwitches, Translate("Switches"));
    vstSwitches = TCommandGridView::FillPage(tsSwitches, Translate("SW #"), TOMVERA_SW_MAX, 1, fCommandList,
                                             "vstSwitches");

    auto* tsAdvanced = new QWidget(pcMain);
    pcMain->addTab(tsAdvanced, Translate("Advanced"));
    auto* advanced = new QFormLayout(tsAdvanced);
    cbReadMode = new QComboBox(tsAdvanced);
    cbReadMode->setObjectName(QStringLiteral("cbReadMode"));
    cbReadMode->addItems({Translate("Blocking"), Translate("Non-blocking")});
    advanced->addRow(Translate("Read mode:"), cbReadMode);
    edTimeout = new QLineEdit(tsAdvanced);
    edTimeout->setObjectName(QStringLiteral("edTimeout"));
    advanced->addRow(Translate("Read timeout (ms):"), edTimeout);
    cbEnableLogging = new QCheckBox(Translate("Enable debug log file"), tsAdvanced);
    cbEnableLogging->setObjectName(QStringLiteral("cbEnableLogging"));
    advanced->addRow(QString(), cbEnableLogging);
    resize(640, 520);
}

int TTomveraRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ITomveraRemote>(iObject) ? 2 : 0;
}

void TTomveraRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IEngineInfoPtr engine = fInstance->GetEngineInfo();
    fPlayerConfig.clear();
    for (int i = 0; i < engine->GetPlaybackControlCount(); ++i) {
        std::vector<TTomveraPlayerConfig>& players = fPlayerConfig.emplace_back();
        for (int j = 0; j < engine->GetPlayerCount(i); ++j)
            players.push_back({fRemote->GetPlayerUSBChannel(i, j), fRemote->GetPlayerOptions(i, j)});
    }
    cbCartwallEnabled->setChecked(fRemote->GetCartwallEnabled());
    cbCartwallButtons->setCurrentIndex(int(fRemote->GetCartwallButtons()));
    const QStringList colors = Captions<TTomveraColor>();
    const QStringList speeds = Captions<TTomveraBlinkSpeed>();
    {
        const QSignalBlocker blocker(vstLEDConfig);
        for (int i = 0; i < cStateCount; ++i) {
            const auto state = TPlayerState(i);
            if (!TTomveraPlayerStates.Contains(state))
                continue;
            QTreeWidgetItem* item = vstLEDConfig->topLevelItem(i);
            SetValue(item, lcColor, int(fRemote->GetCartwalLEDColor(state)), colors);
            SetValue(item, lcBlinkColor, int(fRemote->GetCartwalLEDBlinkColor(state)), colors);
            SetValue(item, lcSpeed, int(fRemote->GetCartwalLEDBlinkSpeed(state)), speeds);
            item->setCheckState(lcBlink, fRemote->GetCartwalLEDBlink(state) ? Qt::Checked : Qt::Unchecked);
        }
    }
    for (int i = 0; i < cStateCount; ++i)
        PaintLEDRow(i);
    for (int i = TOMVERA_SW_MIN; i <= TOMVERA_SW_MAX; ++i)
        vstSwitches->GetModel()->SetCommands(i - 1, fRemote->GetSwitchOnCommand(i),
                                             fRemote->GetSwitchOffCommand(i));
    const qint32 readMode = fRemote->GetReadMode();
    cbReadMode->setCurrentIndex(readMode == -1 ? 0 : 1);
    edTimeout->setText(readMode == -1 ? QString() : QString::number(readMode));
    cbEnableLogging->setChecked(fRemote->GetEnableLogging());
    fPlayerTabs->Fill(*engine);
}

void TTomveraRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    vstSwitches->EndEdit();
    // Leaving the cell commits an open LED editor.
    vstLEDConfig->setCurrentIndex(QModelIndex());
    for (std::size_t i = 0; i < fPlayerConfig.size(); ++i)
        for (std::size_t j = 0; j < fPlayerConfig[i].size(); ++j) {
            fRemote->SetPlayerUSBChannel(int(i), int(j), fPlayerConfig[i][j].USBChannel);
            fRemote->SetPlayerOptions(int(i), int(j), fPlayerConfig[i][j].Options);
        }
    fRemote->SetCartwallEnabled(cbCartwallEnabled->isChecked());
    fRemote->SetCartwallButtons(TTomveraCartwallButtons(std::max(0, cbCartwallButtons->currentIndex())));
    for (int i = 0; i < cStateCount; ++i) {
        const auto state = TPlayerState(i);
        if (!TTomveraPlayerStates.Contains(state))
            continue;
        const QTreeWidgetItem* item = vstLEDConfig->topLevelItem(i);
        fRemote->SetCartwallLEDColor(state, ValueOf<TTomveraColor>(item, lcColor));
        fRemote->SetCartwallLEDBlink(state, item->checkState(lcBlink) == Qt::Checked);
        fRemote->SetCartwallLEDBlinkColor(state, ValueOf<TTomveraColor>(item, lcBlinkColor));
        fRemote->SetCartwallLEDBlinkSpeed(state, ValueOf<TTomveraBlinkSpeed>(item, lcSpeed));
    }
    for (int i = TOMVERA_SW_MIN; i <= TOMVERA_SW_MAX; ++i) {
        fRemote->SetSwitchOnCommand(i, vstSwitches->GetModel()->GetOn(i - 1));
        fRemote->SetSwitchOffCommand(i, vstSwitches->GetModel()->GetOff(i - 1));
    }
    bool ok = false;
    const qint32 timeout = edTimeout->text().trimmed().toInt(&ok);
    fRemote->SetReadMode(cbReadMode->currentIndex() == 0 ? -1 : ok ? timeout : 0);
    fRemote->SetEnableLogging(cbEnableLogging->isChecked());
}

void TTomveraRemoteConfigForm::ShowPlayer() {
    const TTomveraPlayerConfig* copy = fPlayerTabs->Selected(fPlayerConfig);
    pnlPlayer->setVisible(copy != nullptr);
    if (!copy)
        return;
    fShowing = true;
    cbPlayerUSBChannel->setCurrentIndex(std::clamp(copy->USBChannel, 0, cUSBChannels));
    clbPlayerOptions->Show(copy->Options.Bits());
    fShowing = false;
}

void TTomveraRemoteConfigForm::PaintLEDRow(int iRow) {
    QTreeWidgetItem* item = vstLEDConfig->topLevelItem(iRow);
    if (!item)
        return;
    const QSignalBlocker blocker(vstLEDConfig);
    for (const int column : {int(lcColor), int(lcBlinkColor)})
        item->setBackground(column, LEDColor(ValueOf<TTomveraColor>(item, column), palette()));
}
