/*
 * Paints a scrollable list of cue marker rows and places real button widgets over them. Buttons,
 * wheel and double click lead to ExecuteButton, which works on the focused row, so the button and
 * double click handlers call FocusRow first. Marker changes go straight into fItem, and messages
 * from the observed item repaint the list. The view plays nothing itself: it asks for the current
 * position and starts playback through callbacks that its owner sets, and it does without those
 * that are not set.
 */
#include "GUI/Editors/CueMarkerTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/PngImageList.h"

#include <QApplication>
#include <QDrag>
#include <QInputDialog>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using B = TCueButtonType;
using P = TCuePositionType;

const QString cPositionFormat = QStringLiteral("hh:n!n:ss.zzz");
constexpr int cButtonTop = 2;
constexpr int cButtonHeight = 30;
// The time is drawn between two buttons: Minus ends at 150 + 30 = 180, the text spans 184 to 310
// and Plus starts at 322. Moving either button means adjusting these numbers and those in
// paintEvent.
constexpr int cPositionRight = 310;
const QColor cGridColor(160, 160, 164);

// Left edge and width of a button; a negative left counts from the list's right edge.
struct TButtonPlace {
    int Left;
    int Width;
    const char* Text;
};
// Indexed by the value of TCueButtonType, so the entries must keep the order of that enumeration.
// A null text makes a button with a glyph only. In a list 800 wide, SET runs from 800 - 244 = 556
// to 646, the next button from 648 to 678 and TEST from 680 to 770.
constexpr std::array<TButtonPlace, EnumCount<TCueButtonType>()> cButtonPlaces{{
    {150, 30, nullptr},
    {322, 30, nullptr},
    {374, 100, "AUTO"},
    {-244, 90, "SET"},
    {-152, 30, nullptr},
    {-120, 90, "TEST"},
}};

QFont TahomaFont(int iPointSize) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(iPointSize);
    return font;
}

// Relies on the enumeration's values running from 0 without gaps, as does the indexing of
// fButtons.
template <class T>
std::vector<T> AllOf() {
    std::vector<T> values;
    values.reserve(std::size_t(EnumCount<T>()));
    for (int i = 0; i < EnumCount<T>(); ++i)
        values.push_back(T(i));
    return values;
}

// Red goes into the lowest byte: Rgb(166, 202, 240) gives 0xF0CAA6.
constexpr TColor Rgb(int iRed, int iGreen, int iBlue) {
    return TColor(iRed) | (TColor(iGreen) << 8) | (TColor(iBlue) << 16);
}

// The row caption's font, smaller where the platform's font would run into the Minus button.
QFont CaptionFont(const QString& iText, int iWidth) {
    QFont font = TahomaFont(16);
    // Shrinks one point at a time from 16 and stops at 8 even if the text is still too wide.
    while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(iText) > iWidth)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

// Rows of the other types own an AUTO button as well, but LayoutRows keeps it hidden.
bool HasAutoButton(TCuePositionType iType) {
    return iType == P::ptCueIn || iType == P::ptFadeOut || iType == P::ptCueOut;
}

} // namespace

