#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "GUI/MixEditor/WaveformInfo.h"
#include "GUI/Waveform/WaveformHitInfo.h"
#include "GUI/Waveform/WaveformSkin.h"
#include "GUI/Waveform/WaveformTimelineBitmap.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class IBaseMessage;
class ICueMarkerDragSource;
class IPlaylist;
class QAction;
class IFactoryClass;
class QMenu;
class QScrollBar;
class TVCLMessageQueue;

// The items of a playlist one below the other on one time line, each file placed so that
// its Cue In falls on the previous item's end point, so that the transitions can be seen and
// edited with the mouse. It plays nothing: the host gives the position and is asked to play
// from one, and every finished edit is reported, from which the host builds its undo steps.
// Positions exchanged with the host count from the first item's Cue In.
class TMultiWaveformEditor : public QWidget {
public:
    TMultiWaveformEditor(QWidget* iParent, IInstanceDataPtr iInstance);
    ~TMultiWaveformEditor() override;

    std::shared_ptr<IPlaylist> GetPlaylist() const { return fPlaylist; }
    // "Cannot handle item %s" for an item that is not cueable: the editor is left empty.
    void SetPlaylist(const std::shared_ptr<IPlaylist>& iPlaylist);
    // -1: none.
    int GetItemIndex() const { return fItemIndex; }
    TWaveformSkin& Skin() { return fSkin; }

    // About a column of the drawing width; a negative one means the middle.
    void ZoomIn(int iRefPoint);
    void ZoomOut(int iRefPoint);
    void ZoomOutFull();
    // iRange seconds from time line position iLeft.
    void ZoomTo(TTimeValue iLeft, TTimeValue iRange);
    // The row's audio changed: its analyzer goes and its peaks are fetched anew.
    void InvalidateItemData(int iIndex);
    // Rows shown at once (1 .. item count) and the first of them.
    void SetVerticalRange(int iRows, int iFirst);

    int GetRowCount() const { return int(fInfo.size()); }
    const TWaveformInfo& GetInfo(int iIndex) const { return *fInfo.at(std::size_t(iIndex)); }
    // Pixels per second.
    double GetResolution() const { return fResolution; }
    int GetOffset() const { return fOffset; }
    TTimeValue GetTotalDuration() const { return fTotalDuration; }
    int GetTotalWidth() const { return fTotalWidth; }
    int GetVisibleRows() const { return fVResolution; }
    int GetFirstRow() const { return fVOffset; }
    QRect GetTimelineRect() const { return fTimelineRect; }
    QRect GetTitleRect() const { return fTitleRect; }
    QScrollBar* HorizontalScrollBar() const { return fHScrollBar; }
    QScrollBar* VerticalScrollBar() const { return fVScrollBar; }
    int TimeToX(TTimeValue iTime) const;
    TTimeValue XToTime(int iX) const;
    TWaveformHitInfo HitTest(int iX, int iY);
    // The context menu as it opens after a right-button press at (iX, iY).
    QMenu* PreparePopupMenu(int iX, int iY);
    // "Ramp 1 overlay" .. "Ramp 3 overlay" (iRamp 1 .. 3).
    QAction* RampOverlayAction(int iRamp) const;
    // The "Effects" submenu: the file effects that the factory offers, by category.
    QMenu* EffectsMenu() const { return fMIEffects; }
    // Runs the file effect iIndex of the factory's list over the audio in memory of the row
    // the context menu opened on, once its dialog is confirmed.
    void ApplyEffect(int iIndex);

    // A marker dragged in from a marker source, as the drag events of the framework bring
    // it: shown where it is while over the selected row, set there when dropped on it. False
    // when the source has no type or no row is selected.
    bool MarkerDragEnter(ICueMarkerDragSource& iSource, QPoint iPosition);
    void MarkerDragMove(QPoint iPosition);
    void MarkerDragLeave();
    void MarkerDrop(QPoint iPosition);

