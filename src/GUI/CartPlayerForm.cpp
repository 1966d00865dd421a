/*
 * Draws one cart as a tile with index, title, remaining time, progress bar and volume slider, and
 * passes mouse clicks to its player. Changes arrive by two paths: messages from the observed
 * objects lead to UpdateDisplay, which recomputes the whole tile, while a 50 ms timer runs
 * TimerStep for the time text and the progress. Both leave their results in fields, from which
 * paintEvent draws. LayoutLines supplies the rectangles and has to run again when the tile's size
 * or the slider's visibility changes.
 */
#include "GUI/CartPlayerForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/PlaylistItemInterface.h"
#include "Classes/Routines/TimeTexts.h"
#include "GUI/ButtonSkin.h"
#include "GUI/ColorBox.h"
#include "GUI/DrawingTools.h"
#include "GUI/ProgressBarPainter.h"
#include "GUI/SkinCategory.h"
#include "GUI/VolumeSlider.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {

constexpr int cDesignWidth = 242;
constexpr int cDesignHeight = 164;
constexpr int cProgressBarHeight = 12;
constexpr int cSliderWidth = 26;
constexpr int cLinePadding = 8;

const QString cGUISection = QStringLiteral("Cartwall");

// Reads one on/off entry per option, its key being "ProgressBar" followed by the option's enum
// key. The defaults handed to the configuration are enabled, ramp and split.
TProgressBarOptions ReadProgressBarOptions(IConfiguration& iConfig) {
    const TProgressBarOptions defaults{TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp,
                                       TProgressBarOption::pboSplit};
    TProgressBarOptions result;
    for (int i = 0; i < EnumCount<TProgressBarOption>(); ++i) {
        const auto option = TProgressBarOption(i);
        if (iConfig.ReadOnOff(QStringLiteral("gui"), cGUISection,
                              QStringLiteral("ProgressBar") + TEnum<TProgressBarOption>::ToKey(option),
                              defaults.Contains(option)))
            result.Include(option);
    }
    return result;
}

// Loading counts as inactive here, while the empty, fading and error states do not. ComputeColor
// relies on this to choose where a cart's own colour or a changed lightness applies.
bool IsInactiveState(TPlayerState iState) {
    return iState == TPlayerState::psLoading || iState == TPlayerState::psPaused ||
           iState == TPlayerState::psStopped;
}

} // namespace

TCartPlayerForm::TCartPlayerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TCartwallSkin& iSkin,
                                 ICartPlayerControlPtr iPlayer, IAudioCartwallItemPtr iItem,
                                 ICartwallPageControlPtr iPage, ICartwallControlPtr iControl)
    : TBaseInstanceForm(iOwner, iInstance), fCartwallControl(std::move(iControl)),
      fCartwallPage(std::move(iPage)), fPlayerControl(std::move(iPlayer)), fItem(std::move(iItem)),
      fSkin(iSkin), tbVolume(new QSlider(this)), timTimer(new QTimer(this)) {
    setWindowFlags(Qt::Widget);
    // Qt does not erase the background of such a widget, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(cDesignWidth, cDesignHeight);
    tbVolume->setOrientation(Qt::Vertical);
    tbVolume->setRange(0, 100);
    // Inverted, a vertical slider has 0 at the top and 100 at the bottom. Code that sets or reads
    // a position therefore goes through VolumeSliderPosition and VolumeOfSliderPosition.
    tbVolume->setInvertedAppearance(true);
    tbVolume->setTickPosition(QSlider::TicksLeft);
    tbVolume->setTickInterval(12);
    tbVolume->hide();
    connect(tbVolume, &QSlider::valueChanged, this, [this](int iPosition) {
        if (!fShowingVolume)
            VolumeMoved(iPosition);
    });
    timTimer->setInterval(50);
    connect(timTimer, &QTimer::timeout, this, &TCartPlayerForm::TimerStep);
}

TCartPlayerForm::~TCartPlayerForm() {
    // Ends the observation while the members that Observe reads still exist.
    Observe(false);
    FormDestroy();
}

void TCartPlayerForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    if (const IConfigurationPtr config = fInstance->GetConfig())
        fProgressBarOptions = ReadProgressBarOptions(*config);
    else
        fProgressBarOptions = {TProgressBarOption::pboEnabled};
    // The rectangles are computed before UpdateDisplay, because its TimerStep already uses them to
    // request a repaint. The timer starts last, when captions and layout are in place.
    Observe(true);
    LayoutLines();
    UpdateDisplay();
    timTimer->start();
}