TCueMarkerTreeView::TCueMarkerTreeView(QWidget* iOwner, IInstanceDataPtr iInstance, TCuePositionTypes iFilter)
    : QAbstractScrollArea(iOwner), fInstance(std::move(iInstance)),
      fMessageQueue(std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TCueMarkerTreeView"))),
      fFilter(iFilter) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    // Looked up once, so an engine class registered after construction does not enable the AUTO
    // buttons of this view.
    fHasAutoCueEngine = !fInstance->GetFactory().GetClasses<IAutoCueEngine>().empty();
    // A repaint is enough for any message, since paintEvent reads the positions from the item each
    // time and nothing is cached.
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr&) { viewport()->update(); });
    // The images are in the order of TCueButtonType, whose value serves as the glyph index below.
    fButtonImages = CreatePngImageList(this, 22,
                                       {QStringLiteral("nuvola__22x22__actions__1leftarrow"),
                                        QStringLiteral("nuvola__22x22__actions__1rightarrow"),
                                        QStringLiteral("nuvola__22x22__actions__wizard"),
                                        QStringLiteral("nuvola__22x22__actions__dock"),
                                        QStringLiteral("nuvola__22x22__actions__cancel"),
                                        QStringLiteral("nuvola__22x22__actions__kmixdocked")});
    // Rows follow the order of the enumeration. Buttons are made for filtered-out types too, so
    // fButtons has no null entries and the loops over it need no checks.
    for (P type : AllOf<P>()) {
        if (fFilter.Contains(type))
            fRows.push_back(type);
        for (B kind : AllOf<B>()) {
            auto* button = new TCueButton(viewport(), type, kind);
            const TButtonPlace& place = cButtonPlaces[std::size_t(kind)];
            button->setObjectName(
                QStringLiteral("btn%1%2").arg(TEnum<P>::ToKey(type), TEnum<B>::ToKey(kind)));
            // A click on a button leaves the keyboard focus where it was, which matters because
            // wheelEvent behaves differently with and without it.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(place.Width, cButtonHeight);
            button->SetImages(fButtonImages);
            button->SetGlyphIndex(int(kind));
            button->SetLayout(TButtonLayout::blGlyphLeft);
            if (place.Text)
                button->setText(Translate(place.Text));
            button->SetShowCaption(place.Text != nullptr);
            button->setToolTip(TEnum<P>::ToCaption(type));
            // The colours are set before each paint, so hovering, disabling and palette changes
            // show without any further bookkeeping.
            button->SetOnBeforePaint([](TSkinnedButton& iButton) {
                const TColor face = TColorOfColor(QApplication::palette().color(QPalette::Button));
                iButton.SetColors(iButton.IsMouseOver() ? Rgb(166, 202, 240) : face, Rgb(128, 128, 128), face,
                                  false);
                iButton.SetCaptionFont(TahomaFont(14),
                                       iButton.isEnabled() ? Rgb(0, 0, 0) : Rgb(192, 192, 192));
            });
            connect(button, &QAbstractButton::pressed, this, [this, button] { ButtonPressed(*button); });
            connect(button, &QAbstractButton::clicked, this, [this, button] { ButtonClicked(*button); });
            fButtons[std::size_t(type)][std::size_t(kind)] = button;
        }
    }
    UpdateButtons();
    LayoutRows();
}

TCueMarkerTreeView::~TCueMarkerTreeView() {
    // Ends the observation that SetItem began, while the queue still exists.
    if (fItem)
        fMessageQueue->EndObserve(fItem);
}

void TCueMarkerTreeView::SetItem(const IPlaylistItemPtr& iItem) {
    // Setting the same item again must not begin a second observation. A null item is valid: it
    // ends the old observation and disables all buttons.
    if (iItem == fItem)
        return;
    if (fItem)
        fMessageQueue->EndObserve(fItem);
    fItem = iItem;
    if (fItem)
        fMessageQueue->BeginObserve(fItem);
    UpdateButtons();
    viewport()->update();
}

TCueButton* TCueMarkerTreeView::GetButton(TCuePositionType iPositionType, TCueButtonType iButtonType) const {
    return fButtons[std::size_t(iPositionType)][std::size_t(iButtonType)];
}

void TCueMarkerTreeView::UpdateButtons() {
    // AUTO needs an item, a registered engine and an item that has the capability; the other
    // buttons need just an item.
    const bool autoCue =
        fItem && fHasAutoCueEngine && fItem->GetCapabilities().Contains(TPlaylistItemCapability::picAutoCue);
    for (const auto& row : fButtons)
        for (TCueButton* button : row)
            button->setEnabled(button->GetButtonType() == B::btAuto ? autoCue : bool(fItem));
}

// The row's place in viewport coordinates, with a negative top when it is scrolled out above. A
// type outside the filter gives a null rectangle, which LayoutRows takes as the sign to hide its
// buttons.
QRect TCueMarkerTreeView::RowRect(TCuePositionType iPositionType) const {
    const auto found = std::find(fRows.begin(), fRows.end(), iPositionType);
    if (found == fRows.end())
        return {};
    const int top = int(found - fRows.begin()) * cRowHeight - verticalScrollBar()->value();
    return {0, top, viewport()->width(), cRowHeight};
}

