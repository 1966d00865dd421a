/*
 * Shows one playback's playlist with a control bar and a fold-away edit bar, and turns clicks and
 * edits into calls on the playback control. FormCreate builds the buttons, the tree view and the
 * timing menu in that order, then starts observing the playback and its event list. Messages from
 * those objects and a half-second timer drive the Update methods, while the lit state of each
 * button is worked out afresh whenever it paints. The tree selection feeds two separate targets,
 * the item to move and the item being edited. Edits are written straight to the item, and a shared
 * filling flag stops programmatic updates of the fields from being written back.
 */
#include "GUI/Players/PlaybackForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Editors/EditEventListForm.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "Playlist/Actions/EventList.h"
#include "Playlist/Model/Playlist.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QTimer>

#include <cmath>

namespace {

using C = TControlBarButton;
using O = TControlBarOption;

// Shared by the control bar and the edit bar; ArrangeBars also subtracts it from the space left
// for the tree.
constexpr int cBarHeight = 36;

// Red sits in the lowest byte and blue in the third, so RGB(255, 255, 0) gives 0x00FFFF. Literals
// have to follow the same order: 0xF0CAA6 means red A6, green CA, blue F0.
constexpr TColor RGB(int iRed, int iGreen, int iBlue) {
    return TColor(iRed) | (TColor(iGreen) << 8) | (TColor(iBlue) << 16);
}
constexpr TColor cRed = RGB(255, 0, 0);
constexpr TColor cLime = RGB(0, 255, 0);
constexpr TColor cYellow = RGB(255, 255, 0);
constexpr TColor cSkyBlue = 0xF0CAA6;

const QString cGUICategory = QStringLiteral("gui");

// The width of each button as designed.
int ButtonWidth(C iButton) {
    switch (iButton) {
    case C::cbbAssistAuto:
    case C::cbbAssist:
    case C::cbbAuto:
        return 100;
    case C::cbbEvent:
        return 120;
    case C::cbbEndTime:
        return 170;
    case C::cbbEditHourlyFixTime:
        return 36;
    default:
        return 50;
    }
}

// The size is in pixels, so the text keeps its fit in the fixed bar height whatever the screen's
// DPI.
QFont BarFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    return font;
}

// The day fraction of a time of day.
TDateTime TimeOfDay(const QTime& iTime) {
    // Dividing by 1000.0 keeps the milliseconds; 06:00 is 21600000 ms, hence 21600 s and a result
    // of 0.25.
    return SecondsToDays(iTime.msecsSinceStartOfDay() / 1000.0);
}

// The inverse of TimeOfDay, dropping whole days first. Using floor instead of truncation keeps the
// fraction positive for values below zero: 1.25 gives 06:00 and -0.25 gives 18:00.
QTime TimeOfDayOf(TDateTime iValue) {
    const double fraction = iValue - std::floor(iValue);
    // A fraction just under one day can round up to 86400000 ms, which QTime rejects as invalid;
    // the modulo turns it into midnight.
    return QTime::fromMSecsSinceStartOfDay(int(std::lround(DaysToSeconds(fraction) * 1000)) % 86400000);
}

} // namespace

// Hours are not wrapped at a day and may grow past two digits: 90061.7 seconds becomes "25:01:01".
// The sign is taken off first and put back in front, so the parts are computed from a positive
// number and -61.9 becomes "-00:01:01".
QString FormatLongDuration(TTimeValue iSeconds) {
    const bool negative = iSeconds < 0;
    const auto total = std::int64_t(std::floor(std::abs(iSeconds)));
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(total / 3600, 2, 10, QLatin1Char('0'))
                             .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(total % 60, 2, 10, QLatin1Char('0'));
    return negative ? QStringLiteral("-") + text : text;
}

// Both pointers refer to the same object seen through two interfaces. The cast yields null when
// the control does not offer the playlist interface, which FormCreate checks before anything uses
// it. The constructor makes panels and edit fields only; buttons and tree have to wait for
// FormCreate.
TPlaybackForm::TPlaybackForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                             IPlaybackControlPtr iPlaybackControl)
    : TBaseInstanceForm(iOwner, iInstance), fPlaybackControl(std::move(iPlaybackControl)),
      fPlaylist(std::dynamic_pointer_cast<IActivePlaylist>(fPlaybackControl)) {
    // Plain widget flags let the form sit inside its owner instead of opening as a window of its
    // own.
    setWindowFlags(Qt::Widget);
    pnlControlBar = new QWidget(this);
    pnlMoveUpDown = new QWidget(pnlControlBar);
    pnlMain = new QWidget(this);
    pnlEditBar = new QWidget(pnlMain);
    // An explicit hide makes isVisibleTo return false from the start, and the rest of the form
    // uses that as the open or closed state of the edit bar.
    pnlEditBar->hide();
    dtpEditFixTime = new QTimeEdit(pnlEditBar);
    dtpEditFixTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    dtpEditFixTime->setToolTip(Translate("Fixed time"));
    memEditComment = new QPlainTextEdit(pnlEditBar);
    memEditComment->setToolTip(Translate("Comment/Description"));
    dtpEditDuration = new QTimeEdit(pnlEditBar);
    dtpEditDuration->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edEditEndType = new QLineEdit(pnlEditBar);
    edEditEndType->setToolTip(Translate("End Type"));
    // The fields start disabled because there is no item to write to; SetEditItem and FillEditBar
    // enable them case by case.
    for (QWidget* field : {static_cast<QWidget*>(dtpEditFixTime), static_cast<QWidget*>(memEditComment),
                           static_cast<QWidget*>(dtpEditDuration), static_cast<QWidget*>(edEditEndType)}) {
        field->setFont(BarFont());
        field->setEnabled(false);
    }
    timTimer = new QTimer(this);
    // Half a second matches the blink phase in IsButtonActive, which also changes twice a second.
    // A longer interval would skip phases.
    timTimer->setInterval(500);
    connect(timTimer, &QTimer::timeout, this, &TPlaybackForm::TimerStep);
    mnuEditTiming = new QMenu(this);

    // timeChanged also fires when the code sets the time, so without the fFilling test merely
    // showing an item would write to it. The same guard protects the duration and comment fields
    // below.
    connect(dtpEditFixTime, &QTimeEdit::timeChanged, this, [this](const QTime& iTime) {
        if (!fFilling && fEditItem)
            fEditItem->SetFixTime(TimeOfDay(iTime));
    });
    connect(dtpEditDuration, &QTimeEdit::timeChanged, this, [this](const QTime& iTime) {
        if (!fFilling && fEditItem)
            fEditItem->SetDuration(iTime.msecsSinceStartOfDay() / 1000.0);
    });
    connect(memEditComment, &QPlainTextEdit::textChanged, this, [this] {
        if (!fFilling && fEditItem)
            fEditItem->SetComment(memEditComment->toPlainText());
    });
    connect(edEditEndType, &QLineEdit::textEdited, this, [this](const QString& iText) {
        if (!fFilling && fEditItem)
            fEditItem->SetEndType(iText);
    });
}

