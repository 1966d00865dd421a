/*
 * Plays one item at a time on the pre-listen output and shows its progress. Drops end in StartPFL,
 * which puts a running source control into fPFLSourceControl; the buttons and the bar then act on
 * that control, and an empty pointer means that no item is loaded. A timer copies position and
 * times from the control to the display, while UpdateControls derives the button states from it
 * after each action. As the bar is both display and input, fDontSeek marks the changes made by the
 * code itself, which must not seek.
 */
#include "GUI/ToolWindows/PreListen/PFLToolWindowForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/PlaylistView/PlaylistDropTarget.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistRoutines.h"
#include "Playout/SourceControls/ExtPFLSourceControl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

const QString TPFLToolWindowForm::cDeviceSlot = QStringLiteral("PFLScreenObject");

namespace {

const QString cTimeFormat = QStringLiteral("hh:nn:ss");

QToolButton* AddButton(QWidget* iParent, QHBoxLayout& ioLayout, const char* iName, const QString& iImage,
                       const QString& iHint) {
    auto* button = new QToolButton(iParent);
    button->setObjectName(QString::fromLatin1(iName));
    button->setIcon(StoreIcon(iImage, 16));
    button->setToolTip(iHint);
    button->setAutoRaise(true);
    ioLayout.addWidget(button);
    return button;
}

} // namespace

TPFLToolWindowForm::TPFLToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), fTimer(new QTimer(this)) {
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    tbPosition = new QSlider(Qt::Horizontal, MainPanel());
    tbPosition->setObjectName(QStringLiteral("tbPosition"));
    // The range goes one step past cBarEnd, while the display sets at most 1000 for a position
    // within the item. A move to the far end is thus still a change of value, and BarMoved hears
    // of it.
    tbPosition->setRange(0, cBarMax);
    layout->addWidget(tbPosition);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    btnPlay = AddButton(MainPanel(), *row, "btnPlay", QStringLiteral("nuvola__16x16__actions__player_play"),
                        Translate("Start playback"));
    btnPause = AddButton(MainPanel(), *row, "btnPause",
                         QStringLiteral("nuvola__16x16__actions__player_pause"), Translate("Pause playback"));
    btnEnd = AddButton(MainPanel(), *row, "btnEnd", QStringLiteral("nuvola__16x16__actions__player_end"),
                       Translate("Jump to the end of the item"));
    pnlTime = new QLabel(MainPanel());
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    pnlTime->setAlignment(Qt::AlignCenter);
    pnlTime->setFrameShape(QFrame::StyledPanel);
    row->addWidget(pnlTime, 1);
    btnEject = AddButton(MainPanel(), *row, "btnEject",
                         QStringLiteral("nuvola__16x16__actions__player_eject"), Translate("Close item"));
    layout->addLayout(row);
    // A checkable button flips by itself when clicked. The click handlers end in UpdateControls,
    // which sets it back to what the source control really does.
    for (QToolButton* button : {btnPlay, btnPause})
        button->setCheckable(true);
    QObject::connect(btnPlay, &QToolButton::clicked, this, [this] { PlayClicked(); });
    QObject::connect(btnPause, &QToolButton::clicked, this, [this] { PauseClicked(); });
    QObject::connect(btnEnd, &QToolButton::clicked, this, [this] { EndClicked(); });
    QObject::connect(btnEject, &QToolButton::clicked, this, [this] { EjectClicked(); });
    // valueChanged reports changes made by code as well as by the user; BarMoved tells them apart
    // by fDontSeek.
    QObject::connect(tbPosition, &QSlider::valueChanged, this,
                     [this](int iPosition) { BarMoved(iPosition); });
    QObject::connect(fTimer, &QTimer::timeout, this, [this] { UpdateTick(); });
    fTimer->start(100);
    UpdateControls();
}

TPFLToolWindowForm::~TPFLToolWindowForm() {
    // The timer stops first, so that no tick can reach the members released after it. The drop
    // target goes next, as its callbacks hold this form.
    fTimer->stop();
    fDropTarget.reset();
    fPFLSourceControl.reset();
}