void TCueMarkerTreeView::LayoutRows() {
    // The range comes first because shrinking it can change the scroll value that RowRect reads.
    // Such a change calls scrollContentsBy and so enters this method again, where the range is
    // already right and the recursion ends.
    UpdateScrollRange();
    const int width = viewport()->width();
    for (P type : AllOf<P>()) {
        const QRect row = RowRect(type);
        for (TCueButton* button : fButtons[std::size_t(type)]) {
            const TButtonPlace& place = cButtonPlaces[std::size_t(button->GetButtonType())];
            const bool shown = !row.isNull() && (button->GetButtonType() != B::btAuto || HasAutoButton(type));
            button->setVisible(shown);
            if (shown)
                button->move(place.Left >= 0 ? place.Left : width + place.Left, row.top() + cButtonTop);
        }
    }
}

void TCueMarkerTreeView::UpdateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(cRowHeight);
    // Counted in pixels; the range is empty when all rows fit into the viewport.
    bar->setRange(0, std::max(0, int(fRows.size()) * cRowHeight - viewport()->height()));
}

void TCueMarkerTreeView::resizeEvent(QResizeEvent* iEvent) {
    QAbstractScrollArea::resizeEvent(iEvent);
    LayoutRows();
}

// The distances are not needed, because every place is computed from the scroll bar's value. The
// buttons are widgets and have to be moved along with the painted rows.
void TCueMarkerTreeView::scrollContentsBy(int, int) {
    LayoutRows();
    viewport()->update();
}

QString TCueMarkerTreeView::PositionText(TCuePositionType iPositionType) const {
    if (!fItem)
        return {};
    const TTimeValue position = fItem->GetCuePosition(iPositionType);
    // Zero stands for a marker that is not set and is shown blank, which is why btClear writes 0.
    return position > 0 ? FormatTimeValue(cPositionFormat, true, position) : QString();
}

void TCueMarkerTreeView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colors = palette();
    for (P type : fRows) {
        const QRect row = RowRect(type);
        // While no row has been focused, fFocused is empty and equals no type, so nothing is
        // highlighted.
        const bool selected = fFocused == type;
        if (selected)
            painter.fillRect(
                row, colors.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
        painter.setPen(cGridColor);
        painter.drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        const QRect square(row.left() + 2, row.top() + 2, 30, 30);
        painter.fillRect(square, ColorOfTColor(CuePositionCategoryColor(CuePositionCategory(type))));
        painter.setPen(Qt::black);
        // A one pixel outline is drawn a pixel beyond the rectangle at the right and bottom, so it
        // is shrunk to stay on the square.
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        painter.setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        // Runs from 40 to 146 and so ends 4 pixels before the Minus button at 150; CaptionFont
        // fits the text into these 106 pixels.
        const QRect caption(row.left() + 40, row.top() + 4, 150 - 40 - 4, row.height() - 8);
        const QString text = TEnum<P>::ToCaption(type);
        painter.setFont(CaptionFont(text, caption.width()));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, text);
        const QString position = PositionText(type);
        if (!position.isEmpty()) {
            const QRect text(row.left() + 184, row.top() + 4, cPositionRight - 184, row.height() - 8);
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, position);
        }
    }
}

std::optional<TCuePositionType> TCueMarkerTreeView::RowAt(int iY) const {
    const int index = (iY + verticalScrollBar()->value()) / cRowHeight;
    // The test for a negative iY is needed because integer division rounds towards zero, so a
    // point just above the first row would otherwise give index 0.
    if (iY < 0 || index >= int(fRows.size()))
        return std::nullopt;
    return fRows[std::size_t(index)];
}

void TCueMarkerTreeView::FocusRow(TCuePositionType iType) {
    fFocused = iType;
    const QRect row = RowRect(iType);
    QScrollBar* bar = verticalScrollBar();
    // Scrolls just far enough to show the whole row. The bottom of a QRect is its last pixel,
    // hence the + 1: a row ending at 119 in a viewport 100 high scrolls by 119 + 1 - 100 = 20.
    if (row.top() < 0)
        bar->setValue(bar->value() + row.top());
    else if (row.bottom() >= viewport()->height())
        bar->setValue(bar->value() + row.bottom() + 1 - viewport()->height());
    viewport()->update();
}

