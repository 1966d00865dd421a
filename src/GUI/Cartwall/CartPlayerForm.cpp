/*
 * Keeps one cart's tile in step with its cart and player and turns mouse input into plays, drags
 * and menu commands. Change messages lead to UpdateDisplay, which refreshes the captions, colour
 * and volume slider, while a timer renews the time line and progress bar between messages.
 * LayoutLines computes the boxes that paintEvent draws into, so it runs before the first painting
 * and again whenever the tile's size or the slider's visibility changes. The icon is decoded on
 * demand into a cache, which a playlist item change or a new title box size invalidates. A press
 * either fires the cart at once or, with dragging allowed, waits for the release.
 */
#include "GUI/Cartwall/CartPlayerForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Cartwall/CartPlayerDragPanel.h"
#include "GUI/Cartwall/CartwallDisplayOptions.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/DrawingTools.h"
#include "GUI/Controls/ProgressBarPainter.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Controls/VolumeSlider.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/PNGStore.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QMenu>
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

// The states in which a cart's own colour is shown plain or dimmed. An empty player and one in
// error are not among them.
bool IsInactiveState(TPlayerState iState) {
    return iState == TPlayerState::psLoading || iState == TPlayerState::psPaused ||
           iState == TPlayerState::psStopped;
}

} // namespace

// The skin is held by reference and has to outlive the tile. Nothing is observed or laid out yet;
// that waits for FormCreate.
TCartPlayerForm::TCartPlayerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TCartwallSkin& iSkin,
                                 ICartPlayerControlPtr iPlayer, IAudioCartwallItemPtr iItem,
                                 ICartwallPageControlPtr iPage, ICartwallControlPtr iControl)
    : TBaseInstanceForm(iOwner, iInstance), fCartwallControl(std::move(iControl)),
      fCartwallPage(std::move(iPage)), fPlayerControl(std::move(iPlayer)), fItem(std::move(iItem)),
      fSkin(iSkin), fDragPanel(new TCartPlayerDragPanel(iInstance, this)), tbVolume(new QSlider(this)),
      timTimer(new QTimer(this)) {
    fDragPanel->SetItem(fItem ? fItem->GetPlaylistItem() : nullptr);
    setWindowFlags(Qt::Widget);
    // Qt does not clear the background of such a widget, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(cDesignWidth, cDesignHeight);
    tbVolume->setOrientation(Qt::Vertical);
    tbVolume->setRange(0, 100);
    // Inverted, the vertical slider has 0 at its top end and 100 at its bottom end. The volume
    // functions translate between these positions and volumes.
    tbVolume->setInvertedAppearance(true);
    tbVolume->setTickPosition(QSlider::TicksLeft);
    tbVolume->setTickInterval(12);
    tbVolume->hide();
    // valueChanged also fires when ShowVolume sets the slider, and such a change must not go back
    // to the player.
    connect(tbVolume, &QSlider::valueChanged, this, [this](int iPosition) {
        if (!fShowingVolume)
            VolumeMoved(iPosition);
    });
    // Twenty refreshes a second, once FormCreate has started the timer.
    timTimer->setInterval(50);
    connect(timTimer, &QTimer::timeout, this, &TCartPlayerForm::TimerStep);
}

// Observation ends while the members that name the observed objects are still alive.
TCartPlayerForm::~TCartPlayerForm() {
    Observe(false);
    FormDestroy();
}

// Needs a cart, a page and a cartwall control, as UpdateDisplay uses them unchecked; the player
// may be null.
void TCartPlayerForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    if (const IConfigurationPtr config = fInstance->GetConfig())
        fProgressBarOptions = ReadCartPlayerProgressBarOptions(*config);
    else
        fProgressBarOptions = {TProgressBarOption::pboEnabled};
    // The boxes must exist before UpdateDisplay, whose TimerStep repaints the time and progress
    // boxes. The timer starts last, when all it touches is set up.
    Observe(true);
    LayoutLines();
    UpdateDisplay();
    timTimer->start();
}

