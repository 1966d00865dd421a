/*
 * Adds a slider to the base cue editor and keeps it in step with playback in both directions. The
 * timer turns the position into thousandths of the duration, and a move of the slider turns them
 * back into a seek.
 */
#include "GUI/Editors/TextCueEditorForm.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"

#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

TTextCueEditorForm::TTextCueEditorForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseCueEditorForm(iOwner, iInstance) {
    setObjectName(QStringLiteral("TextCueEditorForm"));
    fDesignTopPanelHeight = 78 + pnlToolbar->height();
    pnlTop->setMinimumHeight(40 + pnlToolbar->height());
    tbPlaybackPosition = new QSlider(Qt::Horizontal, pnlView);
    tbPlaybackPosition->setObjectName(QStringLiteral("tbPlaybackPosition"));
    tbPlaybackPosition->setRange(0, 1001);
    tbPlaybackPosition->setPageStep(10);
    tbPlaybackPosition->setTickInterval(10);
    tbPlaybackPosition->setTickPosition(QSlider::TicksBelow);
    tbPlaybackPosition->setEnabled(false);
    pnlView->layout()->addWidget(tbPlaybackPosition);
    // valueChanged also fires for setValue from code, so fDontSeek must be set around each such
    // call.
    connect(tbPlaybackPosition, &QSlider::valueChanged, this, [this](int iValue) {
        if (!fDontSeek)
            RunAction([this, iValue] { tbPlaybackPositionChange(iValue); });
    });
}

void TTextCueEditorForm::SetItem(const IPlaylistItemPtr& iItem) {
    TBaseCueEditorForm::SetItem(iItem);
    tbPlaybackPosition->setEnabled(bool(fItem));
    if (!fItem) {
        fDontSeek = true;
        tbPlaybackPosition->setValue(0);
        fDontSeek = false;
    }
}

void TTextCueEditorForm::timTimerTimer() {
    TBaseCueEditorForm::timTimerTimer();
    // A duration of 0 would divide by zero below.
    if (!fSourceControl || !fSourceControl->IsCueable() || fSourceControl->GetDuration() <= 0)
        return;
    // Position 30 of 120 puts the bar at 250; fractions round up.
    fDontSeek = true;
    tbPlaybackPosition->setValue(
        int(std::ceil(fSourceControl->GetPosition() / fSourceControl->GetDuration() * 1000)));
    fDontSeek = false;
}

// The slider reaches 1001, so the value is capped to stay within the duration. At 500 of 7.5 the
// target 3.75 is cut to 3.
void TTextCueEditorForm::tbPlaybackPositionChange(int iValue) {
    if (!fItem)
        return;
    const int value = std::min(iValue, 1000);
    SetPlayPosition(std::trunc(fItem->GetDuration() * value / 1000));
}
