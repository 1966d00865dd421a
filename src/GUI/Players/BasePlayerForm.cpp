/*
 * Shows one player as a panel with its texts, state color, time, progress bar, volume, level meter
 * and buttons, and turns clicks into player commands. FormCreate sets the panel up once; after
 * that two paths refresh it. Player messages lead to UpdateDisplay, which redoes the whole panel,
 * and a 100 ms timer leads to TimerStep, which redoes what moves with the position. Both let
 * ReadPlayer copy the player's state into a TSnapshot under its read lock and compute texts and
 * colors from that copy. Once an XML layout is built, fCustomLayout makes the panel's own
 * arranging step aside.
 */
#include "GUI/Players/BasePlayerForm.h"

#include "Classes/Config/GlobalOptions.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/PanelLayout.h"
#include "GUI/Controls/ProgressBarPainter.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Controls/VolumeSlider.h"
#include "GUI/Editors/BaseCueEditorForm.h"
#include "GUI/Editors/CueEditor.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/PlaylistView/PlaylistDropTarget.h"
#include "Playlist/Cues/RampCountdown.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {

// Packs a color with red in the lowest byte, so RGB(1, 2, 3) gives 0x030201, the reverse of the
// usual RRGGBB notation.
constexpr TColor RGB(int iRed, int iGreen, int iBlue) {
    return TColor(iRed) | (TColor(iGreen) << 8) | (TColor(iBlue) << 16);
}
constexpr TColor cBlack = RGB(0, 0, 0);
constexpr TColor cGray = RGB(128, 128, 128);
constexpr int cPeakmeterWidth = 26;
constexpr int cWaveformHeight = 40;

// The category of the panel's own settings; LoadSkin reads from cSkinCategory instead.
const QString cGUICategory = QStringLiteral("gui");

using S = TPlayerState;
using B = TPlayerButton;

// A paint box: the panel paints it.
class TPaintBox final : public QWidget {
public:
    // The callback gets a painter that lives only for the one paint event, so it must not keep a
    // reference to it.
    TPaintBox(QWidget* iParent, std::function<void(QPainter&)> iPaint)
        : QWidget(iParent), fPaint(std::move(iPaint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        fPaint(painter);
    }

private:
    std::function<void(QPainter&)> fPaint;
};

// Leaves the background unfilled, so that the state color set on pnlMain shows through the panels
// nested in it.
QWidget* MakePanel(QWidget* iParent) {
    auto* panel = new QWidget(iParent);
    panel->setAutoFillBackground(false);
    return panel;
}

// Filling has to be switched on here because MakePanel switches it off; the palette color alone
// would not show.
void SetBackground(QWidget& iWidget, TColor iColor) {
    QPalette palette = iWidget.palette();
    palette.setColor(QPalette::Window, ColorOfTColor(iColor));
    iWidget.setPalette(palette);
    iWidget.setAutoFillBackground(true);
}

void SetLabelFont(QLabel& iLabel, const TFontSettings& iFont) {
    iLabel.setFont(FontOfSettings(iFont));
    QPalette palette = iLabel.palette();
    palette.setColor(QPalette::WindowText, ColorOfTColor(iFont.Color));
    iLabel.setPalette(palette);
}

// As ReadOnOffSet, with the keys named iPrefix + the member's key ("ProgressBarEnabled").
template <KeyedEnum T>
TEnumSet<T> ReadPrefixedOnOffSet(IConfiguration& iConfig, const QString& iSection, const QString& iPrefix,
                                 TEnumSet<T> iDefault) {
    // Starts empty and decides each member by its own key, passing the member's presence in
    // iDefault as the fallback. An "off" in the configuration can thus remove a default member,
    // which would not work if the result started as a copy of iDefault.
    TEnumSet<T> result;
    for (int i = 0; i < EnumCount<T>(); ++i)
        if (iConfig.ReadOnOff(cGUICategory, iSection, iPrefix + TEnum<T>::ToKey(T(i)),
                              iDefault.Contains(T(i))))
            result.Include(T(i));
    return result;
}

// The source the panel shows: the pre-listen one while pre-listen is on (it exists then; asking
// for it otherwise would make one), else the on-air one. A pre-listen that cannot be made
// shows as no source.
// Runs its call when the watched window is closed.
class TCloseWatcher : public QObject {
public:
    // The watcher is made a child of the watched object and goes with it. The caller still has to
    // install it as the event filter; construction alone watches nothing.
    TCloseWatcher(QObject* iWatched, std::function<void()> iOnClose)
        : QObject(iWatched), fOnClose(std::move(iOnClose)) {}

protected:
    // Passes the event on after the call, so the watched window still closes as usual.
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override {
        if (iEvent->type() == QEvent::Close)
            fOnClose();
        return QObject::eventFilter(iWatched, iEvent);
    }

private:
    std::function<void()> fOnClose;
};

// Called with the player's read lock held, by ReadPlayer and PaintProgressBar. An Exception from
// the pre-listen side becomes null, so that one failing pre-listen does not stop a timer step or a
// paint event.
IAudioSourcePtr SourceOf(IPlayerControl& iPlayer, bool iPFL) {
    if (!iPFL)
        return iPlayer.GetSource();
    try {
        return iPlayer.GetPFLSource();
    } catch (const Exception&) {
        return nullptr;
    }
}

// Null on failure makes ComputeColor skip the end-of-file flash; the rest of the refresh goes on.
ISourceControlPtr PFLSourceControlOf(IPlayerControl& iPlayer) {
    try {
        return iPlayer.GetPFLSourceControl();
    } catch (const Exception&) {
        return nullptr;
    }
}

// The parts an XML layout names besides the buttons, in the order of GetPart's table.
const QStringList& FixedPartNames() {
    // GetPart uses the index found here directly in its own array: "ProgressBar" is index 3 there
    // and here. A name added or moved needs the same change in that array, and its size of 10 must
    // follow.
    static const QStringList cNames = {QStringLiteral("Title"),        QStringLiteral("Artist"),
                                       QStringLiteral("Waveform"),     QStringLiteral("ProgressBar"),
                                       QStringLiteral("VolumeSlider"), QStringLiteral("Name"),
                                       QStringLiteral("State"),        QStringLiteral("Time"),
                                       QStringLiteral("Status"),       QStringLiteral("Peakmeter")};
    return cNames;
}

bool IsEmptyOrError(S iState) {
    return iState == S::psEmpty || iState == S::psError;
}

} // namespace

// What one refresh reads of the player under its lock.
struct TBasePlayerForm::TSnapshot {
    // The initial values are also what the panel shows when it has no player control, since
    // ReadPlayer then returns without touching the snapshot.
    S State = S::psEmpty;
    bool PFL = false;
    bool IsNext = false;
    // What the player reports as its mode, which selects the hook end for the time display.
    // HookOption below is the option the hook button switches, and lights that button.
    bool HookMode = false;
    bool Independent = false;
    bool Loop = false;
    bool HookOption = false;
    bool Automation = false;
    // Volume, Caption and ErrorMessage are filled only by a full read; after the timer's short
    // read they still hold their initial values and must not be shown.
    float Volume = 0;
    QString Caption;
    QString ErrorMessage;
    IPlaylistItemPtr Item;
    IAudioSourcePtr Source;
    // The control whose position drives the warning flash. It can belong to another source than
    // Source: with pre-listen on during playback, Source is the pre-listen one and this the on-air
    // one.
    ISourceControlPtr FlashControl;
    QString DynamicTitle;
};