// The timer stops and the observation ends while the playback control is still held, so neither
// can call into a form that is being taken down.
TPlaybackForm::~TPlaybackForm() {
    timTimer->stop();
    Observe(false);
    FormDestroy();
}

// Second stage of construction. The order matters: buttons first, because the later steps
// dereference them, then the tree, the options, the skin and the observation.
void TPlaybackForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // The methods below use fPlaylist without testing it, so a control of the wrong kind has to be
    // refused here.
    if (!fPlaylist)
        throw EAssertionFailed(QStringLiteral("The playback control is no playlist in playback"));
    CreateButtons();
    fTreeView = new TPlaybackTreeView(pnlMain, fPlaybackControl, fInstance);
    connect(fTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateSelection(); });
    // The tree's options can change without a click on this bar; repainting is enough, since the
    // button looks up its lit state while painting.
    fTreeView->SetOnOptionsChange([this] {
        if (TSkinnedButton* button = GetButton(C::cbbHidePlayedItems))
            button->update();
    });

    // Options are stored per playback, so index 2 reads from section "ControlBar2".
    const QString section = QStringLiteral("ControlBar%1").arg(fPlaybackControl->GetIndex());
    if (const IConfigurationPtr config = fInstance->GetConfig()) {
        // The set is rebuilt from empty with the present value of each option passed as its
        // default. That way a configured "off" can remove an option that was on by default, which
        // including into the existing set could not do.
        TControlBarOptions options;
        for (int i = 0; i < EnumCount<O>(); ++i)
            if (config->ReadOnOff(cGUICategory, section, TEnum<O>::ToKey(O(i)),
                                  fControlBarOptions.Contains(O(i))))
                options.Include(O(i));
        fControlBarOptions = options;
    }
    pnlMoveUpDown->setVisible(fControlBarOptions.Contains(O::cboUpDownButtons));
    pnlControlBar->setVisible(fControlBarOptions.Contains(O::cboVisible));
    // The edit bar shows its own move buttons just when the control bar lacks the pair, so the two
    // are not on offer twice.
    for (C button : {C::cbbEditMoveUp, C::cbbEditMoveDown})
        GetButton(button)->setVisible(!fControlBarOptions.Contains(O::cboUpDownButtons));
    GetButton(C::cbbEditBar)->setVisible(fControlBarOptions.Contains(O::cboShowEditButton));
    GetButton(C::cbbHidePlayedItems)->setVisible(fControlBarOptions.Contains(O::cboShowPlayedItemsButton));

    // The keys are listed in enum order, so the image index equals the ordinal of the timing. The
    // menu icons here and the glyph set in FillEditBar both depend on that.
    const auto& timing =
        TGUIContext::Get().KeyedImages(QStringLiteral("Timing16"), 16, QStringLiteral("timing_"), [] {
            QStringList keys;
            for (int i = 0; i < EnumCount<TTiming>(); ++i)
                keys.append(TEnum<TTiming>::ToKey(TTiming(i)).toLower());
            return keys;
        }());
    for (int i = 0; i < EnumCount<TTiming>(); ++i) {
        QAction* action = mnuEditTiming->addAction(TEnum<TTiming>::ToCaption(TTiming(i)));
        action->setCheckable(true);
        // The ordinal is stored so the check marks can be matched when the menu opens.
        action->setData(i);
        if (timing.Enabled && i < timing.Enabled->GetCount())
            action->setIcon(timing.Enabled->GetIcon(i));
        connect(action, &QAction::triggered, this, [this, i] {
            if (fEditItem)
                fEditItem->SetTiming(TTiming(i));
        });
    }
    // Check marks are computed at opening time, as the edited item or its timing may have changed
    // since. With no item the value -1 matches no action, so nothing is checked.
    connect(mnuEditTiming, &QMenu::aboutToShow, this, [this] {
        const int timing = fEditItem ? int(fEditItem->GetTiming()) : -1;
        for (QAction* action : mnuEditTiming->actions())
            action->setChecked(action->data().toInt() == timing);
    });

    // LoadSkin needs the skins prepared by CreateButtons, and Observe fetches the event list that
    // the visibility and the event caption depend on. The bars are arranged after that, and the
    // timer starts last because its step touches the finished buttons.
    LoadSkin();
    Observe(true);
    UpdateButtonVisibility();
    UpdateDurationButton();
    UpdateEventButton();
    SetEditItem(nullptr, nullptr, nullptr);
    ArrangeBars();
    timTimer->start();
}