// Registers or removes the tile at everything its display depends on. The entry of a missing
// player or playlist item is null.
void TCartPlayerForm::Observe(bool iOn) {
    const IPlaylistItemPtr item = fItem ? fItem->GetPlaylistItem() : nullptr;
    SetObserving({fItem.get(), fPlayerControl.get(), fCartwallControl.get(), fCartwallPage.get(), item.get()},
                 GetMessageHandle(), iOn);
}

void TCartPlayerForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    // Only the playlist item holds the icon's name and data, so the other changes leave the
    // decoded icon in place.
    if (type == QLatin1String("PLAYLISTITEM_CHANGE"))
        fIconCacheValid = false;
    if (type == QLatin1String("CARTWALLPAGE_CHANGE") || type == QLatin1String("CARTWALLCONTROL_CHANGE") ||
        type == QLatin1String("CARTPLAYERCONTROL_CHANGE") || type == QLatin1String("PLAYLISTITEM_CHANGE") ||
        type == QLatin1String("CARTWALLITEM_CHANGE")) {
        UpdateDisplay();
        update();
    }
}

// Rebuilds everything the tile shows from the cart, the player and the cartwall options. It can be
// called at any time after FormCreate, since it keeps no state of its own between calls.
void TCartPlayerForm::UpdateDisplay() {
    const TCartwallOptions options = fCartwallControl->GetOptions();
    const IPlaylistItemPtr item = fItem->GetPlaylistItem();
    QString title = item ? item->GetTitle() : fItem->GetCaption();
    // The carriage return separates title and artist within one caption; DrawLine makes a line
    // break of it.
    if (options.Contains(TCartwallOption::coShowArtist) && item && !item->GetArtist().isEmpty())
        title += QLatin1Char('\r') + item->GetArtist();
    fCaptions[1] = title;
    // An index below 1 counts as no number and leaves the caption empty.
    const qint32 number = fItem->GetIndex();
    fCaptions[0] = number >= 1 ? QString::number(number) : QString();
    fColor = ComputeColor();
    const bool sliderVisible = options.Contains(TCartwallOption::coVolumeSlider);
    // isVisibleTo tells whether the slider would show along with the tile, so the comparison also
    // holds while the tile itself is hidden. A change alters the width left for the text, hence
    // the new layout.
    if (tbVolume->isVisibleTo(this) != sliderVisible) {
        tbVolume->setVisible(sliderVisible);
        LayoutLines();
    }
    ShowVolume();
    TimerStep();
    update();
}

// Chooses between two schemes by the skin's inactive brightness. At 0 the skin supplies a colour
// for each mode and state; otherwise one player colour per mode is dimmed for inactive players.
TColor TCartPlayerForm::ComputeColor() {
    const TCartwallOnAirMode mode = fCartwallControl->GetOnAirMode();
    const TPlayerState state = fPlayerControl ? fPlayerControl->GetState() : TPlayerState::psEmpty;
    const IPlaylistItemPtr item = fItem->GetPlaylistItem();
    const TColor own = item ? item->GetColor() : ColorNone;
    if (fSkin.InactiveBrightness == 0) {
        // In this scheme the cart's own colour shows just while the player is loading, paused or
        // stopped, so a playing cart keeps the skin's signal colour.
        if (own != ColorNone && IsInactiveState(state))
            return own;
        return fSkin.StateColor(mode, state);
    }
    TColor result = fSkin.ModeColor(mode, TCartwallOnAirModeColor::ccPlayer);
    // Off air the mode's colour wins over the cart's own colour and over the error colour.
    if (mode == TCartwallOnAirMode::oamOffAir)
        return result;
    if (own != ColorNone)
        result = own;
    // Own or mode colour alike are adjusted here, so a playing cart stands out by its unadjusted
    // colour.
    if (IsInactiveState(state))
        return AdjustColorLightness(result, fSkin.InactiveBrightness);
    if (state == TPlayerState::psError)
        return fSkin.Color(TCartwallColor::ccError);
    return result;
}