// Only builds the widgets and sets defaults. Configuration, skin, buttons, observing and the timer
// wait for FormCreate, so the panel is not yet usable after construction alone.
TBasePlayerForm::TBasePlayerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                 IPlayerControlPtr iPlayerControl)
    : TBaseInstanceForm(iOwner, iInstance), fPlayerControl(std::move(iPlayerControl)) {
    // Makes the panel an embedded child of its owner instead of a window of its own.
    setWindowFlags(Qt::Widget);
    // These defaults are the fallbacks that ReadConfiguration passes for keys of the same options,
    // so changing one here changes panels whose configuration does not mention it.
    fOptions = {TPlayerOption::poTruncateTime, TPlayerOption::poCueEditor, TPlayerOption::poFlashEOFWarning,
                TPlayerOption::poCueMode, TPlayerOption::poVolumeSlider};
    fProgressBarOptions = {TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp,
                           TProgressBarOption::pboSplit};
    pnlMain = MakePanel(this);
    pnlInner = MakePanel(pnlMain);
    lblTitle = new QLabel(pnlInner);
    lblArtist = new QLabel(pnlInner);
    for (QLabel* label : {lblTitle, lblArtist}) {
        // Titles and names come from outside; with the label's default format, text that looks
        // like markup would be rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    pbStatus = new TPaintBox(pnlInner, [this](QPainter& iPainter) { PaintStatus(iPainter); });
    pnlWaveform = MakePanel(pnlInner);
    pnlWaveform->hide();
    pbProgressBar = new TPaintBox(pnlInner, [this](QPainter& iPainter) { PaintProgressBar(iPainter); });
    pnlButtons = MakePanel(pnlInner);
    lblName = new QLabel(pnlButtons);
    lblState = new QLabel(pnlButtons);
    lblTime = new QLabel(pnlButtons);
    for (QLabel* label : {lblName, lblState, lblTime}) {
        label->setTextFormat(Qt::PlainText);
        // In the normal layout PaintStatus draws these three texts into pbStatus. The labels are
        // filled all the same, for an XML layout that places them.
        label->hide();
    }
    pnlPeakmeter = MakePanel(pnlMain);
    fPeakmeter = new TPeakmeter(pnlPeakmeter, iInstance);
    fPeakmeterOptions = fPeakmeter->GetOptions();
    tbVolume = new QSlider(pnlMain);
    tbVolume->setOrientation(Qt::Vertical);
    tbVolume->setRange(0, 100);
    // Full level at the top.
    tbVolume->setInvertedAppearance(true);
    tbVolume->setTickPosition(QSlider::TicksLeft);
    tbVolume->setTickInterval(6);
    // The signal also comes when the program itself sets the slider. fShowingVolume separates the
    // two, so that only a move by the user reaches the player.
    connect(tbVolume, &QSlider::valueChanged, this, [this](int iPosition) {
        if (!fShowingVolume)
            VolumeMoved(iPosition);
    });
    timUpdate = new QTimer(this);
    timUpdate->setInterval(100);
    connect(timUpdate, &QTimer::timeout, this, &TBasePlayerForm::TimerStep);
    mnuPopup = new QMenu(this);
    // Mouse events go to the child under the pointer, so each surface needs the filter for the
    // panel to see clicks. The buttons and the volume slider are left out and keep their own mouse
    // handling.
    for (QWidget* surface : {static_cast<QWidget*>(pnlMain), pnlInner, static_cast<QWidget*>(lblTitle),
                             static_cast<QWidget*>(lblArtist), pbStatus, pbProgressBar, pnlButtons,
                             pnlPeakmeter, static_cast<QWidget*>(fPeakmeter), static_cast<QWidget*>(lblName),
                             static_cast<QWidget*>(lblState), static_cast<QWidget*>(lblTime)})
        surface->installEventFilter(this);
    const TColor buttonFace = TColorOfColor(QPalette().color(QPalette::Button));
    fColors.fill(buttonFace);
    fBorderColor = cGray;
}

// Stops both sources of refreshes, the timer and the player's messages, before FormDestroy runs.
// If FormCreate was never reached, Observe(false) finds nothing to undo and returns.
TBasePlayerForm::~TBasePlayerForm() {
    timUpdate->stop();
    Observe(false);
    FormDestroy();
}

// The order matters. Configuration comes first, as it decides which buttons exist. The built-in
// colors and fonts must be set before LoadSkin, which uses them as fallbacks. Buttons follow the
// skin because their image size comes from fButtonSize, and the XML layout follows the buttons
// because it moves them by name.
void TBasePlayerForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    ReadConfiguration();
    // The defaults of the skin.
    fProgressBarColors = DefaultProgressBarColors();
    const TColor buttonFace = TColorOfColor(QPalette().color(QPalette::Button));
    const TColor playerColor = fPlayerControl ? fPlayerControl->GetColor() : buttonFace;
    for (int i = 0; i < cStateCount; ++i) {
        const auto state = S(i);
        // The listed states are tested before the comparison, so they get the player color
        // wherever they stand in the enum. Of the others, those from psHistory on become black; a
        // state added to the enum therefore gets its default color by its place.
        if (state == S::psPlaying || state == S::psFading || state == S::psEOF || state == S::psPFL)
            fColors[std::size_t(i)] = playerColor;
        else if (int(state) >= int(S::psHistory))
            fColors[std::size_t(i)] = cBlack;
        else
            fColors[std::size_t(i)] = buttonFace;
    }
    // Gives the category the same font in every state; differences between states come only from
    // the skin.
    const auto setFonts = [this](TPlayerFontCategory iCategory, const QString& iName, int iSize, bool iBold) {
        for (TFontSettings& font : fFonts[std::size_t(iCategory)]) {
            font.Name = iName;
            font.Size = iSize;
            font.Style = iBold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
            font.Color = cBlack;
        }
    };
    setFonts(TPlayerFontCategory::pfcName, QStringLiteral("Arial"), 48, false);
    setFonts(TPlayerFontCategory::pfcTime, QStringLiteral("Arial"), 32, false);
    setFonts(TPlayerFontCategory::pfcTitle, QStringLiteral("Arial"), 12, true);
    setFonts(TPlayerFontCategory::pfcArtist, QStringLiteral("Arial"), 12, true);
    setFonts(TPlayerFontCategory::pfcState, QStringLiteral("Arial Narrow"), 20, false);

    fPeakmeter->SetOrientation(TPeakmeterOrientation::poVertical);
    // The cast gives null when there is no player control or when it offers no level information.
    fPeakmeter->SetLevelInfo(std::dynamic_pointer_cast<ILevelInfo>(fPlayerControl));
    fPeakmeter->SetOptions(fPeakmeterOptions);
    pnlPeakmeter->setVisible(fPeakmeterOptions.Contains(TPeakmeterOption::pmoVisible));

    LoadDefaultSkin();
    pnlButtons->setVisible(!fUsedButtons.IsEmpty());
    CreateButtons();
    pbProgressBar->setVisible(fProgressBarOptions.Contains(TProgressBarOption::pboEnabled));
    if (!fCustomLayoutFile.isEmpty())
        LoadCustomLayout();
    // Observing starts before the first UpdateDisplay, so a change arriving between the two is
    // reported and not lost.
    Observe(true);
    ApplyOptions();
    UpdateDisplay();
    timUpdate->start();
}

// Without a configuration or a section name the defaults stay as they are. The single reads pass
// the present value as the fallback, so a key that is not there changes nothing.
void TBasePlayerForm::ReadConfiguration() {
    const IConfigurationPtr config = fInstance->GetConfig();
    if (!config || fConfigSection.isEmpty())
        return;
    IConfiguration& c = *config;
    const QString& section = fConfigSection;
    const auto readSet = [&](auto& ioSet, const QString& iPrefix) {
        ioSet = ReadPrefixedOnOffSet(c, section, iPrefix, ioSet);
    };
    readSet(fOptions, QString());
    readSet(fProgressBarOptions, QStringLiteral("ProgressBar"));
    readSet(fPeakmeterOptions, QStringLiteral("Peakmeter"));
    // Collected in a fresh set, so that an "off" key takes away a button that fUsedButtons had by
    // default.
    TPlayerButtons buttons;
    for (int i = 0; i < cButtonCount; ++i)
        if (c.ReadOnOff(cGUICategory, section,
                        QStringLiteral("Show") + TEnum<B>::ToKey(B(i)) + QStringLiteral("Button"),
                        fUsedButtons.Contains(B(i))))
            buttons.Include(B(i));
    fUsedButtons = buttons;
    TPlayerDisplayMode mode = TPlayerDisplayMode::dmRemain;
    // Set again on failure, so a text that is no known key ends as dmRemain whatever the
    // conversion left in mode.
    if (!TEnum<TPlayerDisplayMode>::FromKey(
            c.ReadString(cGUICategory, section, QStringLiteral("DisplayMode"), QStringLiteral("Remain")),
            mode))
        mode = TPlayerDisplayMode::dmRemain;
    fDisplayMode = mode;
    fRampPrefix = c.ReadString(cGUICategory, section, QStringLiteral("RampPrefix"), fRampPrefix);
    fTimeFormatRemain =
        c.ReadString(cGUICategory, section, QStringLiteral("TimeFormatRemain"), fTimeFormatRemain);
    fTimeFormatElapsed =
        c.ReadString(cGUICategory, section, QStringLiteral("TimeFormatElapsed"), fTimeFormatElapsed);
    fTimeFormatRamp = c.ReadString(cGUICategory, section, QStringLiteral("TimeFormatRamp"), fTimeFormatRamp);
    // A command here takes over the plain left click on the panel. Switching the time display by
    // mouse then needs the Shift key, see eventFilter.
    TPlayerCommand command = TPlayerCommand::pcNone;
    if (!TEnum<TPlayerCommand>::FromKey(
            c.ReadString(cGUICategory, section, QStringLiteral("ClickCommand"), QStringLiteral("None")),
            command))
        command = TPlayerCommand::pcNone;
    fClickCommand = command;
    // Read from the section "General" and not from fConfigSection, so panels with different
    // sections share one separator.
    fRampSeparator = c.ReadString(cGUICategory, QStringLiteral("General"), QStringLiteral("RampSeparator"),
                                  fRampSeparator);
}