// Makes one button per enum value and stores it under that value's ordinal, the same index that
// fButtonSkin uses. The colours set here are defaults that LoadSkin may replace afterwards.
void TPlaybackForm::CreateButtons() {
    TPngImageList* images = GetImageList();
    TPngImageList* disabled = GetDisabledImageList();
    QStringList timingKeys;
    for (int i = 0; i < EnumCount<TTiming>(); ++i)
        timingKeys.append(TEnum<TTiming>::ToKey(TTiming(i)).toLower());
    const auto& timing =
        TGUIContext::Get().KeyedImages(QStringLiteral("Timing22"), 22, QStringLiteral("timing_"), timingKeys);
    const TColor buttonFace = TColorOfColor(QPalette().color(QPalette::Button));
    // Index into the bar's image list, with opposite move buttons sharing their arrows. -1 means
    // no glyph; the timing button starts that way and gets its picture from FillEditBar.
    const auto glyph = [](C iButton) {
        switch (iButton) {
        case C::cbbStop:
            return 0;
        case C::cbbPlay:
            return 1;
        case C::cbbNext:
            return 2;
        case C::cbbEditBar:
            return 3;
        case C::cbbEditHourlyFixTime:
            return 4;
        case C::cbbMoveUp:
        case C::cbbEditMoveUp:
            return 5;
        case C::cbbMoveDown:
        case C::cbbEditMoveDown:
            return 6;
        case C::cbbHidePlayedItems:
            return 7;
        default:
            return -1;
        }
    };
    const std::pair<C, const char*> hints[] = {
        {C::cbbAssistAuto, "Switch to Live Assist mode"},
        {C::cbbAssist, "Switch to Live Assist mode"},
        {C::cbbAuto, "Switch to Automation mode"},
        {C::cbbStop, "Stop playback"},
        {C::cbbPlay, "Start playback"},
        {C::cbbNext, "Skip to next item"},
        {C::cbbHidePlayedItems, "Show/hide Played Items"},
        {C::cbbEditBar, "Show/hide Edit Bar"},
        {C::cbbMoveUp, "Move item up"},
        {C::cbbMoveDown, "Move item down"},
        {C::cbbEditTiming, "Timing"},
        {C::cbbEditHourlyFixTime, "Hourly fixed time"},
    };
    for (int i = 0; i < cButtonCount; ++i) {
        const auto value = C(i);
        QWidget* parent = pnlControlBar;
        // The parent follows from the enum order: apart from the move pair, values from
        // cbbEditTiming on belong to the edit bar. A new control bar button must therefore be
        // declared before cbbEditTiming.
        if (value == C::cbbMoveUp || value == C::cbbMoveDown)
            parent = pnlMoveUpDown;
        else if (int(value) >= int(C::cbbEditTiming))
            parent = pnlEditBar;
        auto* button = new TSkinnedButton(parent);
        button->setFont(BarFont());
        button->SetLayout(TButtonLayout::blGlyphLeft);
        button->SetGlyphIndex(glyph(value));
        // The timing button draws from the timing images and the others from the common ones. The
        // paint handler below keeps these raw pointers, so the lists have to outlive the buttons.
        const TPngImageList* enabled = value == C::cbbEditTiming ? timing.Enabled.get() : images;
        const TPngImageList* grey = value == C::cbbEditTiming ? timing.Disabled.get() : disabled;
        button->SetImages(enabled);
        button->SetShowCaption(value == C::cbbAssistAuto || value == C::cbbAssist || value == C::cbbAuto ||
                               value == C::cbbEvent || value == C::cbbEndTime);
        // The event and end time buttons have no entry, because their hints change with the
        // playlist and are set by their Update methods.
        for (const auto& [hinted, hint] : hints)
            if (hinted == value)
                button->setToolTip(Translate(hint));
        TALButtonSkin& skin = fButtonSkin[std::size_t(i)];
        const TColor active = value == C::cbbAssistAuto || value == C::cbbAuto ? cRed
                              : value == C::cbbAssist                          ? cLime
                                                                               : cSkyBlue;
        // The single mode button is green while inactive, which means assist, and red while
        // active, which means automation. The event button is yellow here because IsButtonActive
        // returns false for it, so its inactive colour is the one it shows.
        const TColor inactive = value == C::cbbAssistAuto ? cLime
                                : value == C::cbbEvent    ? cYellow
                                                          : buttonFace;
        for (TButtonState state : {TButtonState::bsActive, TButtonState::bsActiveHover})
            skin.SetColor(state, active);
        for (TButtonState state : {TButtonState::bsInactive, TButtonState::bsInactiveHover})
            skin.SetColor(state, inactive);
        for (int state = 0; state < EnumCount<TButtonState>(); ++state) {
            TFontSettings& font = skin.GetFont(TButtonState(state));
            font.Name = QStringLiteral("Tahoma");
            font.Size = 14;
        }
        // The look is chosen just before each paint from the state at that moment. A change of
        // state therefore needs no more than update() on the button.
        button->SetOnBeforePaint([this, value, enabled, grey](TSkinnedButton& iButton) {
            fButtonSkin[std::size_t(value)].HandleButton(iButton, IsButtonActive(value), enabled, grey);
        });
        // The keys held at the press decide a NEXT in automation.
        connect(button, &QAbstractButton::pressed, this,
                [this] { fLastShiftState = QApplication::keyboardModifiers(); });
        connect(button, &QAbstractButton::clicked, this,
                [this, value] { ButtonClick(value, fLastShiftState); });
        fButtons[std::size_t(i)] = button;
    }
    GetButton(C::cbbAssistAuto)->setText(QStringLiteral("ASSIST"));
    GetButton(C::cbbAssist)->setText(QStringLiteral("ASSIST"));
    GetButton(C::cbbAuto)->setText(QStringLiteral("AUTO"));
    // These act on a selected item, and none is selected yet.
    for (C button : {C::cbbMoveUp, C::cbbMoveDown, C::cbbEditTiming, C::cbbEditHourlyFixTime,
                     C::cbbEditMoveUp, C::cbbEditMoveDown})
        GetButton(button)->setEnabled(false);
}