void TCueMarkerTreeView::SelectPositionType(TCuePositionType iPositionType) {
    // FocusRow does not check the filter itself, so this keeps callers from focusing a type that
    // has no row.
    if (fFilter.Contains(iPositionType))
        FocusRow(iPositionType);
}

// Leaves oType untouched when it returns false.
bool TCueMarkerTreeView::GetSelectedPositionType(TCuePositionType& oType) {
    if (!fFocused)
        return false;
    oType = *fFocused;
    return true;
}

void TCueMarkerTreeView::ButtonPressed(TCueButton& iButton) {
    // Kept for the click that follows, so Ctrl held while pressing still counts if it is let go
    // before the mouse button.
    fMouseShiftState = QApplication::keyboardModifiers();
    // The position is taken at the moment of pressing, not when the button is let go.
    fSetTakenOnPress =
        iButton.GetButtonType() == B::btSet && QApplication::mouseButtons().testFlag(Qt::LeftButton);
    if (fSetTakenOnPress) {
        FocusRow(iButton.GetPositionType());
        ExecuteButton(B::btSet, fMouseShiftState);
    }
}

void TCueMarkerTreeView::ButtonClicked(TCueButton& iButton) {
    // The press has already taken the position, and a second take here would move the marker to
    // the later time of release. A click made without the left mouse button arrives with the flag
    // off and sets the position now. Each press assigns the flag anew, so one left over from a
    // press released outside the button does no harm.
    if (iButton.GetButtonType() == B::btSet && std::exchange(fSetTakenOnPress, false))
        return;
    FocusRow(iButton.GetPositionType());
    ExecuteButton(iButton.GetButtonType(), fMouseShiftState);
}

void TCueMarkerTreeView::ExecuteButton(TCueButtonType iButton, Qt::KeyboardModifiers iModifiers) {
    // Works on the focused row, whichever button or event led here; without a focused row or an
    // item nothing happens.
    if (!fFocused || !fItem)
        return;
    const P type = *fFocused;
    switch (iButton) {
    case B::btMinus:
        StepPosition(type, -1, iModifiers);
        break;
    case B::btPlus:
        StepPosition(type, 1, iModifiers);
        break;
    case B::btAuto:
        fItem->AutoSearchPosition(type);
        break;
    case B::btSet:
        // No position (nothing played yet) sets nothing.
        if (const double position = OnGetPosition ? OnGetPosition() : -1; position >= 0)
            fItem->SetCuePosition(type, position);
        break;
    case B::btClear:
        fItem->SetCuePosition(type, 0);
        break;
    case B::btTest:
        TestPosition(type);
        break;
    }
    viewport()->update();
}

void TCueMarkerTreeView::StepPosition(TCuePositionType iType, double iDirection,
                                      Qt::KeyboardModifiers iModifiers) {
    // Ctrl wins when Shift is held as well.
    const double step = iModifiers.testFlag(Qt::ControlModifier) ? 1.0
                        : iModifiers.testFlag(Qt::ShiftModifier) ? 0.1
                                                                 : 0.01;
    // Stepping stays between 0 and the duration: 0.05 with Shift and Minus would be -0.05 and
    // becomes 0, which then shows as not set. OnCueModeOn receives the limited value, the same one
    // that was passed to the item.
    const double value =
        std::clamp(fItem->GetCuePosition(iType) + iDirection * step, 0.0, double(fItem->GetDuration()));
    fItem->SetCuePosition(iType, value);
    if (OnCueModeOn)
        OnCueModeOn(value);
}