// Writes to the same category and section that ReadConfiguration reads, so iKey must be spelled as
// it is there, prefix included. Without a configuration or section the value is dropped silently.
void TBasePlayerForm::StoreOption(const QString& iKey, bool iValue) {
    if (const IConfigurationPtr config = fInstance->GetConfig(); config && !fConfigSection.isEmpty())
        config->WriteOnOff(cGUICategory, fConfigSection, iKey, iValue);
}

// iSections runs from the general section to the specific ones. Values pass their present content
// as fallback, so a skin that sets only a few keys leaves the rest as they were. The button glyphs
// are not fetched here: they keep the size they had when CreateButtons ran.
void TBasePlayerForm::LoadSkin(const QStringList& iSections) {
    const IConfigurationPtr config = fInstance->GetConfig();
    if (!config)
        return;
    IConfiguration& c = *config;
    for (int i = 0; i < cStateCount; ++i)
        fColors[std::size_t(i)] =
            c.ReadColorEx(cSkinCategory, iSections, TEnum<S>::ToKey(S(i)) + QStringLiteral("Color"),
                          fColors[std::size_t(i)]);
    // A button skin takes each key from the first section that has it: the specific ones first.
    const QStringList buttonSections(iSections.rbegin(), iSections.rend());
    // The keys common to the buttons are loaded first and those of the single button second, so
    // that the more specific setting has the last word.
    for (int i = 0; i < cButtonCount; ++i) {
        fButtonSkin[std::size_t(i)].LoadSkin(c, cSkinCategory, buttonSections, QStringLiteral("Button"));
        fButtonSkin[std::size_t(i)].LoadSkin(c, cSkinCategory, buttonSections,
                                             TEnum<B>::ToKey(B(i)) + QStringLiteral("Button"));
    }
    LoadProgressBarColorsEx(c, cSkinCategory, iSections, fProgressBarColors, fProgressBarColors);
    fBorderColor = c.ReadColorEx(cSkinCategory, iSections, QStringLiteral("BorderColor"), fBorderColor);
    fRampPrefix = c.ReadStringEx(cSkinCategory, iSections, QStringLiteral("RampPrefix"), fRampPrefix);
    for (int category = 0; category < cFontCategoryCount; ++category) {
        const QString id = TEnum<TPlayerFontCategory>::ToKey(TPlayerFontCategory(category));
        for (int state = 0; state < cStateCount; ++state) {
            TFontSettings& font = fFonts[std::size_t(category)][std::size_t(state)];
            // The category's font is read first for each state, then the one named state +
            // category on top of it. In the reverse order the general font would overwrite the one
            // meant for a single state.
            c.ReadFontEx(cSkinCategory, iSections, id, font);
            c.ReadFontEx(cSkinCategory, iSections, TEnum<S>::ToKey(S(state)) + id, font);
        }
    }
    // Sizes below 0 make no sense for a row or a gap; they count as none.
    fButtonSize =
        std::max(0, c.ReadIntegerEx(cSkinCategory, iSections, QStringLiteral("ButtonSize"), fButtonSize));
    fProgressBarHeight =
        std::max(0, c.ReadIntegerEx(cSkinCategory, iSections, QStringLiteral("ProgressBarHeight"),
                                    fProgressBarHeight));
    fProgressBarMargin =
        std::max(0, c.ReadIntegerEx(cSkinCategory, iSections, QStringLiteral("ProgressBarMargin"),
                                    fProgressBarMargin));
    fSliderWidth = std::max(
        0, c.ReadIntegerEx(cSkinCategory, iSections, QStringLiteral("VolumeSliderWidth"), fSliderWidth));
    // The fallback is derived from the slider width read just before: 40 gives 25. It can go below
    // zero, for example 10 gives -5, which is why the style sheet below takes at least 4 pixels.
    fSliderThumbWidth = c.ReadIntegerEx(cSkinCategory, iSections, QStringLiteral("VolumeSliderThumbWidth"),
                                        fSliderWidth - 15);
    fCustomLayoutFile =
        c.ReadStringEx(cSkinCategory, iSections, QStringLiteral("XMLLayout"), fCustomLayoutFile);
    // The form's own background is the border: Arrange insets pnlMain by one pixel, and this color
    // shows in the gap.
    SetBackground(*this, fBorderColor);
    tbVolume->setStyleSheet(
        QStringLiteral("QSlider::handle:vertical { height: %1px; }").arg(std::max(4, fSliderThumbWidth)));
    // The fonts must be on the labels before Arrange, which measures the label fonts to set the
    // row heights.
    ApplyFonts();
    Arrange();
    FireAppearanceChanged();
}

void TBasePlayerForm::CreateButtons() {
    QStringList keys;
    // Holds a key for every button, used or not, so that the position in the image list equals the
    // enum value. SetGlyphIndex(i) below relies on that.
    for (int i = 0; i < cButtonCount; ++i)
        keys.append(TEnum<B>::ToKey(B(i)).toLower());
    // The glyph takes 80 percent of the button: a size of 24 gives 19.2, rounded to 19. The size
    // is part of the set's name, here "PlayerButton19", so that panels with other button sizes ask
    // for other sets.
    const int imageSize = int(std::lround(fButtonSize * 0.8));
    const auto& images = TGUIContext::Get().KeyedImages(QStringLiteral("PlayerButton%1").arg(imageSize),
                                                        imageSize, QStringLiteral("button_"), keys);
    for (int i = 0; i < cButtonCount; ++i) {
        if (!fUsedButtons.Contains(B(i)))
            continue;
        auto* button = new TSkinnedButton(pnlButtons);
        button->setToolTip(TEnum<B>::ToKey(B(i)));
        button->SetShowCaption(false);
        button->SetGlyphIndex(i);
        button->SetImages(images.Enabled.get());
        // The paint handler captures these plain pointers and owns nothing, so the image lists
        // must live as long as the buttons.
        const TPngImageList* enabled = images.Enabled.get();
        const TPngImageList* disabled = images.Disabled.get();
        // Whether the button is lit is looked up at paint time. A change of fActiveButtons
        // therefore needs only a repaint, which UpdateDisplay requests. ButtonPaint runs last and
        // sees the button with its skin already applied.
        button->SetOnBeforePaint([this, i, enabled, disabled](TSkinnedButton& iButton) {
            fButtonSkin[std::size_t(i)].HandleButton(iButton, fActiveButtons.Contains(B(i)), enabled,
                                                     disabled);
            ButtonPaint(iButton);
        });
        // Connected to pressed and not to clicked, so the command runs as the button goes down,
        // without waiting for the release.
        connect(button, &QAbstractButton::pressed, this, [this, i] { ButtonPressed(B(i)); });
        fButtons[std::size_t(i)] = button;
    }
    ArrangeButtons();
}

void TBasePlayerForm::ButtonPaint(TSkinnedButton&) {}

