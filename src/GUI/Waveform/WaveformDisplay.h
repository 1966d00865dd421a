#pragma once

#include "Classes/Interfaces/Audio/PeakAnalyzerInterface.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "GUI/Waveform/WaveformHitInfo.h"
#include "GUI/Waveform/WaveformSkin.h"
#include "GUI/Waveform/WaveformTimelineBitmap.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class IEnvelope;
class IEnvelopePoint;
class IInstanceData;
class IPlaylistItem;
class QScrollBar;
class TVCLMessageQueue;

// The waveform of one playlist item, with its cue points, cue data markers and volume
// envelope edited by the mouse. The item's whole duration spans width × zoom level pixels;
// peaks come from the item's peak analyzer and are fetched for the visible columns only.
class TWaveformDisplay : public QWidget {
public:
    static constexpr int cMaxZoomLevel = 4096;

    TWaveformDisplay(QWidget* iParent, std::shared_ptr<IInstanceData> iInstance);
    ~TWaveformDisplay() override;

    std::shared_ptr<IPlaylistItem> GetItem() const { return fItem; }
    void SetItem(const std::shared_ptr<IPlaylistItem>& iItem);
    TWaveformSkin& Skin() { return fSkin; }
    TWaveformOptions GetOptions() const { return fOptions; }
    void SetOptions(TWaveformOptions iOptions);

    // About a column; a negative one means the middle.
    void ZoomIn(int iRefPoint);
    void ZoomOut(int iRefPoint);
    void ZoomOutFull();
    // Forgets the analyzer's data, the persistent cache's included, and computes anew.
    void ReloadWaveform();
    // Lets the analyzer go, so the item's file is no longer held.
    void ReleasePeakAnalyzer();

    int GetZoomLevel() const { return fZoomLevel; }
    int GetOffset() const { return fOffset; }
    // -1 without an item, without a duration or after the end.
    int PositionToX(TTimeValue iTime) const;
    TTimeValue XToPosition(int iX) const;
    TWaveformHitInfo HitTest(int iX, int iY);
    QRect WaveformRect() const { return fWaveformRect; }
    QRect TimelineRect() const { return fTimelineRect; }
    QScrollBar* ScrollBar() const { return fScrollBar; }
    bool IncompleteData() const { return fIncompleteData; }

    std::function<void(TCuePositionType)> OnSelectCueMarker;
    std::function<void(const std::shared_ptr<ICueDataItem>&)> OnSelectCueDataItem;
    // The playback position in item time; no handler: no position.
    std::function<double()> OnGetPosition;
    // Asks the host to move playback.
    std::function<void(double)> OnSetPosition;

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void wheelEvent(QWheelEvent* iEvent) override;
    void focusInEvent(QFocusEvent* iEvent) override;
    void focusOutEvent(QFocusEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dragLeaveEvent(QDragLeaveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    // The column of a time, also beyond the item's end: zooming and panning keep a time under
    // the mouse that lies in the empty space right of the end, where PositionToX gives -1.
    int ColumnOf(TTimeValue iTime) const;
    void UpdateLayout();
    void UpdateData();
    void UpdateImage();
    void UpdateScrollBar();
    void SetOffset(int iOffset);
    void Zoom(int iRefPoint, bool iIn);
    void InvalidateData();
    void InvalidateImage();
    void ScrollTo(int iValue);
    TTimeValue CurrentPosition() const;
    void ClearTempEnvelope();

    std::shared_ptr<IInstanceData> fInstance;
    std::unique_ptr<TVCLMessageQueue> fMessageQueue;
    std::shared_ptr<IPlaylistItem> fItem;
    IPeakAnalyzerPtr fPeakAnalyzer;
    std::vector<float> fPeakData;
    int fZoomLevel = 1;
    int fOffset = 0;
    TTimeValue fOffsetTV = 0;
    double fResolution = 0;
    int fLastPaintPositionX = -1;
    TWaveformHitInfo fHitInfo;
    bool fMouseMovedWhileDown = false;
    bool fMouseDown = false;
    bool fIncompleteData = false;
    QImage fImage;
    QImage fDoubleBuffer;
    TWaveformTimelineBitmap fTimelineImage;
    QRect fWaveformRect;
    QRect fTimelineRect;
    TWaveformOptions fOptions;
    TWaveformSkin fSkin;
    bool fDataValid = false;
    bool fImageValid = false;
    TTimeValue fTempPosition = -1;
    TCuePositionType fTempPositionType = TCuePositionType::ptCueIn;
    TTimeValue fLastDragPosition = -1;
    std::shared_ptr<IEnvelope> fTempEnvelope;
    std::shared_ptr<IEnvelopePoint> fTempEnvelopePoint;
    std::shared_ptr<IEnvelopePoint> fOriginalTempEnvelopePoint;
    QScrollBar* fScrollBar = nullptr;
    QTimer fPositionTimer;
    QTimer fBusyTimer;
};

// The options a new display starts with.
TWaveformOptions DefaultWaveformOptions();