// Overlays the defaults with the configured skin. Without a configuration the palette colour and
// the defaults from CreateButtons stay.
void TPlaybackForm::LoadSkin() {
    const IConfigurationPtr config = fInstance->GetConfig();
    fToolbarColor = TColorOfColor(QPalette().color(QPalette::Button));
    if (config) {
        // The general section is read last, so its keys win over the numbered one's.
        const QStringList sections = {QStringLiteral("Playlist%1").arg(fPlaybackControl->GetIndex()),
                                      QStringLiteral("Playlist")};
        fToolbarColor = config->ReadColorEx(cSkinCategory, sections, QStringLiteral("ToolbarBackgroundColor"),
                                            fToolbarColor);
        // A button skin takes each key from the first section that has it.
        const QStringList buttonSections(sections.rbegin(), sections.rend());
        // Two passes per button: the settings common to the buttons go first and those under the
        // button's own key second, so the specific ones have the last word.
        for (int i = 0; i < cButtonCount; ++i) {
            fButtonSkin[std::size_t(i)].LoadSkin(*config, cSkinCategory, buttonSections,
                                                 QStringLiteral("Button"));
            fButtonSkin[std::size_t(i)].LoadSkin(*config, cSkinCategory, buttonSections,
                                                 TEnum<C>::ToKey(C(i)) + QStringLiteral("Button"));
        }
    }
    // Child widgets do not paint their Window colour unless autoFillBackground is on, so setting
    // the palette alone would leave the panels unchanged.
    for (QWidget* panel : {static_cast<QWidget*>(this), pnlControlBar, pnlEditBar, pnlMoveUpDown}) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, ColorOfTColor(fToolbarColor));
        panel->setPalette(palette);
        panel->setAutoFillBackground(true);
    }
}

TColor TPlaybackForm::GetToolbarColor() const {
    return fToolbarColor;
}

// Also refreshes fEventList, so it has to run before the event button is shown or captioned. The
// casts are needed because the observable side is a separate interface of the same objects.
void TPlaybackForm::Observe(bool iOn) {
    fEventList = fPlaybackControl->GetEventList();
    SetObserving(
        {dynamic_cast<IObservable*>(fPlaybackControl.get()), dynamic_cast<IObservable*>(fEventList.get())},
        GetMessageHandle(), iOn);
}

// A fading player still counts as on air, so the blinking lasts until the fade is over.
bool TPlaybackForm::HasPlayerOnAir() {
    for (int i = 0; i < fPlaybackControl->GetPlayerCount(); ++i)
        if (const IPlayerControlPtr player = fPlaybackControl->GetPlayer(i)) {
            const TPlayerState state = player->GetState();
            if (state == TPlayerState::psPlaying || state == TPlayerState::psFading)
                return true;
        }
    return false;
}

// Answers from live state while a button paints, with no cached flag to keep in step. Buttons
// without a case here count as inactive.
bool TPlaybackForm::IsButtonActive(TControlBarButton iButton) {
    const bool automation = fPlaylist->GetAutomation();
    switch (iButton) {
    case C::cbbAssistAuto:
        return automation;
    case C::cbbAssist:
        return !automation;
    // The phase is the count of half seconds: second 10.0 gives 20, which is even and lit, and
    // 10.5 gives 21, which is dark. It comes from the instance's clock rather than a toggled flag,
    // so a missed timer tick cannot shift it.
    case C::cbbAuto:
        // It blinks while the automation has something on air; with nothing to play (the
        // playlist ran empty) it stays lit, or a glance could find neither mode lit.
        if (automation && fControlBarOptions.Contains(O::cboAutomationFlash) &&
            fPlaylist->GetAutomationPlaying() && HasPlayerOnAir())
            return std::int64_t(std::floor(DaysToSeconds(fInstance->FakeNow()) * 2)) % 2 == 0;
        return automation;
    case C::cbbStop:
        return !fPlaylist->GetAutomationPlaying();
    case C::cbbPlay:
        return fPlaylist->GetAutomationPlaying();
    case C::cbbHidePlayedItems:
        // Lit means that played items are shown, the reverse of the option. The tree is tested
        // because the buttons exist before it does.
        return !(fTreeView && fTreeView->GetOptions().Contains(TPlaylistGUIOption::plgoHidePlayedItems));
    case C::cbbEditBar:
        // isVisibleTo asks whether the panel would show if the form did, so the answer holds even
        // while the form itself is hidden.
        return pnlEditBar->isVisibleTo(this);
    case C::cbbEditHourlyFixTime:
        return fEditItem && fEditItem->GetOptions().Contains(TPlaylistItemOption::pioHourlyFixTime);
    default:
        return false;
    }
}