// Packs one group from the left edge and one from the right, one pixel apart; buttons that were
// not created leave no gap. With size 24 and a width of 200, the left group stands at 0, 25 and
// 50, and the right one starts with Start at 176 and Pause at 151.
void TBasePlayerForm::ArrangeButtons() {
    if (fCustomLayout)
        return;
    const int size = fButtonSize;
    int left = 0;
    for (B button : {B::btnPFL, B::btnLoop, B::btnHook})
        if (TSkinnedButton* control = fButtons[std::size_t(button)]) {
            control->setGeometry(left, 0, size, size);
            left += size + 1;
        }
    int right = pnlButtons->width();
    for (B button : {B::btnStart, B::btnPause, B::btnFadeOut, B::btnStop, B::btnReset, B::btnClose})
        if (TSkinnedButton* control = fButtons[std::size_t(button)]) {
            right -= size;
            control->setGeometry(right, 0, size, size);
            right -= 1;
        }
}

void TBasePlayerForm::ButtonPressed(TPlayerButton iButton) {
    if (!fPlayerControl)
        return;
    // Held over the whole command. The loop and hook cases need it most: they read the options,
    // flip one and write the whole set back, and a change made by someone else in between would be
    // lost.
    TUpdateObject::TUpdateLocker lock(*fPlayerControl);
    switch (iButton) {
    case B::btnStart:
        fPlayerControl->ExecutePlayerCommand(TPlayerCommand::pcStart);
        break;
    case B::btnStop:
        fPlayerControl->ExecutePlayerCommand(TPlayerCommand::pcStop);
        break;
    case B::btnPause:
        fPlayerControl->ExecutePlayerCommand(TPlayerCommand::pcPause);
        break;
    case B::btnClose:
        fPlayerControl->ExecutePlayerCommand(TPlayerCommand::pcClose);
        break;
    case B::btnPFL:
        fPlayerControl->ExecutePlayerCommand(TPlayerCommand::pcPFLOnOff);
        break;
    case B::btnFadeOut:
        fPlayerControl->ExecutePlayerCommand(TPlayerCommand::pcFadeOut);
        break;
    case B::btnReset:
        fPlayerControl->ExecutePlayerCommand(TPlayerCommand::pcReset);
        break;
    case B::btnLoop:
    case B::btnHook: {
        const TPlayerControlOption option =
            iButton == B::btnLoop ? TPlayerControlOption::poLoopAudio : TPlayerControlOption::poHookMode;
        TPlayerControlOptions options = fPlayerControl->GetOptions();
        if (options.Contains(option))
            options.Exclude(option);
        else
            options.Include(option);
        fPlayerControl->SetOptions(options);
        break;
    }
    }
}

void TBasePlayerForm::Observe(bool iOn) {
    // Makes repeated calls harmless, so the destructor can switch observing off whether or not it
    // was ever switched on.
    if (iOn == fObserving)
        return;
    fObserving = iOn;
    const IRemoteControllerPtr remote = fInstance->GetRemoteController();
    SetObserving({fPlayerControl.get(), remote.get()}, GetMessageHandle(), iOn);
}

void TBasePlayerForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("PLAYERCONTROL_CHANGE")) {
        // A change message whose first value is ptErrorCheck moves only the volume slider; the
        // costly full refresh is skipped. Change messages with other values, or with none, refresh
        // the whole panel.
        if (iMessage->GetDataCount() > 0 && iMessage->GetData(0).toInt() == int(TPlayerType::ptErrorCheck)) {
            if (fPlayerControl)
                ShowVolume(fPlayerControl->GetVolume());
            return;
        }
        UpdateDisplay();
    } else if (type == QLatin1String("PLAYERCONTROL_ITEMCHANGE")) {
        UpdateDisplay();
    } else if (type == cPlayerControlPFLOn) {
        OpenCueEditor();
    } else if (type == cPlayerControlPFLOff) {
        CloseCueEditor();
    }
}

TBaseCueEditorForm* TBasePlayerForm::GetCueEditor() const {
    // The cast relies on fCueEditor holding a TBaseCueEditorForm, as OpenCueEditor stores it;
    // another kind of widget put there would break the callers.
    return static_cast<TBaseCueEditorForm*>(fCueEditor.data());
}

// Does nothing while an editor exists, so repeated pre-listen messages do not stack windows. An
// item that is not cueable, or a pre-listen without a source control, opens none.
void TBasePlayerForm::OpenCueEditor() {
    if (fCueEditor || !fPlayerControl || !fOptions.Contains(TPlayerOption::poCueEditor))
        return;
    IPlaylistItemPtr item;
    ISourceControlPtr source;
    {
        // The lock covers only the reading; the window is built after its release, so the player
        // is not held up meanwhile. Pre-listen is checked again here because it may have ended
        // since the message was sent.
        TUpdateObject::TReadLocker lock(*fPlayerControl);
        if (!fPlayerControl->GetPFL())
            return;
        item = fPlayerControl->GetItem();
        source = fPlayerControl->GetPFLSourceControl();
    }
    if (!item || !item->IsCueable() || !source)
        return;
    TBaseCueEditorForm* editor = CreateCueEditor(this, fInstance);
    if (!editor)
        return;
    fCueEditor = editor;
    const QString caption = editor->GetBaseCaption();
    editor->SetBaseCaption(caption.isEmpty() ? QStringLiteral("PFL") : QStringLiteral("PFL ") + caption);
    editor->SetItem(item);
    editor->SetExportButtons(fOptions.Contains(TPlayerOption::poPFLSaveButtons));
    editor->SetSourceControl(source);
    // A separate window over the panel, which the operator sizes and keeps in front.
    editor->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    if (const IConfigurationPtr config = fInstance->GetConfig())
        editor->resize(
            editor->width(),
            std::max(editor->minimumHeight(),
                     config->ReadInteger(QStringLiteral("preferences"), QStringLiteral("CueEditor"),
                                         QStringLiteral("Height"), editor->height())));
    // Closing the editor ends pre-listen, whose end then frees it.
    editor->installEventFilter(
        new TCloseWatcher(editor, [this, player = std::weak_ptr<IPlayerControl>(fPlayerControl)] {
            // The player is held weakly, so an open editor does not keep it alive, and a player
            // already gone is simply skipped. Exceptions are logged here because they must not
            // leave a Qt event handler.
            try {
                if (const IPlayerControlPtr p = player.lock(); p && p->GetPFL())
                    p->SetPFL(false);
            } catch (const std::exception& iError) {
                fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning, QString::fromUtf8(iError.what()));
            }
        }));
    editor->show();
}

void TBasePlayerForm::CloseCueEditor() {
    QWidget* editor = fCueEditor;
    if (!editor)
        return;
    // Cleared first, so that GetCueEditor no longer hands out the closing window and a new
    // pre-listen can open its own while this one waits for deletion.
    fCueEditor = nullptr;
    if (const IConfigurationPtr config = fInstance->GetConfig())
        config->WriteInteger(QStringLiteral("preferences"), QStringLiteral("CueEditor"),
                             QStringLiteral("Height"), editor->height());
    editor->hide();
    // Closing the window ends pre-listen, which can lead here while the editor is still handling
    // its close event. Deleting it at once would pull the object away under that handler, so it
    // goes when control is back in the event loop.
    editor->deleteLater();
}