void TCueMarkerTreeView::TestPosition(TCuePositionType iType) {
    if (!OnPlayFromPosition)
        return;
    switch (iType) {
    case P::ptCueOut:
        // Starts 2 before the marker so that the approach to it is heard: 100 plays from 98, and
        // 1.5 from 0.
        OnPlayFromPosition(std::max(0.0, double(fItem->GetCuePosition(P::ptCueOut)) - 2));
        break;
    case P::ptLoopIn:
    case P::ptLoopOut:
        if (OnSetLoopMode)
            OnSetLoopMode();
        // Both loop markers test the jump back, starting 1 before the loop's end but not before
        // its start: a loop from 10 to 30 plays from 29, one from 10 to 10.5 plays from 10.
        OnPlayFromPosition(std::max(double(fItem->GetCuePosition(P::ptLoopIn)),
                                    double(fItem->GetCuePosition(P::ptLoopOut)) - 1));
        break;
    default:
        OnPlayFromPosition(fItem->GetCuePosition(iType));
        break;
    }
}

void TCueMarkerTreeView::EditPosition(TCuePositionType iType) {
    const QString caption = TEnum<P>::ToCaption(iType);
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, caption, Translate("Enter new value for %1:").arg(caption),
                              QLineEdit::Normal, PositionText(iType), &ok);
    // The input dialog runs its own event loop, during which the item may be taken away, so it is
    // checked only now.
    if (ok && fItem)
        fItem->SetCuePosition(iType, StrToDuration(text.trimmed()));
    viewport()->update();
}

void TCueMarkerTreeView::mousePressEvent(QMouseEvent* iEvent) {
    const std::optional<P> row = RowAt(iEvent->position().toPoint().y());
    if (row)
        FocusRow(*row);
    // A press only prepares the drag. As it has focused the row, GetSelectedPositionType gives the
    // dragged marker's type to whoever asks during the drag.
    fDragPossible = row && fItem && iEvent->button() == Qt::LeftButton;
    fDragStart = iEvent->position().toPoint();
    QAbstractScrollArea::mousePressEvent(iEvent);
}

void TCueMarkerTreeView::mouseMoveEvent(QMouseEvent* iEvent) {
    // Movement below the platform's drag distance is still part of a click.
    if (!fDragPossible || !(iEvent->buttons() & Qt::LeftButton) ||
        (iEvent->position().toPoint() - fDragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec, which blocks until the drop, so that one press starts one drag at most.
    fDragPossible = false;
    // The waveform asks the source itself for the type; the data only names the kind of drag.
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("application/x-ondalis-cuemarker"), QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void TCueMarkerTreeView::mouseDoubleClickEvent(QMouseEvent* iEvent) {
    const std::optional<P> row = RowAt(iEvent->position().toPoint().y());
    if (!row || !fItem)
        return;
    FocusRow(*row);
    if (iEvent->modifiers().testFlag(Qt::ShiftModifier))
        EditPosition(*row);
    else
        ExecuteButton(B::btTest, iEvent->modifiers());
}

void TCueMarkerTreeView::wheelEvent(QWheelEvent* iEvent) {
    if (hasFocus()) {
        QAbstractScrollArea::wheelEvent(iEvent);
        return;
    }
    // Without the focus the wheel moves the focused marker.
    iEvent->accept();
    // One event makes one step whatever the size of its delta, with Ctrl and Shift choosing the
    // step as for the buttons. A purely horizontal movement has a delta of 0 and changes nothing.
    const int delta = iEvent->angleDelta().y();
    if (delta != 0)
        ExecuteButton(delta > 0 ? B::btPlus : B::btMinus, iEvent->modifiers());
}

void TCueMarkerTreeView::keyPressEvent(QKeyEvent* iEvent) {
    if ((iEvent->key() != Qt::Key_Up && iEvent->key() != Qt::Key_Down) || fRows.empty()) {
        QAbstractScrollArea::keyPressEvent(iEvent);
        return;
    }
    // Without a focused row the index starts at -1, so Down gives 0 and Up gives -2, which is
    // limited to 0; both focus the first row. At either end the focus stays put. An empty list has
    // returned above, since clamp requires an upper limit not below the lower one.
    auto index = fFocused ? std::find(fRows.begin(), fRows.end(), *fFocused) - fRows.begin() : -1;
    index = std::clamp<decltype(index)>(index + (iEvent->key() == Qt::Key_Up ? -1 : 1), 0,
                                        decltype(index)(fRows.size()) - 1);
    FocusRow(fRows[std::size_t(index)]);
}