void TCartPlayerForm::Observe(bool iOn) {
    const TMessageHandle handle = GetMessageHandle();
    std::vector<IObservable*> objects{fItem.get(), fPlayerControl.get(), fCartwallControl.get(),
                                      fCartwallPage.get()};
    // This local pointer keeps the playlist item alive while the list below holds its raw address.
    // Null entries are skipped, so a cart without a player or a playlist item can be observed too.
    const IPlaylistItemPtr item = fItem ? fItem->GetPlaylistItem() : nullptr;
    objects.push_back(item.get());
    for (IObservable* object : objects) {
        if (!object)
            continue;
        if (iOn)
            object->AddObserver(handle);
        else
            object->RemoveObserver(handle);
    }
}

void TCartPlayerForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("CARTWALLPAGE_CHANGE") || type == QLatin1String("CARTWALLCONTROL_CHANGE") ||
        type == QLatin1String("CARTPLAYERCONTROL_CHANGE") || type == QLatin1String("PLAYLISTITEM_CHANGE") ||
        type == QLatin1String("CARTWALLITEM_CHANGE")) {
        UpdateDisplay();
        update();
    }
}

void TCartPlayerForm::UpdateDisplay() {
    const TCartwallOptions options = fCartwallControl->GetOptions();
    const IPlaylistItemPtr item = fItem->GetPlaylistItem();
    // A cart without a playlist item shows its own caption. The artist follows after a carriage
    // return, which DrawLine turns into a line break.
    QString title = item ? item->GetTitle() : fItem->GetCaption();
    if (options.Contains(TCartwallOption::coShowArtist) && item && !item->GetArtist().isEmpty())
        title += QLatin1Char('\r') + item->GetArtist();
    fCaptions[1] = title;
    // Numbers below 1 are not shown: 7 gives "7", 0 gives an empty text.
    const qint32 number = fItem->GetIndex();
    fCaptions[0] = number >= 1 ? QString::number(number) : QString();
    fColor = ComputeColor();
    const bool sliderVisible = options.Contains(TCartwallOption::coVolumeSlider);
    // isVisibleTo tells whether the slider would show once the tile does, so the test also works
    // before the tile is on screen. The layout is redone just when the answer changes, since the
    // slider takes width from the text lines.
    if (tbVolume->isVisibleTo(this) != sliderVisible) {
        tbVolume->setVisible(sliderVisible);
        LayoutLines();
    }
    ShowVolume();
    TimerStep();
    update();
}

// Chooses between two colour schemes by the skin's InactiveBrightness. A missing player counts as
// the empty state.
TColor TCartPlayerForm::ComputeColor() {
    const TCartwallOnAirMode mode = fCartwallControl->GetOnAirMode();
    const TPlayerState state = fPlayerControl ? fPlayerControl->GetState() : TPlayerState::psEmpty;
    const IPlaylistItemPtr item = fItem->GetPlaylistItem();
    const TColor own = item ? item->GetColor() : ColorNone;
    // With 0, an inactive cart shows its own colour if it has one; otherwise the skin's colour for
    // mode and state applies.
    if (fSkin.InactiveBrightness == 0) {
        if (own != ColorNone && IsInactiveState(state))
            return own;
        return fSkin.StateColor(mode, state);
    }
    // In the other scheme the mode's player colour is the base. Off air it is final, so neither
    // the item's colour nor the state matters there.
    TColor result = fSkin.ModeColor(mode, TCartwallOnAirModeColor::ccPlayer);
    if (mode == TCartwallOnAirMode::oamOffAir)
        return result;
    if (own != ColorNone)
        result = own;
    // The own colour has replaced the base by now. A stopped cart shows it with adjusted
    // lightness, a fading one shows it unchanged, and an error hides it behind the error colour.
    if (IsInactiveState(state))
        return AdjustColorLightness(result, fSkin.InactiveBrightness);
    if (state == TPlayerState::psError)
        return fSkin.Color(TCartwallColor::ccError);
    return result;
}

// Loading, error and fading show a word instead of a time. Other states need a cueable item and a
// current source, or the line stays empty.
QString TCartPlayerForm::ComputeTimeText() {
    const TPlayerState state = fPlayerControl ? fPlayerControl->GetState() : TPlayerState::psEmpty;
    switch (state) {
    case TPlayerState::psLoading:
        return QStringLiteral("LOADING");
    case TPlayerState::psError:
        return QStringLiteral("ERROR");
    case TPlayerState::psFading:
        return QStringLiteral("FADE");
    default:
        break;
    }
    const IPlaylistItemPtr item = fItem->GetPlaylistItem();
    if (!item || !item->IsCueable())
        return {};
    // Before the player has loaded the cart there is no position to count from.
    const ISourceControlPtr source = fPlayerControl ? fPlayerControl->GetCurrentSourceControl() : nullptr;
    if (!source)
        return {};
    // A source that is not cueable counts as standing at 0. With the playback end at 200 s and the
    // position at 50 s, 150 s remain; a position past the end shows zero rather than a negative
    // time.
    const TTimeValue position = source->IsCueable() ? source->GetPosition() : 0;
    QString result = FormatTimeValue(QStringLiteral("hh:n!n:ss"), true,
                                     std::max<TTimeValue>(0, item->GetEffectivePlaybackEnd() - position));
    // Since these words are prepended, the last test ends up in front: with all three true the
    // text begins "TRIGGER NEXT LOOP".
    if (source->GetOptions().Contains(TSourceControlOption::scoLoop))
        result.prepend(QStringLiteral("LOOP "));
    if (fCartwallPage->GetNextInSequence() == std::static_pointer_cast<ICartwallItem>(fItem))
        result.prepend(QStringLiteral("NEXT "));
    if (fItem->GetTriggers()->GetCount() > 0)
        result.prepend(QStringLiteral("TRIGGER "));
    return result;
}