// Maps a click to the playlist, the tree or the form's own panels. The modifiers are those held
// when the button went down, and just the NEXT button looks at them.
void TPlaybackForm::ButtonClick(TControlBarButton iButton, Qt::KeyboardModifiers iModifiers) {
    switch (iButton) {
    case C::cbbAssistAuto:
        fPlaylist->SetAutomation(!fPlaylist->GetAutomation());
        break;
    case C::cbbAssist:
        fPlaylist->SetAutomation(false);
        break;
    case C::cbbAuto:
        fPlaylist->SetAutomation(true);
        break;
    case C::cbbStop:
        fPlaylist->AutomationStop();
        break;
    case C::cbbPlay:
        fPlaylist->AutomationPlay();
        break;
    case C::cbbNext:
        // NEXT has three routes: automation steps itself, with Shift forcing the step; assist with
        // the matching option borrows automation for one step; plain assist uses AssistNext.
        if (fPlaylist->GetAutomation()) {
            if (iModifiers & Qt::ShiftModifier)
                fPlaylist->AutomationForceNext();
            else
                fPlaylist->AutomationNext();
        } else if (fControlBarOptions.Contains(O::cboAssistNextButtonAutomation)) {
            // The step methods belong to automation, so the mode is switched on around the call.
            // The catch block restores assist and passes the exception on.
            fPlaylist->SetAutomation(true);
            // Back to assist whatever the step does.
            try {
                if (iModifiers & Qt::ShiftModifier)
                    fPlaylist->AutomationForceNext();
                else
                    fPlaylist->AutomationNext();
            } catch (...) {
                fPlaylist->SetAutomation(false);
                throw;
            }
            fPlaylist->SetAutomation(false);
        } else {
            fPlaybackControl->AssistNext();
        }
        break;
    case C::cbbEvent:
        ShowEventScheduler(this, fInstance, fEventList, fPlaybackControl->GetIndex());
        break;
    case C::cbbEndTime:
        // Steps through the display kinds and wraps from the last to the first; with three kinds,
        // ordinal 2 leads to (2 + 1) % 3 = 0.
        fDurationButtonType =
            TDurationButtonType((int(fDurationButtonType) + 1) % EnumCount<TDurationButtonType>());
        UpdateDurationButton();
        break;
    case C::cbbHidePlayedItems: {
        TPlaylistGUIOptions options = fTreeView->GetOptions();
        if (options.Contains(TPlaylistGUIOption::plgoHidePlayedItems))
            options.Exclude(TPlaylistGUIOption::plgoHidePlayedItems);
        else
            options.Include(TPlaylistGUIOption::plgoHidePlayedItems);
        fTreeView->SetOptions(options);
        break;
    }
    case C::cbbEditBar:
        // The tree must be laid out anew for the changed space. The selection is evaluated again
        // because an item is handed to the edit bar only while that bar is open.
        pnlEditBar->setVisible(!pnlEditBar->isVisibleTo(this));
        ArrangeBars();
        UpdateSelection();
        break;
    case C::cbbMoveUp:
    case C::cbbEditMoveUp:
        MoveItem(true);
        break;
    case C::cbbMoveDown:
    case C::cbbEditMoveDown:
        MoveItem(false);
        break;
    case C::cbbEditTiming: {
        TSkinnedButton* button = GetButton(C::cbbEditTiming);
        // Opens below the button's lower left corner. popup returns at once, and the choice
        // arrives later through the actions' triggered handlers.
        mnuEditTiming->popup(button->mapToGlobal(QPoint(0, button->height())));
        break;
    }
    case C::cbbEditHourlyFixTime:
        if (fEditItem) {
            TPlaylistItemOptions options = fEditItem->GetOptions();
            if (options.Contains(TPlaylistItemOption::pioHourlyFixTime))
                options.Exclude(TPlaylistItemOption::pioHourlyFixTime);
            else
                options.Include(TPlaylistItemOption::pioHourlyFixTime);
            fEditItem->SetOptions(options);
        }
        break;
    }
    // One click can change the lit state of several buttons, as with assist and auto, so the whole
    // set is repainted.
    RepaintButtons();
}

// Derives visibility from three things: whether the playback allows automation, the bar options
// and the current mode. It runs at creation and on each playlist change.
void TPlaybackForm::UpdateButtonVisibility() {
    const bool allowed = fPlaybackControl->GetOptions().Contains(TPlaybackControlOption::plcoAllowAutomation);
    const bool separate = fControlBarOptions.Contains(O::cboSeparateAutomationButtons);
    const bool automation = fPlaylist->GetAutomation();
    // Either the one toggle button or the separate pair is shown, and neither when automation is
    // not allowed. The toggle's caption names the current mode, not the one a click leads to.
    GetButton(C::cbbAssistAuto)->setVisible(allowed && !separate);
    GetButton(C::cbbAssistAuto)->setText(automation ? QStringLiteral("AUTO") : QStringLiteral("ASSIST"));
    GetButton(C::cbbAssist)->setVisible(allowed && separate);
    GetButton(C::cbbAuto)->setVisible(allowed && separate);
    GetButton(C::cbbStop)->setVisible(automation);
    GetButton(C::cbbPlay)->setVisible(automation);
    GetButton(C::cbbNext)->setVisible(automation || fControlBarOptions.Contains(O::cboAssistNextButton));
    GetButton(C::cbbEvent)->setVisible(fEventList && fControlBarOptions.Contains(O::cboShowEvents));
    GetButton(C::cbbEndTime)->setVisible(fControlBarOptions.Contains(O::cboShowDuration));
    // Buttons are packed without gaps, so a change in visibility moves their neighbours.
    ArrangeBars();
}