// Reads everything under one lock so that the values belong to the same moment, and leaves
// computing and drawing to the callers, after its release. iFull adds the caption, error text and
// volume, which the timer does not need.
void TBasePlayerForm::ReadPlayer(TSnapshot& oSnapshot, bool iFull) {
    if (!fPlayerControl)
        return;
    TUpdateObject::TReadLocker lock(*fPlayerControl);
    IPlayerControl& player = *fPlayerControl;
    oSnapshot.State = player.GetState();
    oSnapshot.PFL = player.GetPFL();
    oSnapshot.IsNext = player.GetIsNext();
    oSnapshot.HookMode = player.GetHookMode();
    oSnapshot.Item = player.GetItem();
    const TPlayerControlOptions options = player.GetOptions();
    oSnapshot.Independent = options.Contains(TPlayerControlOption::poIndependentPFL);
    oSnapshot.Loop = options.Contains(TPlayerControlOption::poLoopAudio);
    oSnapshot.HookOption = options.Contains(TPlayerControlOption::poHookMode);
    oSnapshot.Source = SourceOf(player, oSnapshot.PFL);
    // Playback on air has priority: while playing or fading, the warning follows the on-air source
    // even with pre-listen on. The pre-listen control is used only when nothing is on air.
    if (oSnapshot.State == S::psPlaying || oSnapshot.State == S::psFading)
        oSnapshot.FlashControl = player.GetOnAirSourceControl();
    else if (oSnapshot.PFL)
        oSnapshot.FlashControl = PFLSourceControlOf(player);
    if (oSnapshot.Source &&
        oSnapshot.Source->GetCapabilities().Contains(TAudioSourceCapability::ascDynamicTitle))
        oSnapshot.DynamicTitle = oSnapshot.Source->GetDynamicTitle();
    if (iFull) {
        oSnapshot.Caption = player.GetCaption();
        oSnapshot.ErrorMessage = player.GetErrorMessage();
        oSnapshot.Volume = player.GetVolume();
    }
}

void TBasePlayerForm::UpdateDisplay() {
    TSnapshot snapshot;
    ReadPlayer(snapshot, true);
    // Pre-listen outranks "next", and "next" replaces only the loaded state. The result selects
    // the fonts in ApplyFonts and PaintStatus, so it has to be set before either runs.
    fDisplayState = snapshot.State;
    if (snapshot.PFL)
        fDisplayState = S::psPFL;
    else if (snapshot.State == S::psLoaded && snapshot.IsNext)
        fDisplayState = S::psNext;
    fName = snapshot.Caption;
    fLastDynamicTitle = snapshot.DynamicTitle;
    const IPlaylistItemPtr& item = snapshot.Item;
    fArtist = item ? item->GetArtist() : QString();
    // In the error state the message stands in place of the title. A dynamic title is shown with
    // the item's own behind it, as in "Song [Station]". Both texts go into a single arg call, so a
    // "%2" inside the first one is not replaced by the second.
    if (!item)
        fTitle.clear();
    else if (snapshot.State == S::psError)
        fTitle = snapshot.ErrorMessage;
    else if (!fLastDynamicTitle.isEmpty())
        fTitle = QStringLiteral("%1 [%2]").arg(fLastDynamicTitle, item->GetTitle());
    else
        fTitle = item->GetTitle();
    fTimeText = ComputeTimeText(snapshot);
    fStateText = GetStateTextOf();
    fBackground = ComputeColor(snapshot);
    UpdateActiveButtons();
    UpdateEnabledButtons();

    SetBackground(*pnlMain, fBackground);
    ApplyFonts();
    lblTitle->setText(fTitle);
    lblArtist->setText(fArtist);
    lblName->setText(fName);
    lblState->setText(fStateText);
    lblTime->setText(fTimeText);
    for (int i = 0; i < cButtonCount; ++i)
        if (TSkinnedButton* button = fButtons[std::size_t(i)]) {
            button->setEnabled(fEnabledButtons.Contains(B(i)));
            // The repaint is needed even if the enabled state stays the same, because the lit look
            // is chosen while painting.
            button->update();
        }
    pbProgressBar->update();
    pbStatus->update();
    ShowVolume(snapshot.Volume);
}

void TBasePlayerForm::TimerStep() {
    TSnapshot snapshot;
    ReadPlayer(snapshot, false);
    // In dmBacktime the text is a clock time, now plus the rest, which moves on even while the
    // source stands still. Otherwise a source that is neither playing nor in pre-listen keeps the
    // texts of the last UpdateDisplay.
    const bool running = snapshot.Source && (snapshot.PFL || snapshot.Source->GetIsPlaying() ||
                                             fDisplayMode == TPlayerDisplayMode::dmBacktime);
    if (running) {
        fBackground = ComputeColor(snapshot);
        fTimeText = ComputeTimeText(snapshot);
        fStateText = GetStateTextOf();
    }
    // Checked whether or not the source is running, and applied only on a difference. In the error
    // state fTitle stays as it is, so that the error message is not overwritten.
    if (snapshot.DynamicTitle != fLastDynamicTitle) {
        fLastDynamicTitle = snapshot.DynamicTitle;
        const IPlaylistItemPtr& item = snapshot.Item;
        if (item && snapshot.State != S::psError)
            fTitle = fLastDynamicTitle.isEmpty()
                         ? item->GetTitle()
                         : QStringLiteral("%1 [%2]").arg(fLastDynamicTitle, item->GetTitle());
        lblTitle->setText(fTitle);
    }
    if (running) {
        SetBackground(*pnlMain, fBackground);
        lblState->setText(fStateText);
        lblTime->setText(fTimeText);
    }
    pbProgressBar->update();
    pbStatus->update();
}

// Builds the text from parts, reading the player anew under its own lock. A loaded item that is
// next, has a Cue In above 0 and is in pre-listen gives "PFL NEXT CUE ". For a loaded item the
// hook option hides the cue hint. States without a case leave the text empty, apart from the
// pre-listen prefix.
QString TBasePlayerForm::GetStateTextOf() {
    if (!fPlayerControl)
        return {};
    TUpdateObject::TReadLocker lock(*fPlayerControl);
    IPlayerControl& player = *fPlayerControl;
    QString result;
    switch (player.GetState()) {
    case S::psLoading:
        result = QStringLiteral("LOADING");
        break;
    case S::psLoaded: {
        if (player.GetIsNext())
            result = QStringLiteral("NEXT ");
        const IPlaylistItemPtr item = player.GetItem();
        if (player.GetOptions().Contains(TPlayerControlOption::poHookMode))
            result += QStringLiteral("HOOK ");
        else if (item && item->IsCueable() && item->GetCuePosition(TCuePositionType::ptCueIn) > 0)
            result += QStringLiteral("CUE ");
        break;
    }
    case S::psPlaying:
        result = player.GetHookMode() ? QStringLiteral("HOOK ON AIR") : QStringLiteral("ON AIR");
        break;
    case S::psFading:
        result = QStringLiteral("FADE");
        break;
    case S::psEOF:
        result = QStringLiteral("EOF");
        break;
    case S::psError:
        result = QStringLiteral("ERROR");
        break;
    case S::psPaused:
        result = QStringLiteral("PAUSE");
        break;
    default:
        break;
    }
    if (player.GetPFL())
        result.prepend(QStringLiteral("PFL "));
    return result;
}

TColor TBasePlayerForm::GetStateColor() {
    TSnapshot snapshot;
    ReadPlayer(snapshot, false);
    return ComputeColor(snapshot);
}

// Later rules override earlier ones: the state's color, then the item's own color or the one for
// "next", then pre-listen, and last the flash. An item's own color applies only when loaded or
// paused, and there it wins over "next".
TColor TBasePlayerForm::ComputeColor(const TSnapshot& iSnapshot) {
    TColor result = fColors[std::size_t(iSnapshot.State)];
    const IPlaylistItemPtr& item = iSnapshot.Item;
    const TColor own = item ? item->GetColor() : ColorNone;
    if (fOptions.Contains(TPlayerOption::poItemColor) &&
        (iSnapshot.State == S::psLoaded || iSnapshot.State == S::psPaused) && own != ColorNone)
        result = own;
    else if (iSnapshot.State == S::psLoaded && iSnapshot.IsNext)
        result = fColors[std::size_t(S::psNext)];
    if (iSnapshot.PFL)
        result = fColors[std::size_t(S::psPFL)];
    const ISourceControlPtr& control = iSnapshot.FlashControl;
    if (fOptions.Contains(TPlayerOption::poFlashEOFWarning) && control && item && control->IsCueable()) {
        const TTimeValue outro = item->GetCuePosition(TCuePositionType::ptOutro);
        const TTimeValue end = fInstance->GetOptions().Contains(TGlobalOption::goOutroEOFWarning) && outro > 0
                                   ? outro
                                   : item->GetEffectivePlaybackEnd();
        const TTimeValue position = control->GetPosition();
        // The phase comes from the position, not from a clock: half a second on, half a second
        // off. With an end of 180 and a warning of 10 it starts after 170; at 171.2 the doubled
        // position is 342, even, and the flash color shows, while at 171.6 it is 343 and the
        // normal color returns. If the position stands still, so does the color.
        if (position > end - control->GetEOFWarning() && std::int64_t(std::floor(position * 2)) % 2 == 0)
            result = fColors[std::size_t(S::psFlashEOF)];
    }
    return result;
}

