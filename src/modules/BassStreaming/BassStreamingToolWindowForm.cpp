/*
 * Shows the state of the streaming encoder and lets the user connect it and switch its inputs. The
 * constructor finds the encoder and stacks three panels: buttons, meter and status line.
 * FormCreate then subscribes to the encoder, whose ENCODER_CHANGE messages reach DoProcessMessage
 * and lead to UpdateStatus and PaintButtons, which copy the encoder's state into the widgets.
 * Clicks act on the encoder and refresh their own part directly. The option set decides which
 * buttons are visible and whether the meter is muted offline; GetConfig and SetConfig store and
 * restore it.
 */
#include "modules/BassStreaming/BassStreamingToolWindowForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Observable.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/Peakmeter.h"
#include "modules/BassStreaming/BassStreamingConfigPageForm.h"
#include "modules/BassStreaming/BassStreamingToolWindowConfigForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int cStatusHeight = 26;
// The sum of the three panels with a two-channel meter: 65 for the buttons, 12 * 2 + 2 = 26 for
// the meter and 26 for the status line.
constexpr int cDesignHeight = 117;
constexpr int cButtonsHeight = 65;

// Called from the constructor's initializer list, so without the module the exception leaves
// before this form has built any widget of its own.
IBassStreamingEncoderPtr EncoderOf(const IInstanceDataPtr& iInstance) {
    const auto module = FindModule<IBassStreamingModule>(iInstance, false);
    if (!module)
        throw EMessage(QStringLiteral("BassStreaming module not found."));
    return module->GetEncoder();
}

// The state as a lamp: green while the encoder is connected, grey while it is not.
QPixmap StateImage(TEncoderState iState) {
    QPixmap image(16, 16);
    // A new pixmap has undefined contents, so it is cleared first; the area around the lamp stays
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(iState == TEncoderState::esConnected ? QColor(0, 200, 0) : QColor(150, 150, 150));
    painter.drawEllipse(2, 2, 12, 12);
    return image;
}

QPushButton* NewInputButton(QWidget* iParent, const char* iName, const QString& iCaption) {
    auto* button = new QPushButton(iCaption, iParent);
    button->setObjectName(QString::fromUtf8(iName));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

// Red while the input is on, with white text; red text while it is off.
void PrepareSkin(TALButtonSkin& ioSkin, IConfiguration& iConfig, const QString& iPrefix) {
    // TColor holds red in its lowest byte, the reverse of the #rrggbb order that StyleOf writes.
    constexpr TColor cRed = 0x0000FF;
    constexpr TColor cWhite = 0xFFFFFF;
    for (const TButtonState state : {TButtonState::bsActive, TButtonState::bsActiveHover}) {
        ioSkin.SetColor(state, cRed);
        ioSkin.GetFont(state).Color = cWhite;
    }
    ioSkin.GetFont(TButtonState::bsInactive).Color = cRed;
    // Comes last because the colours above are only defaults: set after this call, they would
    // overwrite what the skin supplied.
    ioSkin.LoadSkin(iConfig, QStringLiteral("skin"), {QStringLiteral("EncoderStatus")}, iPrefix);
}

QString StyleOf(const TALButtonSkin& iSkin, TButtonState iState) {
    return QStringLiteral("QPushButton { background: %1; color: %2; }")
        .arg(ColorOfTColor(iSkin.GetColor(iState)).name(), ColorOfTColor(iSkin.GetFont(iState).Color).name());
}

// GetConfig and SetConfig index this array by the option's ordinal, so it must keep the order of
// TStreamingToolWindowOption: entry 2 belongs to stwoAlwaysShowLevel. A new option needs a key
// here, or both loops run past the end.
const QString cOptionKeys[] = {QStringLiteral("ShowMicButton"), QStringLiteral("ShowLineButton"),
                               QStringLiteral("AlwaysShowLevel")};

} // namespace