    // The selected row changed.
    std::function<void()> OnChange;
    // A playlist was dropped on the editor.
    std::function<void(const std::shared_ptr<IPlaylist>&)> OnOpenPlaylist;
    // The host's playback position; no handler: no position.
    std::function<TTimeValue()> OnGetPosition;
    // Asks the host to play from a position.
    std::function<void(TTimeValue)> OnSetPosition;
    // An edit is stored in the items; iReloadItem: a row whose audio changed, or -1.
    std::function<void(const QString& iDescription, int iReloadItem)> OnAfterOperation;
    // An item's audio changed: the host rebuilds its source.
    std::function<void()> OnReloadSource;

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void wheelEvent(QWheelEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;
    void keyReleaseEvent(QKeyEvent* iEvent) override;
    void focusInEvent(QFocusEvent* iEvent) override;
    void focusOutEvent(QFocusEvent* iEvent) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dragLeaveEvent(QDragLeaveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    void ProcessMessage(const std::shared_ptr<const IBaseMessage>& iMessage);
    void FreeRows();
    void CalculateOffsets();
    void UpdateLayout();
    void UpdateItemData(TWaveformInfo& ioInfo);
    void UpdateItemImage(TWaveformInfo& ioInfo, int iIndex);
    void UpdateTitleImage();
    void UpdateScrollBars();
    void UpdateBusyTimer();
    void SetOffset(int iOffset);
    void SetItemIndex(int iIndex);
    TTimeValue GetCurrentPosition() const;
    TTimeValue FirstCueIn() const;
    void DoSetPosition(TTimeValue iTime);
    void DoAfterOperation(const QString& iDescription, int iReloadItem);
    double FittingResolution() const;
    void Zoom(int iRefPoint, double iFactor);
    // After zooming and scrolling: the time line and titles are redrawn from new peaks.
    void ViewMoved();
    void InvalidateAllData();
    void InvalidateAllImages();
    void HandleMove(int iX, int iY, Qt::KeyboardModifiers iModifiers, bool iHeld);
    void HandleRelease(int iX);
    void ApplyRampOverlay(int iTag);
    void ScrollHorizontally(int iValue);
    void ScrollVertically(int iValue);
    // The row whose marker a drag from a marker source sets; null without a selection.
    TWaveformInfo* DropRow();

    IInstanceDataPtr fInstance;
    std::unique_ptr<TVCLMessageQueue> fMessageQueue;
    std::shared_ptr<IPlaylist> fPlaylist;
    std::vector<std::unique_ptr<TWaveformInfo>> fInfo;
    int fItemIndex = -1;
    long double fResolution = 0;
    TTimeValue fTotalDuration = 0;
    int fTotalWidth = 0;
    int fLastWidth = 0;
    int fOffset = 0;
    int fVResolution = 0;
    int fVOffset = 0;
    TWaveformOptions fOptions;
    TWaveformSkin fSkin;
    TWaveformTimelineBitmap fTimelineImage;
    QRect fTimelineRect;
    bool fTimelineImageValid = false;
    QImage fTitleImage;
    QRect fTitleRect;
    bool fTitleImageValid = false;
    QImage fDoubleBuffer;
    TWaveformHitInfo fHitInfo;
    TWaveformHitInfo fPopupHitInfo;
    bool fMouseDown = false;
    bool fMouseMovedWhileDown = false;
    int fLastMouseX = 0;
    int fLastMouseY = 0;
    int fLastPaintPositionX = -1;
    TTimeValue fLastDragPosition = -1;
    QScrollBar* fHScrollBar = nullptr;
    QScrollBar* fVScrollBar = nullptr;
    QMenu* fPopupMenu = nullptr;
    std::array<QAction*, 3> fMIRampOverlay{};
    std::vector<std::shared_ptr<IFactoryClass>> fEffectClasses;
    QMenu* fMIEffects = nullptr;
    QTimer fPositionTimer;
    QTimer fBusyTimer;
};