void TCartPlayerForm::TimerStep() {
    fCaptions[2] = ComputeTimeText();
    // Repaints the area of the time line and the bar, not the whole tile. Without a bar
    // fProgressRect is null, and united then yields the time line alone.
    update(fTimeRect.united(fProgressRect));
}

void TCartPlayerForm::ShowVolume() {
    if (!fPlayerControl)
        return;
    const float volume = fPlayerControl->GetVolume();
    // setValue emits valueChanged at once when the position changes. Without this flag VolumeMoved
    // would convert the whole-number position back and overwrite the player's volume with the
    // rounded value.
    fShowingVolume = true;
    tbVolume->setValue(VolumeSliderPosition(volume));
    fShowingVolume = false;
    tbVolume->setToolTip(VolumeHint(volume));
}

void TCartPlayerForm::VolumeMoved(int iPosition) {
    const float volume = VolumeOfSliderPosition(iPosition);
    if (fPlayerControl)
        fPlayerControl->SetVolume(volume);
    ShowVolumeHint(*tbVolume, volume);
}

// Divides the tile into index, title and time lines above the bar, with the slider at the right.
// At 242 x 164 with slider and bar, the main area is 240 x 162, the slider takes columns 215 to
// 240, and the lines share a height of 148 and a width of 214.
void TCartPlayerForm::LayoutLines() {
    fMainRect = rect().adjusted(1, 1, -1, -1);
    QRect inner = fMainRect;
    if (tbVolume->isVisibleTo(this)) {
        tbVolume->setGeometry(fMainRect.right() - cSliderWidth + 1, fMainRect.top(), cSliderWidth,
                              fMainRect.height());
        inner.setRight(fMainRect.right() - cSliderWidth);
    }
    const auto lineHeight = [this](TCartwallFont iFont) {
        return QFontMetrics(FontOfSettings(fSkin.Fonts[std::size_t(iFont)])).height() + cLinePadding;
    };
    const int index = lineHeight(TCartwallFont::cfIndex);
    const int title = lineHeight(TCartwallFont::cfTitle);
    const int time = lineHeight(TCartwallFont::cfTime);
    const int barHeight = cProgressBarHeight + 2;
    // The text lines come first: the bar appears if at least 14 pixels of height remain beyond the
    // three lines.
    fProgressBarShown = fProgressBarOptions.Contains(TProgressBarOption::pboEnabled) &&
                        inner.height() - (index + title + time) >= barHeight;
    int available = inner.height();
    if (fProgressBarShown) {
        available -= barHeight;
        fProgressRect =
            QRect(inner.left() + 1, inner.bottom() - barHeight + 2, inner.width() - 2, cProgressBarHeight);
    } else {
        fProgressRect = QRect();
    }
    // Index and time get a quarter each, or more if their fonts need it, and the title gets the
    // rest. Of 148 pixels with small fonts, 37 go to the index, 37 to the time and 74 to the
    // title; with large fonts the title may shrink to 0.
    const int quarter = available / 4;
    const int indexHeight = std::max(index, quarter);
    const int timeHeight = std::max(time, quarter);
    fIndexRect = QRect(inner.left(), inner.top(), inner.width(), indexHeight);
    fTimeRect = QRect(inner.left(), inner.top() + available - timeHeight, inner.width(), timeHeight);
    fTitleRect = QRect(inner.left(), fIndexRect.bottom() + 1, inner.width(),
                       std::max(0, fTimeRect.top() - fIndexRect.bottom() - 1));
}

void TCartPlayerForm::resizeEvent(QResizeEvent* iEvent) {
    TBaseInstanceForm::resizeEvent(iEvent);
    LayoutLines();
}