TBassStreamingToolWindowForm::TBassStreamingToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), fEncoder(EncoderOf(iInstance)) {
    resize(width(), cDesignHeight);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlButtons = new QWidget(MainPanel());
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(2, 2, 2, 2);
    btnMic = NewInputButton(pnlButtons, "btnMic", Translate("MIC"));
    btnLine = NewInputButton(pnlButtons, "btnLine", Translate("LINE"));
    buttons->addWidget(btnMic, 1);
    buttons->addWidget(btnLine, 1);
    pnlButtons->setMinimumHeight(cButtonsHeight);
    // This panel alone gets a stretch factor; the two below have fixed heights, so extra window
    // height goes to the buttons.
    layout->addWidget(pnlButtons, 1);

    pnlPeakmeter = new QWidget(MainPanel());
    pnlPeakmeter->setObjectName(QStringLiteral("pnlPeakmeter"));
    auto* meterLayout = new QVBoxLayout(pnlPeakmeter);
    meterLayout->setContentsMargins(0, 0, 0, 0);
    fPeakmeter = new TPeakmeter(pnlPeakmeter, fInstance);
    fPeakmeter->setObjectName(QStringLiteral("fPeakmeter"));
    meterLayout->addWidget(fPeakmeter);
    // The meter gets its level source only if the encoder also implements IRecordDeviceAccess. The
    // mixer's enumeration value serves as the index of the level.
    if (const auto access = std::dynamic_pointer_cast<IRecordDeviceAccess>(fEncoder))
        fPeakmeter->SetLevelInfo(access->GetRecordLevelInfo(int(TBassStreamingMixer::smMaster)));
    pnlPeakmeter->setFixedHeight(12 * fPeakmeter->GetChannelCount() + 2);
    layout->addWidget(pnlPeakmeter);

    pnlMiddle = new QWidget(MainPanel());
    pnlMiddle->setObjectName(QStringLiteral("pnlMiddle"));
    pnlMiddle->setFixedHeight(cStatusHeight);
    auto* middle = new QHBoxLayout(pnlMiddle);
    middle->setContentsMargins(2, 0, 2, 0);
    imgState = new QLabel(pnlMiddle);
    imgState->setObjectName(QStringLiteral("imgState"));
    middle->addWidget(imgState);
    lblState = new QLabel(Translate("Disconnected"), pnlMiddle);
    lblState->setObjectName(QStringLiteral("lblState"));
    // A label has no double-click signal, so eventFilter catches the event.
    lblState->installEventFilter(this);
    middle->addWidget(lblState, 1);
    btnConnect2 = new QPushButton(Translate("Connect"), pnlMiddle);
    btnConnect2->setObjectName(QStringLiteral("btnConnect2"));
    middle->addWidget(btnConnect2);
    layout->addWidget(pnlMiddle);

    IConfiguration& config = *fInstance->GetConfig();
    PrepareSkin(fMicButtonSkin, config, QStringLiteral("MicButton"));
    PrepareSkin(fLineButtonSkin, config, QStringLiteral("LineButton"));
    // The panel's present window colour is passed as the default, so a skin without this key
    // leaves the background as it was.
    const TColor background = config.ReadColor(QStringLiteral("skin"), QStringLiteral("EncoderStatus"),
                                               QStringLiteral("BackgroundColor"),
                                               TColorOfColor(MainPanel()->palette().color(QPalette::Window)));
    QPalette palette = MainPanel()->palette();
    palette.setColor(QPalette::Window, ColorOfTColor(background));
    MainPanel()->setPalette(palette);
    // Without this a child widget does not paint its palette's window colour, and the skin's
    // background would not show.
    MainPanel()->setAutoFillBackground(true);

    connect(btnConnect2, &QPushButton::clicked, this, [this] { ConnectClicked(); });
    connect(btnMic, &QPushButton::clicked, this, [this] { SwitchInput(TEncoderInput::eiMic); });
    connect(btnLine, &QPushButton::clicked, this, [this] { SwitchInput(TEncoderInput::eiLine); });
    // Must follow the creation of the widgets and the loading of the skins, since it shows or
    // hides the buttons and paints them from both.
    LayoutButtons();
}

TBassStreamingToolWindowForm::~TBassStreamingToolWindowForm() {
    ObserveEncoder(false);
}