// Builds the caption for the display kind chosen by clicking. The timer calls it too, because the
// remaining time shrinks even when the playlist sends no message.
void TPlaybackForm::UpdateDurationButton() {
    TSkinnedButton* button = GetButton(C::cbbEndTime);
    const int remaining = fPlaylist->GetRemainingCount();
    const TDateTime end = fPlaylist->GetEndTime();
    // -1 is the playlist's mark for an end that cannot be told; the captions then show dashes
    // while the item count stays valid.
    const bool known = end != -1;
    QString caption;
    QString hint;
    switch (fDurationButtonType) {
    case TDurationButtonType::dbtEndTime:
        if (known) {
            const QString time = FormatDateTime(QStringLiteral("tt"), end);
            caption = QStringLiteral("%1 / %2").arg(remaining).arg(time);
            hint = Translate("%1 items remaining, playing until %2").arg(remaining).arg(time);
        } else {
            caption = QStringLiteral("%1 / --:--:--").arg(remaining);
            hint = Translate("%1 items remaining, end of playback unknown").arg(remaining);
        }
        break;
    case TDurationButtonType::dbtRemainingTime:
        if (known) {
            // Times are in days, so the difference is converted to seconds first: 0.0625 days is
            // 5400 s and shows as "01:30:00". An end that has already passed shows with a minus
            // sign.
            const QString time = FormatLongDuration(DaysToSeconds(end - fInstance->FakeNow()));
            caption = QStringLiteral("%1 / %2").arg(remaining).arg(time);
            hint = Translate("%1 items remaining, remaining duration %2").arg(remaining).arg(time);
        } else {
            caption = QStringLiteral("%1 / --:--:--").arg(remaining);
            hint = Translate("%1 items remaining, remaining duration unknown").arg(remaining);
        }
        break;
    case TDurationButtonType::dbtTotalTime: {
        // The total covers the whole list, so it takes the full count instead of the remaining one
        // and does not depend on a known end.
        const int count = fPlaylist->GetCount();
        const QString time = FormatLongDuration(fPlaylist->GetEffectiveDuration());
        caption = QStringLiteral("%1 / %2").arg(count).arg(time);
        hint = Translate("%1 items, total duration %2").arg(count).arg(time);
        break;
    }
    }
    button->setText(caption);
    button->setToolTip(hint);
}

// The event list keeps separate answers for automation and assist, so the caption must be
// refreshed after a change of mode as well as after a change of the list.
void TPlaybackForm::UpdateEventButton() {
    if (!fEventList)
        return;
    const IEventListItemPtr next =
        fPlaylist->GetAutomation() ? fEventList->GetNextItemAutomation() : fEventList->GetNextItemAssist();
    TSkinnedButton* button = GetButton(C::cbbEvent);
    if (next) {
        const QString time = FormatDateTime(QStringLiteral("h:nn:ss"), next->GetNextExecution());
        button->setText(QStringLiteral("E  ") + time);
        button->setToolTip(Translate("Next event: %1").arg(time));
    } else {
        button->setText(QStringLiteral("E  --:--:--"));
        button->setToolTip(Translate("No event"));
    }
}

// Tells whether a list is the playback's own rather than one nested in it. The control is cast to
// the same interface first so that like pointers are compared; a null parent gives false.
bool TPlaybackForm::IsTopLevel(const IPlaylistPtr& iParent) const {
    return iParent && iParent == std::dynamic_pointer_cast<IPlaylist>(fPlaybackControl);
}

// Translates the selected rows into the move target and the edit target. It runs on selection
// changes, on playlist changes and after a move, since an item's position can change while its row
// stays selected.
void TPlaybackForm::UpdateSelection() {
    IPlaylistItemPtr item;
    IPlaylistItemMetadataPtr metadata;
    IPlaylistPtr parent;
    int selected = 0;
    for (const QModelIndex& index : fTreeView->selectionModel()->selectedRows()) {
        TListTreeNode* node = fTreeView->GetTreeModel().NodeOf(index);
        const TPlaylistNodeData* data = TPlaybackTreeView::NodeData(node);
        // Rows that are not playlist items do not count, so one item selected together with such
        // rows is still a single selection.
        if (!data || data->NodeType != TPlaylistNodeType::ntItem || !data->Item)
            continue;
        ++selected;
        item = data->Item;
        metadata = data->Metadata;
        parent = std::dynamic_pointer_cast<IPlaylist>(fTreeView->GetParentList(node));
    }
    bool canUp = false;
    bool canDown = false;
    // The loop leaves the last item found in the variables, which is meaningful only for a count
    // of one. In a list of three, index 0 allows just down and index 2 just up; an index of -1
    // allows neither.
    if (selected == 1 && parent) {
        fMoveItem = item;
        fMoveItemParent = parent;
        const int index = parent->IndexOf(item);
        canUp = index > 0;
        canDown = index >= 0 && index < parent->GetCount() - 1;
    } else {
        fMoveItem = nullptr;
        fMoveItemParent = nullptr;
    }
    // These two must be set before SetEditItem runs, because it copies their enabled state to the
    // edit bar's own move buttons.
    GetButton(C::cbbMoveUp)->setEnabled(canUp);
    GetButton(C::cbbMoveDown)->setEnabled(canDown);
    if (pnlEditBar->isVisibleTo(this) && selected == 1)
        SetEditItem(item, metadata, parent);
    else
        SetEditItem(nullptr, nullptr, nullptr);
    RepaintButtons();
}