void TCartPlayerForm::DrawLine(QPainter& iPainter, TCartwallFont iFont, const QRect& iRect,
                               const QString& iText, bool iWrap) {
    const TFontSettings& settings = fSkin.Fonts[std::size_t(iFont)];
    iPainter.setFont(FontOfSettings(settings));
    TColor color = settings.Color;
    const TPlayerState state = fPlayerControl ? fPlayerControl->GetState() : TPlayerState::psEmpty;
    // On air, the error, paused and stopped states replace the font's own colour; a loading cart
    // keeps it.
    if (fCartwallControl->GetOnAirMode() != TCartwallOnAirMode::oamOffAir &&
        (state == TPlayerState::psError || state == TPlayerState::psPaused ||
         state == TPlayerState::psStopped))
        color = fSkin.Color(TCartwallColor::ccPlayerDarkFont);
    iPainter.setPen(ColorOfTColor(color));
    if (!iWrap) {
        iPainter.drawText(iRect, Qt::AlignCenter | Qt::TextSingleLine, iText);
        return;
    }
    QString text = iText;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFontMetrics metrics(iPainter.font());
    const QRect needed = metrics.boundingRect(iRect, Qt::AlignHCenter | Qt::TextWordWrap, text);
    QRect target = iRect;
    // A text lower than its rectangle is centred by moving the top: 34 pixels in 74 start 20
    // lower. Otherwise it is cut to the combined width of the lines that fit, three widths for 74
    // pixels and a line height of 20. The minimum of 1 keeps one line's width in a very low
    // rectangle.
    if (needed.height() < iRect.height())
        target.setTop(iRect.top() + (iRect.height() - needed.height()) / 2);
    else
        text = metrics.elidedText(text, Qt::ElideRight,
                                  iRect.width() * std::max(1, iRect.height() / metrics.height()));
    iPainter.drawText(target, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void TCartPlayerForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(fMainRect, ColorOfTColor(fColor));
    // Without numbering the line is left blank, but LayoutLines still reserves its height.
    if (fCartwallControl->GetNumbering() != TCartwallNumbering::cnNone)
        DrawLine(painter, TCartwallFont::cfIndex, fIndexRect, fCaptions[0], false);
    DrawLine(painter, TCartwallFont::cfTitle, fTitleRect, fCaptions[1], true);
    DrawLine(painter, TCartwallFont::cfTime, fTimeRect, fCaptions[2], false);
    if (fProgressBarShown) {
        const ISourceControlPtr source = fPlayerControl ? fPlayerControl->GetCurrentSourceControl() : nullptr;
        DrawProgressBar(fItem->GetPlaylistItem(), fInstance, source ? source->GetSource() : nullptr, painter,
                        fProgressRect, fSkin.ProgressBarColors, fProgressBarOptions, false, true);
    }
}

void TCartPlayerForm::mousePressEvent(QMouseEvent* iEvent) {
    if (iEvent->button() != Qt::LeftButton) {
        TBaseInstanceForm::mousePressEvent(iEvent);
        return;
    }
    bool handled = false;
    // The intercept comes first and can claim the press, which then neither clicks nor prepares a
    // click.
    if (fOnMouseDownIntercept)
        fOnMouseDownIntercept(*this, *iEvent, handled);
    if (handled)
        return;
    const TCartwallOptions options = fCartwallControl->GetOptions();
    // With dragging allowed, the press is just remembered, and mouseReleaseEvent decides on the
    // click. Otherwise the player is clicked on the press itself.
    if (options.Contains(TCartwallOption::coDragItems))
        fLeftButtonDown = true;
    else if (!options.Contains(TCartwallOption::coIgnoreMouseClicks) && fPlayerControl)
        fPlayerControl->Click();
}

void TCartPlayerForm::mouseMoveEvent(QMouseEvent* iEvent) {
    bool handled = false;
    if (fOnMouseDragIntercept)
        fOnMouseDragIntercept(*this, *iEvent, handled);
    if (!handled)
        TBaseInstanceForm::mouseMoveEvent(iEvent);
}

void TCartPlayerForm::mouseReleaseEvent(QMouseEvent* iEvent) {
    bool handled = false;
    // The intercept that sees the moves also gets the release, so it can finish what it began; a
    // release it handles does not click.
    if (fOnMouseDragIntercept)
        fOnMouseDragIntercept(*this, *iEvent, handled);
    if (handled || iEvent->button() != Qt::LeftButton)
        return;
    // With dragging allowed a cart fires on the release of a press that did not move.
    const bool clicked = fLeftButtonDown && rect().contains(iEvent->position().toPoint());
    fLeftButtonDown = false;
    // The options are read afresh, as they may have changed since the press.
    const TCartwallOptions options = fCartwallControl->GetOptions();
    if (clicked && options.Contains(TCartwallOption::coDragItems) &&
        !options.Contains(TCartwallOption::coIgnoreMouseClicks) && fPlayerControl)
        fPlayerControl->Click();
}