void TBassStreamingToolWindowForm::FormCreate() {
    TBaseToolWindowForm::FormCreate();
    // Subscribes before the first reading, so that a change between the two steps still brings a
    // message and a second refresh.
    ObserveEncoder(true);
    UpdateStatus();
}

// Can be called repeatedly: it returns if the subscription is already as asked. It also returns
// without a message queue and then leaves the flag unchanged, so the flag records only
// subscriptions that were really passed on.
void TBassStreamingToolWindowForm::ObserveEncoder(bool iOn) {
    if (iOn == fObservingEncoder || !fMessageQueue)
        return;
    fObservingEncoder = iOn;
    SetObserving({dynamic_cast<IObservable*>(fEncoder.get())}, GetMessageHandle(), iOn);
}

void TBassStreamingToolWindowForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseToolWindowForm::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() == QLatin1String("ENCODER_CHANGE")) {
        UpdateStatus();
        PaintButtons();
    }
}

bool TBassStreamingToolWindowForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched == lblState && iEvent->type() == QEvent::MouseButtonDblClick) {
        // A double click on the state text opens the control panel at the streaming page.
        // Returning true ends the handling of the event there.
        RunControlPanel(InterfaceID<IBassStreamingConfigPage>());
        return true;
    }
    return TBaseToolWindowForm::eventFilter(iWatched, iEvent);
}

// Rebuilds the status line, its tooltip, the lamp and the meter's muting from one pass over the
// connections. Example: one connection is disabled, one is connected with 5 listeners and one is
// still connecting with 0. That gives enabled 2, connected 1 and listeners 5, so the text reads
// "Connecting... (1/2) - Listeners: 5".
void TBassStreamingToolWindowForm::UpdateStatus() {
    auto& encoder = dynamic_cast<IUpdateObject&>(*fEncoder);
    const IEncoderConnectionListPtr connections = fEncoder->GetConnections();
    // Both read locks last to the end of the method, so the count, the items and the encoder's
    // state belong together. The encoder is locked before its list; code that takes both should
    // keep that order.
    TUpdateObject::TReadLocker encoderLock(encoder);
    TUpdateObject::TReadLocker listLock(*connections);
    const TEncoderState state = fEncoder->GetState();
    QStringList hint;
    int enabled = 0, connected = 0, listeners = 0;
    for (int i = 0; i < connections->GetCount(); ++i) {
        const IEncoderConnectionPtr connection = connections->GetItem(i);
        if (!connection)
            continue;
        QString line = connection->GetCaption() + QStringLiteral(" - ");
        if (!connection->GetEnabled()) {
            // Disabled connections appear in the tooltip but stay out of the totals, so they
            // cannot hold the text at "Connecting...".
            hint << line + Translate("disabled");
            continue;
        }
        ++enabled;
        listeners += connection->GetListeners();
        switch (connection->GetState()) {
        case TEncoderConnectionState::ecsConnected:
            ++connected;
            // The translated text carries a %d, which QString::arg does not fill, hence the plain
            // replacement.
            line += Translate("connected - %d listeners")
                        .replace(QStringLiteral("%d"), QString::number(connection->GetListeners()));
            break;
        case TEncoderConnectionState::ecsConnecting:
            line += Translate("connecting...");
            break;
        case TEncoderConnectionState::ecsDisconnected:
            line += Translate("disconnected");
            break;
        case TEncoderConnectionState::ecsError:
            line += Translate("Error");
            break;
        }
        hint << line;
    }
    // The encoder's own state decides between online and offline texts; the connections only
    // refine the first. An enabled connection that is disconnected or in error also keeps
    // connected below enabled, so the text stays at "Connecting..." until all enabled ones are up.
    if (state == TEncoderState::esConnected) {
        if (enabled == 0)
            lblState->setText(Translate("No connections"));
        else
            lblState->setText(Translate(connected < enabled ? "Connecting... (%1/%2) - Listeners: %3"
                                                            : "Online (%1/%2) - Listeners: %3")
                                  .arg(connected)
                                  .arg(enabled)
                                  .arg(listeners));
        btnConnect2->setText(Translate("Disconnect"));
    } else {
        lblState->setText(Translate("Offline"));
        btnConnect2->setText(Translate("Connect"));
    }
    pnlMiddle->setToolTip(hint.join(QLatin1Char('\r')));
    imgState->setPixmap(StateImage(state));
    // The meter is silent only if the encoder is offline and the option to show the level anyway
    // is off.
    fPeakmeter->SetMuted(!fOptions.Contains(TStreamingToolWindowOption::stwoAlwaysShowLevel) &&
                         state != TEncoderState::esConnected);
}