// Both the item and the source must be cueable, otherwise the text is empty and PaintStatus leaves
// the time out.
QString TBasePlayerForm::ComputeTimeText(const TSnapshot& iSnapshot) {
    const IPlaylistItemPtr& item = iSnapshot.Item;
    const IAudioSourcePtr& source = iSnapshot.Source;
    if (!item || !item->IsCueable() || !source || !source->IsCueable())
        return {};
    const bool truncate = fOptions.Contains(TPlayerOption::poTruncateTime);
    if (iSnapshot.PFL || fOptions.Contains(TPlayerOption::poShowRampWhenIdle) ||
        iSnapshot.State == S::psPlaying || iSnapshot.State == S::psFading) {
        // A ramp countdown takes the place of the normal time as long as it yields a text; only
        // when it is empty does the display mode below count.
        const QString ramp = FormatRampCountdown(item, source, fTimeFormatRamp,
                                                 fOptions.Contains(TPlayerOption::poNearestRamp), truncate,
                                                 false, fRampSeparator);
        if (!ramp.isEmpty())
            return fRampPrefix + ramp;
    }
    const TTimeValue position = source->GetPosition();
    TPlayerDisplayMode mode = fDisplayMode;
    TTimeValue end = 0;
    // Pre-listen counts down to the end of the whole source, not to the item's playing end. A
    // clock time for the end would mean nothing there, so dmBacktime falls back to the remaining
    // time.
    if (iSnapshot.PFL) {
        end = source->GetDuration();
        if (mode == TPlayerDisplayMode::dmBacktime)
            mode = TPlayerDisplayMode::dmRemain;
    } else if (iSnapshot.HookMode) {
        // The nearest limit that is set wins; values of 0 or less count as not set. A duration of
        // 200 with a hook out at 45 and a hook fade at 42 gives 42.
        end = item->GetDuration();
        for (TCuePositionType limit : {TCuePositionType::ptHookOut, TCuePositionType::ptHookFade})
            if (const TTimeValue value = item->GetCuePosition(limit); value > 0)
                end = std::min(end, value);
    } else {
        end = item->GetEffectiveDisplayEnd();
    }
    // Past the end there is nothing left to count down.
    const TTimeValue remain = std::max<TTimeValue>(0, end - position);
    switch (mode) {
    case TPlayerDisplayMode::dmElapsed:
        return QStringLiteral("+") + FormatTimeValue(fTimeFormatElapsed, truncate, position);
    case TPlayerDisplayMode::dmRemain:
        return QStringLiteral("-") + FormatTimeValue(fTimeFormatRemain, truncate, remain);
    case TPlayerDisplayMode::dmBoth:
        return FormatTimeValue(fTimeFormatElapsed, truncate, position) + QStringLiteral(" / ") +
               FormatTimeValue(fTimeFormatRemain, truncate, remain);
    case TPlayerDisplayMode::dmBacktime:
        // The date value counts in days, so the remaining seconds are converted before adding:
        // 3600 seconds left at 14:00:00 give 15:00:00.
        return FormatDateTime(QStringLiteral("hh:nn:ss"), fInstance->FakeNow() + SecondsToDays(remain));
    }
    return {};
}

void TBasePlayerForm::UpdateActiveButtons() {
    TSnapshot snapshot;
    ReadPlayer(snapshot, false);
    const S state = snapshot.State;
    // True when the on-air controls may be used: pre-listen is off, or it runs independently of
    // the on-air side. UpdateEnabledButtons uses the same condition, so the two must change
    // together.
    const bool free = snapshot.Independent || !snapshot.PFL;
    TPlayerButtons result;
    const auto set = [&result](B iButton, bool iOn) {
        if (iOn)
            result.Include(iButton);
    };
    set(B::btnStart, state == S::psPlaying);
    set(B::btnStop, state == S::psLoaded && free);
    set(B::btnPause, state == S::psPaused && free);
    set(B::btnFadeOut, state == S::psFading);
    set(B::btnPFL, snapshot.PFL);
    set(B::btnLoop, snapshot.Loop && !IsEmptyOrError(state));
    set(B::btnHook, snapshot.HookOption && !IsEmptyOrError(state));
    fActiveButtons = result;
}

// Close is left enabled in the error state, so that a failed item can be removed, while Reset is
// not. Both are blocked while playing or fading. Without the independent option, pre-listen can be
// switched only when the player is loaded, paused or at the end.
void TBasePlayerForm::UpdateEnabledButtons() {
    TSnapshot snapshot;
    ReadPlayer(snapshot, false);
    const S state = snapshot.State;
    const bool free = snapshot.Independent || !snapshot.PFL;
    const bool loaded = !IsEmptyOrError(state);
    TPlayerButtons result;
    const auto set = [&result](B iButton, bool iOn) {
        if (iOn)
            result.Include(iButton);
    };
    for (B button : {B::btnStart, B::btnStop, B::btnPause, B::btnFadeOut})
        set(button, loaded && free);
    set(B::btnClose, state != S::psEmpty && state != S::psPlaying && state != S::psFading);
    set(B::btnPFL, loaded && (snapshot.Independent || state == S::psLoaded || state == S::psEOF ||
                              state == S::psPaused));
    set(B::btnLoop, loaded);
    set(B::btnHook, loaded);
    set(B::btnReset,
        state != S::psEmpty && state != S::psPlaying && state != S::psFading && state != S::psError && free);
    fEnabledButtons = result;
}

QString TBasePlayerForm::GetTitleText() const {
    return lblTitle->text();
}
QString TBasePlayerForm::GetArtistText() const {
    return lblArtist->text();
}

// Chooses by fDisplayState, so it must follow any change of it. The label fonts set here are also
// what Arrange and OptimalHeight measure.
void TBasePlayerForm::ApplyFonts() {
    const auto font = [this](TPlayerFontCategory iCategory) -> const TFontSettings& {
        return fFonts[std::size_t(iCategory)][std::size_t(fDisplayState)];
    };
    SetLabelFont(*lblTitle, font(TPlayerFontCategory::pfcTitle));
    SetLabelFont(*lblArtist, font(TPlayerFontCategory::pfcArtist));
    SetLabelFont(*lblName, font(TPlayerFontCategory::pfcName));
    SetLabelFont(*lblState, font(TPlayerFontCategory::pfcState));
    SetLabelFont(*lblTime, font(TPlayerFontCategory::pfcTime));
}

void TBasePlayerForm::SetOptions(TPlayerOptions iValue) {
    fOptions = iValue;
    ApplyOptions();
}

void TBasePlayerForm::ApplyOptions() {
    const bool transparent = fOptions.Contains(TPlayerOption::poTransparentButtons);
    for (TSkinnedButton* button : fButtons)
        if (button)
            button->setAttribute(Qt::WA_TranslucentBackground, transparent);
    // With an XML layout in use, the layout decides whether the slider is seen, and the option
    // must not bring it back.
    if (!fCustomLayout)
        tbVolume->setVisible(fOptions.Contains(TPlayerOption::poVolumeSlider));
    Arrange();
}

// Visibility is set before Arrange, which gives room only to visible parts. An unchanged value
// returns early, so that FireAppearanceChanged is not called for nothing.
void TBasePlayerForm::SetProgressBarOptions(TProgressBarOptions iValue) {
    if (iValue == fProgressBarOptions)
        return;
    fProgressBarOptions = iValue;
    pbProgressBar->setVisible(iValue.Contains(TProgressBarOption::pboEnabled));
    Arrange();
    UpdateDisplay();
    FireAppearanceChanged();
}

TPeakmeterOptions TBasePlayerForm::GetPeakmeterOptions() const {
    return fPeakmeterOptions;
}

