#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Players/ControlBarButton.h"
#include "GUI/Players/ControlBarOption.h"
#include "GUI/Players/DurationButtonType.h"
#include "Playlist/Model/ActivePlaylist.h"

#include <array>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTimeEdit;
class QTimer;
class TPlaybackTreeView;
class TSkinnedButton;
class IAutomationControl;

// "hh:nn:ss" of a number of seconds with the hours counted on past a day and a "-" in front
// of a negative value: a playlist of 25 hours lasts 25:00:00.
QString FormatLongDuration(TTimeValue iSeconds);

// The window of one playlist in playback: a control bar with the assist and automation
// switch, the automation's transport, the next event and the item count with the end time;
// an edit bar for the timing, fixed time, comment, duration and end type of the selected item;
// and the playlist view filling the rest. It only calls on its playback control and sets the
// properties of the selected item.
class TPlaybackForm : public TBaseInstanceForm {
    ONDALIS_FORM(TPlaybackForm, TBaseInstanceForm, PNGImageSizeAttribute(22), PNGUseDisabledImagesAttribute(),
                 PNGImageAttribute("automation_stop"), PNGImageAttribute("automation_play"),
                 PNGImageAttribute("automation_next"), PNGImageAttribute("nuvola__22x22__actions__pencil"),
                 PNGImageAttribute("nuvola__22x22__actions__reload"),
                 PNGImageAttribute("nuvola__22x22__actions__up"),
                 PNGImageAttribute("nuvola__22x22__actions__down"),
                 PNGImageAttribute("nuvola__22x22__filesystems__trashcan_full"))
public:
    static constexpr int cButtonCount = EnumCount<TControlBarButton>();

    TPlaybackForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IPlaybackControlPtr iPlaybackControl);
    ~TPlaybackForm() override;

    const IPlaybackControlPtr& GetPlaybackControl() const { return fPlaybackControl; }
    TPlaybackTreeView* GetTreeView() const { return fTreeView; }
    TSkinnedButton* GetButton(TControlBarButton iButton) const { return fButtons[std::size_t(iButton)]; }
    TALButtonSkin& GetButtonSkin(TControlBarButton iButton) { return fButtonSkin[std::size_t(iButton)]; }
    // Whether the button would be painted lit now.
    bool IsButtonActive(TControlBarButton iButton);
    // Whether a player of the playlist plays or fades.
    bool HasPlayerOnAir();
    TControlBarOptions GetControlBarOptions() const { return fControlBarOptions; }
    TDurationButtonType GetDurationButtonType() const { return fDurationButtonType; }
    QWidget* GetControlBar() const { return pnlControlBar; }
    QWidget* GetEditBar() const { return pnlEditBar; }
    QWidget* GetMoveUpDownPanel() const { return pnlMoveUpDown; }
    const IPlaylistItemPtr& GetEditItem() const { return fEditItem; }
    const IPlaylistItemPtr& GetMoveItem() const { return fMoveItem; }
    QTimeEdit* GetFixTimeEdit() const { return dtpEditFixTime; }
    QTimeEdit* GetDurationEdit() const { return dtpEditDuration; }
    QPlainTextEdit* GetCommentEdit() const { return memEditComment; }
    QLineEdit* GetEndTypeEdit() const { return edEditEndType; }
    QMenu* GetTimingMenu() const { return mnuEditTiming; }
    TColor GetToolbarColor() const;

    // What a click on the button does.
    void ButtonClick(TControlBarButton iButton, Qt::KeyboardModifiers iModifiers = {});
    void UpdateButtonVisibility();
    void UpdateDurationButton();
    void UpdateEventButton();
    void UpdateSelection();
    void MoveItem(bool iUp);
    void TimerStep();

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void resizeEvent(QResizeEvent* iEvent) override;

private:
    void CreateButtons();
    void LoadSkin();
    void ArrangeBars();
    void SetEditItem(const IPlaylistItemPtr& iItem, const IPlaylistItemMetadataPtr& iMetadata,
                     const IPlaylistPtr& iParent);
    void FillEditBar();
    void RepaintButtons();
    void Observe(bool iOn);
    bool IsTopLevel(const IPlaylistPtr& iParent) const;

    IPlaybackControlPtr fPlaybackControl;
    IActivePlaylistPtr fPlaylist;
    IEventListPtr fEventList;
    TPlaybackTreeView* fTreeView = nullptr;
    std::array<TSkinnedButton*, cButtonCount> fButtons{};
    std::array<TALButtonSkin, cButtonCount> fButtonSkin;
    TControlBarOptions fControlBarOptions = cDefaultControlBarOptions;
    IPlaylistItemPtr fEditItem;
    IPlaylistItemMetadataPtr fEditMetadata;
    IPlaylistPtr fEditItemParent;
    IPlaylistItemPtr fMoveItem;
    IPlaylistPtr fMoveItemParent;
    TDurationButtonType fDurationButtonType = TDurationButtonType::dbtEndTime;
    TColor fToolbarColor = 0;
    Qt::KeyboardModifiers fLastShiftState;
    // The edit fields are being filled: their change signals write nothing back.
    bool fFilling = false;

    QWidget* pnlControlBar;
    QWidget* pnlMoveUpDown;
    QWidget* pnlMain;
    QWidget* pnlEditBar;
    QTimeEdit* dtpEditFixTime;
    QPlainTextEdit* memEditComment;
    QTimeEdit* dtpEditDuration;
    QLineEdit* edEditEndType;
    QTimer* timTimer;
    QMenu* mnuEditTiming;
};