void TPFLToolWindowForm::showEvent(QShowEvent* iEvent) {
    TBaseToolWindowForm::showEvent(iEvent);
    // Show events come again each time the window is hidden and shown, but the drop target is made
    // just once.
    if (!fFirstShow)
        return;
    fFirstShow = false;
    fDropTarget = std::make_unique<TPlaylistDropTarget>(fInstance, this);
    // The order of the cases matters: a drag that began in this window is refused before its
    // source is looked at as a list. Lists of the program are judged by their own dragged items,
    // not by iItems.
    fDropTarget->OnCanDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems,
                                    bool& ioAccept) {
        if (iSender.GetDragSource() == this)
            ioAccept = false;
        else if (IPersistentListDragSource* list =
                     ListDragSourceOf(iSender.GetDragSource(), InterfaceID<IPlaylist>()))
            ioAccept = CanDropListItems(
                std::dynamic_pointer_cast<IPlaylist>(list->GetDragData(InterfaceID<IPlaylist>())));
        else
            // Another program's items play as they are, one at a time.
            ioAccept = iItems && iItems->GetCount() == 1;
    };
    // Shift is read at the moment of the drop, so it may be pressed or released while dragging.
    fDropTarget->OnDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems) {
        if (IPersistentListDragSource* list =
                ListDragSourceOf(iSender.GetDragSource(), InterfaceID<IPlaylist>()))
            DropListItems(std::dynamic_pointer_cast<IPlaylist>(list->GetDragData(InterfaceID<IPlaylist>())),
                          (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
        else if (iItems && iItems->GetCount() == 1)
            StartPFL(iItems->GetItem(0));
    };
}

bool TPFLToolWindowForm::CanDropListItems(const IPlaylistPtr& iItems) const {
    return CanPreListen(iItems);
}

void TPFLToolWindowForm::DropListItems(const IPlaylistPtr& iItems, bool iShift) {
    // The test is repeated here because the method is public and may be called without a preceding
    // drag.
    if (CanDropListItems(iItems))
        StartPFL(PreListenItemOf(fInstance, iItems, iShift));
}

void TPFLToolWindowForm::StartPFL(const IPlaylistItemPtr& iItem) {
    if (!iItem)
        return;
    try {
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        ISourceControlPtr control =
            CreateObject<TExtPFLSourceControl>(fInstance, iItem, devices->GetPlaybackDevice(cDeviceSlot),
                                               devices->GetRegionDevices(cDeviceSlot));
        // The new control must be running before the old one is stopped and replaced. If creating
        // or starting it throws, the earlier pre-listen stays loaded and plays on.
        control->Play();
        if (fPFLSourceControl)
            fPFLSourceControl->Stop();
        fPFLSourceControl = std::move(control);
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            Translate("Pre-listen of %1 failed: %2").arg(iItem->GetTitle(), ExceptionMessage(e)));
    }
    UpdateControls();
}

bool TPFLToolWindowForm::IsCueable() const {
    // True also guarantees that a control is loaded, so callers may use the pointer without a
    // further test.
    return fPFLSourceControl && fPFLSourceControl->IsCueable();
}

void TPFLToolWindowForm::PlayClicked() {
    if (fPFLSourceControl)
        fPFLSourceControl->Play();
    UpdateControls();
}

void TPFLToolWindowForm::PauseClicked() {
    if (fPFLSourceControl)
        fPFLSourceControl->Pause();
    UpdateControls();
}

void TPFLToolWindowForm::EndClicked() {
    if (IsCueable())
        fPFLSourceControl->EndMon(-1);
    UpdateControls();
}

void TPFLToolWindowForm::EjectClicked() {
    if (fPFLSourceControl) {
        // The control is stopped before it is let go; UpdateControls then finds none and shows the
        // empty deck.
        fPFLSourceControl->Stop();
        fPFLSourceControl.reset();
    }
    UpdateControls();
}

void TPFLToolWindowForm::BarMoved(int iPosition) {
    if (fDontSeek || !IsCueable())
        return;
    // Positions 1000 and 1001 both mean the end. With a duration of 200, bar position 250 seeks to
    // 200 * 250 / 1000 = 50; fractions are cut off, so the end of an item of 187.6 is sought at
    // 187. Playback starts afterwards even if the item was paused.
    const int position = std::min(iPosition, cBarEnd);
    fPFLSourceControl->SetPosition(std::trunc(fPFLSourceControl->GetDuration() * position / cBarEnd));
    fPFLSourceControl->Play();
    UpdateControls();
}

void TPFLToolWindowForm::UpdateTick() {
    // setValue calls BarMoved before it returns. Without the flag each tick that moves the bar
    // would seek and call Play, which would also disturb a paused item.
    fDontSeek = true;
    if (IsCueable()) {
        const TTimeValue duration = fPFLSourceControl->GetDuration();
        const TTimeValue position = fPFLSourceControl->GetPosition();
        // A duration of zero would divide by zero, so the bar then stays where it is. Rounding up
        // takes the bar off zero as soon as playback has begun: 0.1 of 200 gives 0.5 and shows as
        // 1.
        if (duration > 0)
            tbPosition->setValue(int(std::ceil(position / duration * cBarEnd)));
        // The second time is what remains, not the full length: at 50 of 200 it stands for 150.
        pnlTime->setText(FormatTimeValue(cTimeFormat, true, position) + QStringLiteral(" / ") +
                         FormatTimeValue(cTimeFormat, true, duration - position));
    }
    UpdateControls();
    fDontSeek = false;
}

void TPFLToolWindowForm::UpdateControls() {
    const bool loaded = fPFLSourceControl != nullptr;
    const bool cueable = IsCueable();
    btnPlay->setEnabled(loaded);
    btnPause->setEnabled(loaded);
    btnEject->setEnabled(loaded);
    tbPosition->setEnabled(cueable);
    btnEnd->setEnabled(cueable);
    if (!loaded) {
        // This runs inside a tick, with the flag set, as well as after clicks, with it clear.
        // Restoring the earlier value instead of clearing it keeps the tick's own guard in force.
        const bool dontSeek = fDontSeek;
        fDontSeek = true;
        tbPosition->setValue(0);
        fDontSeek = dontSeek;
        btnPlay->setChecked(false);
        btnPause->setChecked(false);
        pnlTime->setText(Translate("Drag item here"));
        return;
    }
    // The time of a cueable item is not written here but by the next timer tick, about 100 ms
    // later at most.
    if (!cueable)
        pnlTime->setText(QStringLiteral("---"));
    const bool playing = fPFLSourceControl->IsPlaying();
    // Play and Pause always show opposite states, so a loaded item that is not playing appears as
    // paused, whatever the reason.
    btnPlay->setChecked(playing);
    btnPause->setChecked(!playing);
}