void TBassStreamingToolWindowForm::ConnectClicked() {
    {
        // The update lock spans the test and the call, so another thread cannot change the state
        // between them under the same lock. The inner block releases it before UpdateStatus takes
        // its read locks.
        TUpdateObject::TUpdateLocker lock(dynamic_cast<IUpdateObject&>(*fEncoder));
        if (fEncoder->GetState() == TEncoderState::esConnected)
            fEncoder->Disconnect();
        else
            fEncoder->Connect(false);
    }
    UpdateStatus();
}

void TBassStreamingToolWindowForm::SwitchInput(TEncoderInput iInput) {
    fEncoder->SetInputEnabled(iInput, !fEncoder->GetInputEnabled(iInput));
    // Repaints at once from the encoder's new state instead of waiting for its message.
    PaintButtons();
}

void TBassStreamingToolWindowForm::PaintButtons() {
    for (const auto& [button, skin, input] : {std::tuple{btnMic, &fMicButtonSkin, TEncoderInput::eiMic},
                                              std::tuple{btnLine, &fLineButtonSkin, TEncoderInput::eiLine}})
        button->setStyleSheet(StyleOf(*skin, fEncoder->GetInputEnabled(input) ? TButtonState::bsActive
                                                                              : TButtonState::bsInactive));
}

void TBassStreamingToolWindowForm::SetOptions(TStreamingToolWindowOptions iValue) {
    fOptions = iValue;
    LayoutButtons();
    // Needed for stwoAlwaysShowLevel, which takes effect only where UpdateStatus sets the meter's
    // muting.
    UpdateStatus();
}

void TBassStreamingToolWindowForm::LayoutButtons() {
    const bool mic = fOptions.Contains(TStreamingToolWindowOption::stwoShowMicButton);
    const bool line = fOptions.Contains(TStreamingToolWindowOption::stwoShowLineButton);
    // With both buttons off the whole panel goes, and with it its minimum height of 65. The
    // buttons' own visibility is then left alone, as a hidden parent hides them too.
    pnlButtons->setVisible(mic || line);
    if (mic || line) {
        btnMic->setVisible(mic);
        btnLine->setVisible(line);
    }
    PaintButtons();
}

int TBassStreamingToolWindowForm::GetPreferredHeight() const {
    // Tests isHidden rather than isVisible, because a child of a window not yet shown is not
    // visible even when it is meant to be. With a two-channel meter the result is 26 + 26 + 65 =
    // 117, or 52 without the buttons.
    return pnlPeakmeter->height() + pnlMiddle->height() + (pnlButtons->isHidden() ? 0 : cButtonsHeight);
}

TBaseToolWindowConfigForm* TBassStreamingToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TBassStreamingToolWindowConfigForm>(iOwner, fInstance, this);
}

IConfigValuesPtr TBassStreamingToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseToolWindowForm::GetConfig();
    for (int i = 0; i < EnumCount<TStreamingToolWindowOption>(); ++i)
        config->WriteOnOff(cOptionKeys[i], fOptions.Contains(TStreamingToolWindowOption(i)));
    return config;
}

void TBassStreamingToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseToolWindowForm::SetConfig(iConfig);
    TStreamingToolWindowOptions options;
    // Starts from an empty set and reads a missing key as off, so the options in force before do
    // not carry over. GetConfig writes every key, on or off, which lets its output restore the
    // exact set.
    for (int i = 0; i < EnumCount<TStreamingToolWindowOption>(); ++i)
        if (iConfig->ReadOnOff(cOptionKeys[i], false))
            options.Include(TStreamingToolWindowOption(i));
    SetOptions(options);
}