// A status word replaces the time while the player is loading, in error or fading. Otherwise the
// text is the remaining time with its prefixes, or empty when there is no cueable item or no
// source.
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
    // A source that is not cueable yet counts as standing at 0, so the full time up to the
    // playback end is shown.
    const TTimeValue position = source->IsCueable() ? source->GetPosition() : 0;
    // Clamped at zero: with an end of 10 and a position of 12 the text shows 0 and not a negative
    // time.
    QString result = FormatTimeValue(QStringLiteral("hh:n!n:ss"), true,
                                     std::max<TTimeValue>(0, item->GetEffectivePlaybackEnd() - position));
    // Each prefix goes in front of the earlier ones, so with all three the text reads TRIGGER NEXT
    // LOOP and then the time.
    if (source->GetOptions().Contains(TSourceControlOption::scoLoop))
        result.prepend(QStringLiteral("LOOP "));
    // The cast brings both pointers to the same type, so this compares the identity of the carts.
    if (fCartwallPage->GetNextInSequence() == std::static_pointer_cast<ICartwallItem>(fItem))
        result.prepend(QStringLiteral("NEXT "));
    if (fItem->GetTriggers()->GetCount() > 0)
        result.prepend(QStringLiteral("TRIGGER "));
    return result;
}

// Repaints just the two boxes that change with time. A hidden progress bar has a null rectangle,
// which adds nothing to the union. The bar's position itself is read while painting.
void TCartPlayerForm::TimerStep() {
    fCaptions[2] = ComputeTimeText();
    update(fTimeRect.united(fProgressRect));
}