void TBasePlayerForm::SetPeakmeterOptions(TPeakmeterOptions iValue) {
    if (iValue == fPeakmeterOptions)
        return;
    fPeakmeterOptions = iValue;
    fPeakmeter->SetOptions(iValue);
    pnlPeakmeter->setVisible(iValue.Contains(TPeakmeterOption::pmoVisible));
    Arrange();
    UpdateDisplay();
    FireAppearanceChanged();
}

// The full refresh is needed because TimerStep leaves the time text alone while nothing is
// running; the new mode would otherwise not show until the next change. The mode is not written to
// the configuration here.
void TBasePlayerForm::SetDisplayMode(TPlayerDisplayMode iValue) {
    fDisplayMode = iValue;
    UpdateDisplay();
}

// Takes the highest font over all states, not just the present one, so that the height the panel
// asks for does not jump when the state changes.
int TBasePlayerForm::MaxStatusFontHeight() const {
    int result = 0;
    for (TPlayerFontCategory category :
         {TPlayerFontCategory::pfcName, TPlayerFontCategory::pfcState, TPlayerFontCategory::pfcTime})
        for (const TFontSettings& font : fFonts[std::size_t(category)])
            result = std::max(result, QFontMetrics(FontOfSettings(font)).height());
    return result;
}

// Adds up the same rows and gaps that Arrange deals out. With label fonts 18 high, a bar of 10
// with a margin of 4, buttons of 24 and a status font of 60, it gives 2 + 20 + 20 + 14 + 24 + 60 +
// 2 = 142. The waveform row is not counted.
int TBasePlayerForm::OptimalHeight() const {
    if (fCustomLayout)
        return fCustomHeight;
    int result = 2;
    for (QLabel* label : {lblTitle, lblArtist})
        result += 1 + QFontMetrics(label->font()).height() + 1;
    // Asks relative to the panel, since isVisible would be false for every part until the panel
    // itself is on screen.
    if (pbProgressBar->isVisibleTo(this))
        result += fProgressBarMargin + fProgressBarHeight;
    if (pnlButtons->isVisibleTo(this))
        result += fButtonSize;
    return result + MaxStatusFontHeight() + 2;
}

// Takes columns off the right edge for the slider and the meter, then stacks the labels from the
// top and the other rows from the bottom; the status box gets what is left. With an XML layout
// only pnlMain is sized here.
void TBasePlayerForm::Arrange() {
    pnlMain->setGeometry(rect().adjusted(1, 1, -1, -1));
    if (fCustomLayout)
        return;
    QRect inner = pnlMain->rect();
    if (tbVolume->isVisibleTo(this)) {
        // QRect::right() is the last column inside, hence the + 1. For a width of 300 and a slider
        // of 40 it is 299, so the slider starts at 260 and the inner area then ends at 259.
        tbVolume->setGeometry(inner.right() + 1 - fSliderWidth, inner.top(), fSliderWidth, inner.height());
        inner.setRight(inner.right() - fSliderWidth);
    }
    if (pnlPeakmeter->isVisibleTo(this)) {
        pnlPeakmeter->setGeometry(inner.right() + 1 - cPeakmeterWidth, inner.top(), cPeakmeterWidth,
                                  inner.height());
        fPeakmeter->setGeometry(pnlPeakmeter->rect());
        inner.setRight(inner.right() - cPeakmeterWidth);
    }
    pnlInner->setGeometry(inner);
    int top = 0;
    const bool swap = fOptions.Contains(TPlayerOption::poSwapArtistTitle);
    for (QLabel* label : swap ? std::array{lblArtist, lblTitle} : std::array{lblTitle, lblArtist}) {
        const int height = QFontMetrics(label->font()).height();
        label->setGeometry(0, top + 1, inner.width(), height);
        top += height + 2;
    }
    int bottom = inner.height();
    if (pnlButtons->isVisibleTo(this)) {
        bottom -= fButtonSize;
        pnlButtons->setGeometry(0, bottom, inner.width(), fButtonSize);
        ArrangeButtons();
    }
    if (pbProgressBar->isVisibleTo(this)) {
        bottom -= fProgressBarHeight;
        pbProgressBar->setGeometry(0, bottom, inner.width(), fProgressBarHeight);
        bottom -= fProgressBarMargin;
    }
    if (pnlWaveform->isVisibleTo(this)) {
        bottom -= cWaveformHeight;
        pnlWaveform->setGeometry(0, bottom, inner.width(), cWaveformHeight);
    }
    // In a panel too low for its rows the remainder is negative; the status box then gets height
    // 0.
    pbStatus->setGeometry(0, top, inner.width(), std::max(0, bottom - top));
}

void TBasePlayerForm::resizeEvent(QResizeEvent* iEvent) {
    TBaseInstanceForm::resizeEvent(iEvent);
    Arrange();
}

void TBasePlayerForm::showEvent(QShowEvent* iEvent) {
    TBaseInstanceForm::showEvent(iEvent);
    // Show events come each time the panel is shown again; the flag keeps the drop target from
    // being made more than once.
    if (!fFirstShow)
        return;
    fFirstShow = false;
    // Other programs may drop exactly one item that the player takes.
    fDropTarget = std::make_unique<TPlaylistDropTarget>(fInstance, this);
    fDropTarget->OnCanDrop = [this](TPlaylistDropTarget&, const IPlaylistPtr& iItems, bool& ioAccept) {
        // Refusal is the starting point: without a player, or with none or several items, CanOpen
        // is not asked and the drop is turned down.
        ioAccept = false;
        if (fPlayerControl && iItems && iItems->GetCount() == 1)
            fPlayerControl->CanOpen(iItems->GetItem(0), ioAccept);
    };
    fDropTarget->OnDrop = [this](TPlaylistDropTarget&, const IPlaylistPtr& iItems) {
        if (fPlayerControl && iItems && iItems->GetCount() == 1)
            fPlayerControl->Open(iItems->GetItem(0), nullptr);
    };
}

void TBasePlayerForm::ShowVolume(float iVolume) {
    // Setting the value emits valueChanged at once. Without the flag, VolumeMoved would send the
    // player the level of a whole slider step, which may differ slightly from the one it has.
    fShowingVolume = true;
    tbVolume->setValue(VolumeSliderPosition(iVolume));
    fShowingVolume = false;
    tbVolume->setToolTip(VolumeHint(iVolume));
}

void TBasePlayerForm::VolumeMoved(int iPosition) {
    const float volume = VolumeOfSliderPosition(iPosition);
    if (fPlayerControl)
        fPlayerControl->SetVolume(volume);
    ShowVolumeHint(*tbVolume, volume);
}

// Draws the name at the left, then the time at the right, and the state last, because the room for
// it is known only then. A font size below 1 in the skin leaves a text out, and the name is also
// left out while its label is visible.
void TBasePlayerForm::PaintStatus(QPainter& iPainter) {
    const int baseline = pbStatus->height() - 4;
    const auto font = [this](TPlayerFontCategory iCategory) -> const TFontSettings& {
        return fFonts[std::size_t(iCategory)][std::size_t(fDisplayState)];
    };
    int stateLeft = 2;
    if (!lblName->isVisible() && font(TPlayerFontCategory::pfcName).Size >= 1) {
        const QFont name = FontOfSettings(font(TPlayerFontCategory::pfcName));
        iPainter.setFont(name);
        iPainter.setPen(ColorOfTColor(font(TPlayerFontCategory::pfcName).Color));
        iPainter.drawText(2, baseline, fName);
        stateLeft = 2 + QFontMetrics(name).horizontalAdvance(fName) + 16;
    }
    // A left edge of -1 tells TimeHit that no time is drawn. It is reset on every paint, so that a
    // time that has gone leaves no clickable area behind.
    fTimeRect = QRect(QPoint(-1, -1), QPoint(-1, -1));
    fStateRect = QRect();
    int stateRight = pbStatus->width() - 4;
    if (font(TPlayerFontCategory::pfcTime).Size >= 1 && !fTimeText.isEmpty()) {
        const QFont time = FontOfSettings(font(TPlayerFontCategory::pfcTime));
        const QFontMetrics metrics(time);
        const int width = metrics.horizontalAdvance(fTimeText);
        const int left = pbStatus->width() - 4 - width;
        iPainter.setFont(time);
        iPainter.setPen(ColorOfTColor(font(TPlayerFontCategory::pfcTime).Color));
        iPainter.drawText(left, baseline, fTimeText);
        fTimeRect = QRect(left, baseline - metrics.ascent(), width, metrics.height());
        stateRight = left - 6;
    }
    // In a narrow player the state gives way to the time, which the operator must be able to
    // read: it is shortened, or left out where not even that fits.
    if (font(TPlayerFontCategory::pfcState).Size > 0 && stateRight > stateLeft) {
        const QFont state = FontOfSettings(font(TPlayerFontCategory::pfcState));
        iPainter.setFont(state);
        iPainter.setPen(ColorOfTColor(font(TPlayerFontCategory::pfcState).Color));
        const QFontMetrics metrics(state);
        const QString shown = metrics.elidedText(fStateText, Qt::ElideRight, stateRight - stateLeft);
        iPainter.drawText(stateLeft, baseline, shown);
        fStateRect =
            QRect(stateLeft, baseline - metrics.ascent(), metrics.horizontalAdvance(shown), metrics.height());
    }
}