// Points the edit bar at an item, or empties it when given null. Enabled states are refreshed on
// each call, while the field contents are reloaded just for a new target.
void TPlaybackForm::SetEditItem(const IPlaylistItemPtr& iItem, const IPlaylistItemMetadataPtr& iMetadata,
                                const IPlaylistPtr& iParent) {
    // Must be computed before the members are overwritten. It keeps repeated calls for the same
    // item, as after a playlist change, from reloading fields the user is typing in.
    const bool changed = iItem != fEditItem || iMetadata != fEditMetadata || iParent != fEditItemParent;
    fEditItem = iItem;
    fEditMetadata = iMetadata;
    fEditItemParent = iParent;
    const bool has = bool(iItem);
    // Timing can be set just for items directly in the playback's list, not for those inside a
    // nested list.
    GetButton(C::cbbEditTiming)->setEnabled(has && IsTopLevel(iParent));
    memEditComment->setEnabled(has);
    edEditEndType->setEnabled(has);
    dtpEditDuration->setEnabled(has &&
                                iItem->GetCapabilities().Contains(TPlaylistItemCapability::picEditDuration));
    GetButton(C::cbbEditMoveUp)->setEnabled(has && GetButton(C::cbbMoveUp)->isEnabled());
    GetButton(C::cbbEditMoveDown)->setEnabled(has && GetButton(C::cbbMoveDown)->isEnabled());
    if (!has) {
        // Clearing the fields raises the same signals as typing, so the flag marks them as
        // programmatic.
        fFilling = true;
        dtpEditFixTime->setEnabled(false);
        GetButton(C::cbbEditHourlyFixTime)->setEnabled(false);
        dtpEditFixTime->setTime(QTime(0, 0));
        memEditComment->clear();
        edEditEndType->clear();
        dtpEditDuration->setTime(QTime(0, 0));
        GetButton(C::cbbEditTiming)->SetGlyphIndex(-1);
        fFilling = false;
    } else if (changed) {
        FillEditBar();
    }
    RepaintButtons();
}

// Copies the item's values into the fields. Besides a new target, change messages about the edited
// item lead here, including those that follow from the user's own typing.
void TPlaybackForm::FillEditBar() {
    if (!fEditItem)
        return;
    fFilling = true;
    const TTiming timing = fEditItem->GetTiming();
    GetButton(C::cbbEditTiming)->SetGlyphIndex(int(timing));
    // A fixed time has meaning for hard and soft timing at the top level; otherwise the field and
    // the hourly button are disabled, though the stored time is still shown.
    const bool fixed =
        IsTopLevel(fEditItemParent) && (timing == TTiming::timHard || timing == TTiming::timSoft);
    dtpEditFixTime->setEnabled(fixed);
    GetButton(C::cbbEditHourlyFixTime)->setEnabled(fixed);
    dtpEditFixTime->setTime(TimeOfDayOf(fEditItem->GetFixTime()));
    // setPlainText moves the cursor to the start and drops the undo history. Skipping it for equal
    // text lets the user go on typing while each keystroke comes back as a change message.
    if (memEditComment->toPlainText() != fEditItem->GetComment())
        memEditComment->setPlainText(fEditItem->GetComment());
    // QTime cannot hold a full day, so the value is limited to 86399 seconds: an item of 90000
    // seconds shows as 23:59:59.
    dtpEditDuration->setTime(QTime::fromMSecsSinceStartOfDay(
        int(std::lround(std::clamp<TTimeValue>(fEditItem->GetDuration(), 0, 86399) * 1000))));
    if (edEditEndType->text() != fEditItem->GetEndType())
        edEditEndType->setText(fEditItem->GetEndType());
    fFilling = false;
    RepaintButtons();
}

// Moves the remembered item one place within its own list, then brings tree and selection back in
// line.
void TPlaybackForm::MoveItem(bool iUp) {
    if (!fMoveItem || !fMoveItemParent)
        return;
    // Refreshing the tree can change the selection, whose handler replaces fMoveItem. The local
    // copy keeps the item at hand for finding it again.
    const IPlaylistItemPtr item = fMoveItem;
    {
        // The lock is confined to this block, so the update is finished before the tree is
        // refreshed below.
        TUpdateObject::TUpdateLocker lock(*fMoveItemParent);
        // The position is looked up again because the list may have changed since the buttons were
        // enabled; an item no longer found gives -1 and nothing moves.
        const int index = fMoveItemParent->IndexOf(item);
        if (iUp && index > 0)
            fMoveItemParent->Move(index, index - 1);
        else if (!iUp && index >= 0 && index < fMoveItemParent->GetCount() - 1)
            fMoveItemParent->Move(index, index + 1);
    }
    fTreeView->ForceUpdate();
    // The rows were synchronised: the moved item stays the selected one.
    if (TListTreeNode* node = fTreeView->NodeOfItem(item)) {
        const QModelIndex index = fTreeView->GetTreeModel().IndexOf(node);
        fTreeView->selectionModel()->select(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        fTreeView->scrollTo(index);
    }
    // Called directly because reselecting the same row need not raise a signal, yet the new
    // position may be the first or last and has to disable a button.
    UpdateSelection();
}

// Handles the two things that change by time alone: the end time caption and the blinking of the
// auto button.
void TPlaybackForm::TimerStep() {
    UpdateDurationButton();
    if (TSkinnedButton* button = GetButton(C::cbbAuto))
        button->update();
}

void TPlaybackForm::RepaintButtons() {
    for (TSkinnedButton* button : fButtons)
        if (button)
            button->update();
}

// Sorts messages by their type name; types not listed here are ignored.
void TPlaybackForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    // The first data field carries the ID of the object concerned. The count is tested before
    // reading it, and messages about other items leave the edit bar alone.
    const auto isEditItem = [&] {
        return fEditItem && iMessage->GetDataCount() > 0 &&
               iMessage->GetData(0).toLongLong() == fEditItem->GetObjectID();
    };
    // This message does not say here what changed, so everything derived from the playlist is
    // brought up to date, including move buttons that depend on the item's position.
    if (type == QLatin1String("PLAYLIST_CHANGE")) {
        RepaintButtons();
        UpdateButtonVisibility();
        UpdateDurationButton();
        UpdateEventButton();
        UpdateSelection();
    } else if (type == QLatin1String("LIST_CHANGE")) {
        // Other lists may send the same type, so the sender is compared with the observed event
        // list.
        const auto list = std::dynamic_pointer_cast<IObservable>(fEventList);
        if (list && iMessage->GetSender() == list->GetObjectID())
            UpdateEventButton();
    } else if (type == QLatin1String("PLAYLIST_ITEMCHANGE") ||
               type == QLatin1String("PLAYLIST_METADATACHANGE")) {
        if (isEditItem())
            FillEditBar();
    }
}