// Brings the slider and its hint to the player's volume.
void TCartPlayerForm::ShowVolume() {
    if (!fPlayerControl)
        return;
    const float volume = fPlayerControl->GetVolume();
    // setValue emits valueChanged before it returns. Without the flag, VolumeMoved would write the
    // volume rounded to a slider step back to the player, and merely showing a volume could change
    // it.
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

// Splits the tile from top to bottom into number, title, time and progress bar. At the design size
// without a slider the inner box is 240 by 162. With lines of 26 each, the bar takes 14 and leaves
// 148, a quarter is 37, so number and time get 37 each and the title 74.
void TCartPlayerForm::LayoutLines() {
    // The pixel left free on each side shows paintEvent's black fill as a frame.
    fMainRect = rect().adjusted(1, 1, -1, -1);
    QRect inner = fMainRect;
    if (tbVolume->isVisibleTo(this)) {
        // QRect's right edge is the last pixel inside, hence the + 1. With a right edge of 240 the
        // slider covers 215 to 240 and the text boxes end at 214.
        tbVolume->setGeometry(fMainRect.right() - cSliderWidth + 1, fMainRect.top(), cSliderWidth,
                              fMainRect.height());
        inner.setRight(fMainRect.right() - cSliderWidth);
    }
    // The height one line of this font needs, padding included.
    const auto lineHeight = [this](TCartwallFont iFont) {
        return QFontMetrics(FontOfSettings(fSkin.Fonts[std::size_t(iFont)])).height() + cLinePadding;
    };
    const int index = lineHeight(TCartwallFont::cfIndex);
    const int title = lineHeight(TCartwallFont::cfTitle);
    const int time = lineHeight(TCartwallFont::cfTime);
    const int barHeight = cProgressBarHeight + 2;
    // The bar gives way when the three text lines would not fit above it. In the example 162 - 78
    // leaves 84, well over the 14 needed.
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
    // Number and time get at least a quarter each and more if their font needs it; the title takes
    // the rest, which may shrink to nothing.
    const int quarter = available / 4;
    const int indexHeight = std::max(index, quarter);
    const int timeHeight = std::max(time, quarter);
    fIndexRect = QRect(inner.left(), inner.top(), inner.width(), indexHeight);
    fTimeRect = QRect(inner.left(), inner.top() + available - timeHeight, inner.width(), timeHeight);
    const QRect titleRect(inner.left(), fIndexRect.bottom() + 1, inner.width(),
                          std::max(0, fTimeRect.top() - fIndexRect.bottom() - 1));
    // The size alone matters to the icon, so a box that merely moves keeps the cached picture.
    if (titleRect.size() != fTitleRect.size()) {
        // The icon fills the title box's height inside the skin's margin, so that it never
        // spills over the number or the time line.
        const int margin = fSkin.Dimensions[std::size_t(TCartwallDimension::cdIconMargin)];
        fIconSize = std::max(0, titleRect.height() - 2 * margin);
        fIconCacheValid = false;
    }
    fTitleRect = titleRect;
}

bool TCartPlayerForm::ShowsIcon() const {
    return fCartwallControl->GetOptions().Contains(TCartwallOption::coShowIcons) &&
           !fItem->GetOptions().Contains(TCartwallItemOption::cioNoIcon);
}

// The reference points to the cache or to a shared empty image. A later call may refill the cache,
// so callers should not hold on to it.
const QImage& TCartPlayerForm::GetIcon() {
    static const QImage cNone;
    if (!ShowsIcon())
        return cNone;
    UpdateIconCache();
    return fIconCache;
}

// Leaves a null image in the cache whenever a step fails, and paintEvent then draws the title
// instead.
void TCartPlayerForm::UpdateIconCache() {
    if (fIconCacheValid)
        return;
    // Set before the work starts, so that a failure is remembered too. Otherwise a missing file
    // would be opened again on every repaint, up to twenty times a second.
    fIconCacheValid = true;
    fIconCache = QImage();
    const IPlaylistItemPtr item = fItem->GetPlaylistItem();
    if (!item)
        return;
    QByteArray data;
    QString filename;
    {
        // The lock keeps name and data a matching pair. It is released before the slower file
        // access and decoding.
        TUpdateObject::TReadLocker lock(*item);
        filename = item->GetIconFilename();
        // The name is needed even with inline data, because its suffix selects the decoder.
        if (filename.isEmpty())
            return;
        if (const IInlineDataPtr inline_ = item->GetIconData(); inline_ && inline_->HasData())
            data = inline_->AsString();
    }
    // The file is read only when the item carries no picture data itself.
    if (data.isEmpty()) {
        QFile file(filename);
        if (!file.open(QIODevice::ReadOnly))
            return;
        data = file.readAll();
    }
    const QString extension = QFileInfo(filename).suffix();
    QImage image;
    if (extension == QLatin1String("png")) {
        image.loadFromData(data, "PNG");
        // This format keeps the transparency, so the tile's colour shows through the icon.
        image = image.convertToFormat(QImage::Format_ARGB32);
    } else {
        // Other pictures are flattened onto a blank image of their size.
        const QByteArray format = extension.toLower().toLatin1();
        // An unknown suffix ends here, before any decoding is tried.
        if (format.isEmpty() || !QImageReader::supportedImageFormats().contains(format))
            return;
        QImage picture;
        if (!picture.loadFromData(data, format.constData()))
            return;
        // Transparent parts of such a picture come out black, as the new image has no alpha
        // channel. The painter ends with this block, before the image is resampled.
        image = QImage(picture.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.drawImage(0, 0, picture);
    }
    if (image.isNull() || fIconSize <= 0)
        return;
    // The height is fixed and the width follows the proportions: 128 by 64 at an icon size of 32
    // becomes 64 by 32. The minimum of 1 keeps a very narrow picture from losing its width
    // altogether.
    if (image.height() != fIconSize) {
        try {
            ResamplePngImage(image, std::max(1, int(double(fIconSize) / image.height() * image.width())),
                             fIconSize);
        } catch (const Exception&) {
            return;
        }
    }
    fIconCache = image;
}

void TCartPlayerForm::resizeEvent(QResizeEvent* iEvent) {
    TBaseInstanceForm::resizeEvent(iEvent);
    LayoutLines();
}

// Draws one caption centred in its box, as a single line or wrapped.
void TCartPlayerForm::DrawLine(QPainter& iPainter, TCartwallFont iFont, const QRect& iRect,
                               const QString& iText, bool iWrap) {
    const TFontSettings& settings = fSkin.Fonts[std::size_t(iFont)];
    iPainter.setFont(FontOfSettings(settings));
    TColor color = settings.Color;
    const TPlayerState state = fPlayerControl ? fPlayerControl->GetState() : TPlayerState::psEmpty;
    // On air or in PFL, the skin's dark font replaces the line's own colour for a player in error,
    // paused or stopped. A loading player keeps the line's colour.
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
    // Text lower than the box is centred by moving the top: 40 in 74 moves it down by 17. Taller
    // text is cut to the width of the whole lines that fit, so 240 wide and 74 high with lines of
    // 20 gives three lines, or 720 pixels.
    if (needed.height() < iRect.height())
        target.setTop(iRect.top() + (iRect.height() - needed.height()) / 2);
    else
        text = metrics.elidedText(text, Qt::ElideRight,
                                  iRect.width() * std::max(1, iRect.height() / metrics.height()));
    iPainter.drawText(target, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

// The black fill comes first because it also covers the frame, which the state colour leaves free.
void TCartPlayerForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(fMainRect, ColorOfTColor(fColor));
    if (fCartwallControl->GetNumbering() != TCartwallNumbering::cnNone)
        DrawLine(painter, TCartwallFont::cfIndex, fIndexRect, fCaptions[0], false);
    // May decode the picture on the first painting after a change; later paintings take it from
    // the cache.
    const QImage& icon = GetIcon();
    if (!icon.isNull())
        painter.drawImage(fTitleRect.left() + (fTitleRect.width() - icon.width()) / 2,
                          fTitleRect.top() + (fTitleRect.height() - icon.height()) / 2, icon);
    else
        DrawLine(painter, TCartwallFont::cfTitle, fTitleRect, fCaptions[1], true);
    DrawLine(painter, TCartwallFont::cfTime, fTimeRect, fCaptions[2], false);
    // The bar is drawn without a source as well, for a cart whose player has loaded nothing yet.
    if (fProgressBarShown) {
        const ISourceControlPtr source = fPlayerControl ? fPlayerControl->GetCurrentSourceControl() : nullptr;
        DrawProgressBar(fItem->GetPlaylistItem(), fInstance, source ? source->GetSource() : nullptr, painter,
                        fProgressRect, fSkin.ProgressBarColors, fProgressBarOptions, false, true);
    }
}

// With dragging allowed a left press is just remembered, since it may turn into a drag; without it
// the cart fires on the press, with no wait for the release.
void TCartPlayerForm::mousePressEvent(QMouseEvent* iEvent) {
    if (iEvent->button() != Qt::LeftButton) {
        TBaseInstanceForm::mousePressEvent(iEvent);
        return;
    }
    bool handled = false;
    if (fOnMouseDownIntercept)
        fOnMouseDownIntercept(*this, *iEvent, handled);
    if (handled)
        return;
    const TCartwallOptions options = fCartwallControl->GetOptions();
    fPressPos = iEvent->position().toPoint();
    if (options.Contains(TCartwallOption::coDragItems))
        fLeftButtonDown = true;
    else if (!options.Contains(TCartwallOption::coIgnoreMouseClicks) && fPlayerControl)
        fPlayerControl->Click();
}

void TCartPlayerForm::mouseMoveEvent(QMouseEvent* iEvent) {
    bool handled = false;
    if (fOnMouseDragIntercept)
        fOnMouseDragIntercept(*this, *iEvent, handled);
    if (handled)
        return;
    // Below the platform's drag distance the press still counts as a click, so a slightly unsteady
    // hand fires the cart.
    if (fLeftButtonDown &&
        (iEvent->position().toPoint() - fPressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag runs, so that neither further moves nor the release act on this
        // press again.
        fLeftButtonDown = false;
        // Asked again, as the option can have changed since the press.
        if (fCartwallControl->GetOptions().Contains(TCartwallOption::coDragItems))
            fDragPanel->StartDrag();
        return;
    }
    TBaseInstanceForm::mouseMoveEvent(iEvent);
}

// Builds the menu once; PreparePopupMenu sets its ticks and enabling before each use.
void TCartPlayerForm::CreatePopupMenu() {
    mnuPopup = new QMenu(this);
    mnuOptions = mnuPopup->addMenu(Translate("Options"));
    // An action's position in this submenu is the option's ordinal. The handler below and
    // PreparePopupMenu both rely on it, so nothing else may be put among these actions.
    for (int i = 0; i < EnumCount<TCartwallItemOption>(); ++i) {
        QAction* action =
            mnuOptions->addAction(Translate(TEnum<TCartwallItemOption>::ToCaption(TCartwallItemOption(i))));
        action->setCheckable(true);
        // The tick has already changed when triggered arrives, so the full set is rebuilt from the
        // ticks. setChecked does not emit triggered, so preparing the menu writes no options.
        connect(action, &QAction::triggered, this, [this] {
            TCartwallItemOptions options;
            const QList<QAction*> actions = mnuOptions->actions();
            for (int j = 0; j < actions.size(); ++j)
                if (actions[j]->isChecked())
                    options.Include(TCartwallItemOption(j));
            fItem->SetOptions(options);
        });
    }
    mnuPopup->addAction(Translate("Cart Settings..."), this, [this] {
        TCartwallItemConfigContext context{fCartwallControl, fCartwallPage, fItem};
        ShowObjectConfigForm(fInstance, fItem, &context);
    });
    mnuPopup->addSeparator();
    // Copies the same one-item playlist that a drag of the tile delivers.
    mnuPopup->addAction(Translate("Copy"), this, [this] {
        CopyPlaylistToClipboard(
            fDragPanel->GetDragData(ClipboardRegisterFormat(cPlaylistClipboardFormatName)));
    });
    mnuPopup->addSeparator();
    miClose = mnuPopup->addAction(Translate("Close"), this, [this] {
        // The page has the last word here, whatever state the entry had when the menu opened.
        if (fCartwallPage->CanCloseItem(fItem))
            fCartwallPage->GetItems()->Remove(fItem);
    });
}

QMenu* TCartPlayerForm::PreparePopupMenu() {
    if (!mnuPopup)
        CreatePopupMenu();
    const TCartwallItemOptions options = fItem->GetOptions();
    const QList<QAction*> actions = mnuOptions->actions();
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(options.Contains(TCartwallItemOption(i)));
    const TPlayerState state = fPlayerControl ? fPlayerControl->GetState() : TPlayerState::psEmpty;
    // A cart that is playing or fading cannot be closed from the menu.
    miClose->setEnabled(state != TPlayerState::psPlaying && state != TPlayerState::psFading);
    return mnuPopup;
}

void TCartPlayerForm::contextMenuEvent(QContextMenuEvent* iEvent) {
    PreparePopupMenu()->popup(iEvent->globalPos());
}

// Fires the cart when dragging is allowed; without dragging the press has done so already, and
// this does nothing more.
void TCartPlayerForm::mouseReleaseEvent(QMouseEvent* iEvent) {
    bool handled = false;
    if (fOnMouseDragIntercept)
        fOnMouseDragIntercept(*this, *iEvent, handled);
    if (handled || iEvent->button() != Qt::LeftButton)
        return;
    // With dragging allowed a cart fires on the release of a press that did not move.
    const bool clicked = fLeftButtonDown && rect().contains(iEvent->position().toPoint());
    // Cleared wherever the button comes up, so a release outside the tile ends the press without a
    // click.
    fLeftButtonDown = false;
    const TCartwallOptions options = fCartwallControl->GetOptions();
    if (clicked && options.Contains(TCartwallOption::coDragItems) &&
        !options.Contains(TCartwallOption::coIgnoreMouseClicks) && fPlayerControl)
        fPlayerControl->Click();
}