void TBasePlayerForm::PaintProgressBar(QPainter& iPainter) {
    IPlaylistItemPtr item;
    IAudioSourcePtr source;
    bool hookMode = false;
    // Read anew at paint time, not taken from a snapshot. The shared pointers keep item and source
    // alive, so the drawing itself runs without the lock.
    if (fPlayerControl) {
        TUpdateObject::TReadLocker lock(*fPlayerControl);
        item = fPlayerControl->GetItem();
        source = SourceOf(*fPlayerControl, fPlayerControl->GetPFL());
        hookMode = fPlayerControl->GetHookMode();
    }
    DrawProgressBar(item, fInstance, source, iPainter, pbProgressBar->rect(), fProgressBarColors,
                    fProgressBarOptions, hookMode, true);
}

// iPosition is in the coordinates of iWidget. For pbStatus it is compared with the area stored by
// the last PaintStatus, so the answer matches what is on screen.
bool TBasePlayerForm::TimeHit(QWidget* iWidget, const QPoint& iPosition) const {
    if (iWidget == lblTime)
        return true;
    return iWidget == pbStatus && fTimeRect.left() >= 0 && fTimeRect.contains(iPosition);
}

void TBasePlayerForm::PanelPress(QMouseEvent& iEvent) {
    if (!fPlayerControl)
        return;
    // Shift is reserved for the time display while a click command is set, so such a click does
    // not run the command.
    if (fClickCommand != TPlayerCommand::pcNone && !(iEvent.modifiers() & Qt::ShiftModifier)) {
        TUpdateObject::TUpdateLocker lock(*fPlayerControl);
        fPlayerControl->ExecutePlayerCommand(fClickCommand);
    }
}

bool TBasePlayerForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    auto* widget = qobject_cast<QWidget*>(iWatched);
    const QEvent::Type type = iEvent->type();
    if (!widget || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
                    type != QEvent::MouseButtonDblClick && type != QEvent::ContextMenu))
        return TBaseInstanceForm::eventFilter(iWatched, iEvent);
    // Consumed even when the menu is empty, so that the request does not travel on to a parent
    // widget.
    if (type == QEvent::ContextMenu) {
        if (!mnuPopup->isEmpty())
            mnuPopup->popup(static_cast<QContextMenuEvent*>(iEvent)->globalPos());
        return true;
    }
    auto& mouse = *static_cast<QMouseEvent*>(iEvent);
    if (mouse.button() != Qt::LeftButton)
        return false;
    // With a click command set, a plain click belongs to that command, and the time reacts only
    // together with Shift.
    const bool timeAllowed =
        fClickCommand == TPlayerCommand::pcNone || (mouse.modifiers() & Qt::ShiftModifier) != 0;
    const QPoint position = mouse.position().toPoint();
    using M = TPlayerDisplayMode;
    if (type == QEvent::MouseButtonPress) {
        fTimeClicked = timeAllowed && TimeHit(widget, position);
        if (!fTimeClicked)
            PanelPress(mouse);
        return true;
    }
    if (type == QEvent::MouseButtonDblClick) {
        // Qt sends press, release, double-click, release. From dmRemain the first release has
        // already switched to dmElapsed; the double-click then sets dmBacktime, and with
        // fTimeClicked off the last release does not switch again.
        if (timeAllowed && TimeHit(widget, position)) {
            fTimeClicked = false;
            SetDisplayMode(M::dmBacktime);
        }
        return true;
    }
    if (fTimeClicked) {
        fTimeClicked = false;
        // Single clicks go round from remaining to elapsed to both and back to remaining.
        // dmBacktime is not in the round; it is reached by double-click, and a single click leaves
        // it for dmRemain.
        switch (fDisplayMode) {
        case M::dmRemain:
            SetDisplayMode(M::dmElapsed);
            break;
        case M::dmElapsed:
            SetDisplayMode(M::dmBoth);
            break;
        case M::dmBoth:
        case M::dmBacktime:
            SetDisplayMode(M::dmRemain);
            break;
        }
    }
    return true;
}

// Null for an unknown name and also for a button that the configuration left out, since that one
// was never created.
QWidget* TBasePlayerForm::GetPart(const QString& iName) const {
    const std::array<QWidget*, 10> parts{lblTitle, lblArtist, pnlWaveform, pbProgressBar, tbVolume,
                                         lblName,  lblState,  lblTime,     pbStatus,      pnlPeakmeter};
    if (const qsizetype index = FixedPartNames().indexOf(iName); index >= 0)
        return parts[std::size_t(index)];
    for (int i = 0; i < cButtonCount; ++i)
        if (iName == TEnum<B>::ToKey(B(i)) + QStringLiteral("Button"))
            return fButtons[std::size_t(i)];
    return nullptr;
}

void TBasePlayerForm::LoadCustomLayout() {
    QString file = fCustomLayoutFile;
    // A relative path is taken from the "config" folder under the instance's root folder, not from
    // the working directory.
    if (QDir::isRelativePath(file))
        file = QDir(fInstance->GetRootFolder() + QStringLiteral("config")).filePath(file);
    ISXMLDocumentPtr document;
    // The file is read before any part is moved, so a file that is missing or cannot be parsed
    // leaves the normal layout in place, with a warning in the log.
    try {
        document = CreateXMLDocFromFile(file);
    } catch (const std::exception& iError) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                          QStringLiteral("Error loading XML layout for %1: %2")
                                              .arg(fConfigSection, QString::fromUtf8(iError.what())));
        return;
    }
    QHash<QString, QWidget*> named;
    QStringList names = FixedPartNames();
    for (int i = 0; i < cButtonCount; ++i)
        names.append(TEnum<B>::ToKey(B(i)) + QStringLiteral("Button"));
    for (const QString& name : names)
        if (QWidget* part = GetPart(name)) {
            // The parts leave their normal parents, because pnlInner and pnlButtons are hidden
            // below and would hide them too. Each is hidden first, so that a part the layout does
            // not name does not appear.
            part->setParent(pnlMain);
            part->setContentsMargins(0, 0, 0, 0);
            part->hide();
            named.insert(name, part);
        }
    pnlInner->hide();
    pnlButtons->hide();
    try {
        const ISXMLNodePtr root = document->GetDocumentElement();
        BuildPanelLayout(pnlMain, named, root->GetChildNodes(), &fLayoutContainers);
        // Without a Height attribute the present height counts. OptimalHeight returns this value
        // instead of adding up rows.
        fCustomHeight = root->HasAttribute(QStringLiteral("Height"))
                            ? root->GetAttribute(QStringLiteral("Height")).toInt()
                            : height();
        // Set only after the layout is built; from here on Arrange and ArrangeButtons leave the
        // parts where the layout puts them.
        fCustomLayout = true;
    } catch (const std::exception& iError) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                          QStringLiteral("Error loading XML layout for %1: %2")
                                              .arg(fConfigSection, QString::fromUtf8(iError.what())));
    }
    // The containers cover pnlMain, so they need the same event filter for clicks between the
    // parts to be noticed, and no fill of their own, so that the state color shows through.
    for (QWidget* container : fLayoutContainers) {
        container->setAutoFillBackground(false);
        container->installEventFilter(this);
    }
}