// Places everything by hand, since no Qt layout is used. It has to be called after a change in
// size or in the visibility of a bar or button.
void TPlaybackForm::ArrangeBars() {
    const QRect area = rect();
    const bool bar = pnlControlBar->isVisibleTo(this);
    const bool bottom = fControlBarOptions.Contains(O::cboBottom);
    QRect main = area;
    if (bar) {
        // QRect::bottom is the last row inside, hence the + 1. With a height of 400, bottom is
        // 399, the bar starts at 364 and the main panel ends at 363.
        pnlControlBar->setGeometry(area.left(), bottom ? area.bottom() + 1 - cBarHeight : area.top(),
                                   area.width(), cBarHeight);
        if (bottom)
            main.setBottom(area.bottom() - cBarHeight);
        else
            main.setTop(area.top() + cBarHeight);
    }
    pnlMain->setGeometry(main);
    int left = 0;
    // Hidden buttons take no room. With the toggle at 100 and three buttons of 50, the group ends
    // at 250.
    for (C button : {C::cbbAssistAuto, C::cbbAssist, C::cbbAuto, C::cbbStop, C::cbbPlay, C::cbbNext})
        if (TSkinnedButton* control = GetButton(button); control && control->isVisibleTo(this)) {
            control->setGeometry(left, 0, ButtonWidth(button), cBarHeight);
            left += ButtonWidth(button);
        }
    int right = pnlControlBar->width();
    // Placed from the right edge inwards, so the first in the list ends up outermost. In a bar
    // 1000 wide the event button starts at 880 and the end time button at 710.
    for (C button : {C::cbbEvent, C::cbbEndTime, C::cbbHidePlayedItems, C::cbbEditBar})
        if (TSkinnedButton* control = GetButton(button); control && control->isVisibleTo(this)) {
            right -= ButtonWidth(button);
            control->setGeometry(right, 0, ButtonWidth(button), cBarHeight);
        }
    if (pnlMoveUpDown->isVisibleTo(this)) {
        // The panel is as wide as its two buttons of 52 together and continues to the left of the
        // group above.
        right -= 104;
        pnlMoveUpDown->setGeometry(right, 0, 104, cBarHeight);
        GetButton(C::cbbMoveUp)->setGeometry(0, 0, 52, cBarHeight);
        GetButton(C::cbbMoveDown)->setGeometry(52, 0, 52, cBarHeight);
    }
    int top = 0;
    if (pnlEditBar->isVisibleTo(this)) {
        // The edit bar is a child of the main panel, so its coordinates start at 0 wherever the
        // control bar is.
        pnlEditBar->setGeometry(0, 0, main.width(), cBarHeight);
        top = cBarHeight;
        int editLeft = 0;
        const auto placeLeft = [&](QWidget* iControl, int iWidth) {
            iControl->setGeometry(editLeft, 0, iWidth, cBarHeight);
            editLeft += iWidth;
        };
        placeLeft(GetButton(C::cbbEditTiming), 50);
        placeLeft(dtpEditFixTime, 140);
        placeLeft(GetButton(C::cbbEditHourlyFixTime), 36);
        int editRight = main.width();
        // Hidden controls are skipped without using up width, so the fields close up to the edge
        // when the move buttons are not shown here.
        const auto placeRight = [&](QWidget* iControl, int iWidth) {
            if (!iControl->isVisibleTo(this))
                return;
            editRight -= iWidth;
            iControl->setGeometry(editRight, 0, iWidth, cBarHeight);
        };
        placeRight(GetButton(C::cbbEditMoveDown), 50);
        placeRight(GetButton(C::cbbEditMoveUp), 50);
        placeRight(edEditEndType, 56);
        placeRight(dtpEditDuration, 106);
        // The comment takes what the fixed widths leave. At 1000 wide the left group uses 226 and
        // the right group 262, leaving 512; in a very narrow form the width stops at 0 instead of
        // going negative.
        memEditComment->setGeometry(editLeft, 0, std::max(0, editRight - editLeft), cBarHeight);
    }
    // The tree does not exist until FormCreate makes it, and it gets the area below the edit bar,
    // or the whole panel when that is closed.
    if (fTreeView)
        fTreeView->setGeometry(0, top, main.width(), std::max(0, main.height() - top));
}

void TPlaybackForm::resizeEvent(QResizeEvent* iEvent) {
    TBaseInstanceForm::resizeEvent(iEvent);
    ArrangeBars();
}
