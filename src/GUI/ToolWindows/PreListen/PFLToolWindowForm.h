#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

#include <memory>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class ISourceControl;
using ISourceControlPtr = std::shared_ptr<ISourceControl>;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class TPlaylistDropTarget;

// "PFL Player": a small pre-listen deck on the output "PFLScreenObject". Items dragged onto
// it from a list of the program (several play as one container, with Shift as a container of
// their hooks) or one item from another program start at once; play, pause, jump to the end,
// eject and a position bar act on it. It keeps nothing in its settings and takes no commands.
class TPFLToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TPFLToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("PFLPlayer"),
                 ClassDescriptionAttribute("PFL Player"))
public:
    // The bar's last position counts as the one before it: both are the end.
    static constexpr int cBarMax = 1001;
    static constexpr int cBarEnd = 1000;
    static const QString cDeviceSlot;

    TPFLToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TPFLToolWindowForm() override;

    // Replaces the pre-listen with one of the item and starts it. A failure is logged.
    void StartPFL(const IPlaylistItemPtr& iItem);
    // What a drop from a list of the program would do with its items.
    bool CanDropListItems(const IPlaylistPtr& iItems) const;
    void DropListItems(const IPlaylistPtr& iItems, bool iShift);

    // The buttons' and the bar's actions.
    void PlayClicked();
    void PauseClicked();
    void EndClicked();
    void EjectClicked();
    void BarMoved(int iPosition);
    // One tick of the display timer.
    void UpdateTick();

    const ISourceControlPtr& GetSourceControl() const { return fPFLSourceControl; }
    QSlider* GetPositionBar() const { return tbPosition; }
    QToolButton* GetPlayButton() const { return btnPlay; }
    QToolButton* GetPauseButton() const { return btnPause; }
    QToolButton* GetEndButton() const { return btnEnd; }
    QToolButton* GetEjectButton() const { return btnEject; }
    QLabel* GetTimePanel() const { return pnlTime; }
    TPlaylistDropTarget* GetDropTarget() const { return fDropTarget.get(); }

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    void UpdateControls();
    bool IsCueable() const;

    ISourceControlPtr fPFLSourceControl;
    std::unique_ptr<TPlaylistDropTarget> fDropTarget;
    bool fDontSeek = false;
    bool fFirstShow = true;
    QSlider* tbPosition;
    QToolButton* btnPlay;
    QToolButton* btnPause;
    QToolButton* btnEnd;
    QToolButton* btnEject;
    QLabel* pnlTime;
    QTimer* fTimer;
};
