#include "GUI/Waveform/WaveformDisplay.h"

#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Waveform/WaveformDrawing.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace {

// Has nothing until told, then half-height peaks, and announces them as the real one does.
class TLateAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
    ONDALIS_OBJECT(TLateAnalyzer, TUpdateObject)
public:
    explicit TLateAnalyzer(const IInstanceDataPtr& iInstance) : TUpdateObject(iInstance) { sLast = this; }
    ~TLateAnalyzer() override { sLast = nullptr; }
    void Initialize(const IPlaylistItemPtr&) override {}
    TPeakAnalyzerState GetState() override { return TPeakAnalyzerState::pasReady; }
    bool GetData(TTimeValue, double, std::vector<float>& oData) override {
        std::fill(oData.begin(), oData.end(), fReady ? 0.5f : 0.0f);
        return fReady;
    }
    void SetCacheData(int, int, const TPeakData&) override {}
    void ClearCache() override {}
    void Deliver() {
        fReady = true;
        SendMessage("DATA_READY");
    }
    static inline TLateAnalyzer* sLast = nullptr;

private:
    std::atomic<bool> fReady{false};
};

class WaveformDisplayTest : public testing::Test {
protected:
    WaveformDisplayTest() : fDisplay(nullptr, fInstance) {
        fItem = CreateObject<TFilePlaylistItem>(fInstance);
        fItem->SetDuration(100);
        fDisplay.resize(400, 150);
        fDisplay.show();
        fDisplay.SetItem(fItem);
        // The first paint fetches the (stand-in) peaks.
        fDisplay.grab();
    }

    void Mouse(QEvent::Type iType, int iX, int iY) {
        const QPointF point(iX, iY);
        QMouseEvent event(iType, point, fDisplay.mapToGlobal(point),
                          iType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          iType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&fDisplay, &event);
    }
    void Drag(int iFromX, int iFromY, int iToX, int iToY) {
        Mouse(QEvent::MouseButtonPress, iFromX, iFromY);
        Mouse(QEvent::MouseMove, (iFromX + iToX) / 2, iFromY);
        Mouse(QEvent::MouseMove, iToX, iToY);
        Mouse(QEvent::MouseButtonRelease, iToX, iToY);
    }
    void Wheel(int iX, int iDelta) {
        const QPointF point(iX, 20);
        QWheelEvent event(point, fDisplay.mapToGlobal(point), QPoint(), QPoint(0, iDelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&fDisplay, &event);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TFilePlaylistItem> fItem;
    TWaveformDisplay fDisplay;
};

// Each zoom step keeps the time under the reference column under it within a pixel, from
// level 1 to 4096 and back, and stops at both ends.
TEST_F(WaveformDisplayTest, ZoomKeepsTheTimeUnderTheMouseAndStopsAtItsLimits) {
    for (const int column : {123, 350}) {
        const TTimeValue time = fDisplay.XToPosition(column);
        for (int level = 2; level <= TWaveformDisplay::cMaxZoomLevel; level *= 2) {
            Wheel(column, 120);
            ASSERT_EQ(fDisplay.GetZoomLevel(), level);
            EXPECT_LE(std::abs(fDisplay.PositionToX(time) - column), 1) << "level " << level;
        }
        fDisplay.ZoomIn(column);
        EXPECT_EQ(fDisplay.GetZoomLevel(), TWaveformDisplay::cMaxZoomLevel);
        EXPECT_LE(fDisplay.GetOffset(), (TWaveformDisplay::cMaxZoomLevel - 1) * 400 - 1);
        for (int level = TWaveformDisplay::cMaxZoomLevel / 2; level >= 1; level /= 2) {
            Wheel(column, -120);
            ASSERT_EQ(fDisplay.GetZoomLevel(), level);
            EXPECT_LE(std::abs(fDisplay.PositionToX(time) - column), 1) << "level " << level;
        }
        fDisplay.ZoomOut(column);
        EXPECT_EQ(fDisplay.GetZoomLevel(), 1);
        EXPECT_EQ(fDisplay.GetOffset(), 0);
    }
    fDisplay.ZoomIn(-1);
    fDisplay.ZoomIn(-1);
    fDisplay.ZoomOutFull();
    EXPECT_EQ(fDisplay.GetZoomLevel(), 1);
}

// Zoomed in, the scroll bar's range is the zoomed width; its right end may lie beyond what
// panning reaches.
TEST_F(WaveformDisplayTest, TheScrollBarSpansTheZoomedWidth) {
    EXPECT_FALSE(fDisplay.ScrollBar()->isEnabled());
    fDisplay.ZoomIn(0);
    fDisplay.ZoomIn(0);
    ASSERT_EQ(fDisplay.GetZoomLevel(), 4);
    EXPECT_TRUE(fDisplay.ScrollBar()->isEnabled());
    EXPECT_EQ(fDisplay.ScrollBar()->maximum(), 4 * 400 - 1);
    EXPECT_EQ(fDisplay.ScrollBar()->pageStep(), 400);
    fDisplay.ScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(fDisplay.GetOffset(), 4 * 400 - 1);
    // Panning from there goes back within (Z - 1) * W - 1.
    const int y = fDisplay.WaveformRect().center().y();
    Drag(200, y, 190, y);
    EXPECT_EQ(fDisplay.GetOffset(), 3 * 400 - 1);
}

// A cue marker follows the mouse and is set on release; dragged out of the waveform area
// it is cleared.
TEST_F(WaveformDisplayTest, ADraggedMarkerIsSetOnReleaseAndClearedOutsideTheWaveform) {
    fItem->SetCuePosition(TCuePositionType::ptCueIn, 20);
    std::vector<TCuePositionType> selected;
    fDisplay.OnSelectCueMarker = [&](TCuePositionType iType) { selected.push_back(iType); };
    const int y = fDisplay.WaveformRect().center().y();
    ASSERT_EQ(fDisplay.PositionToX(20), 80);
    Drag(80, y, 120, y);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(TCuePositionType::ptCueIn), 30);
    EXPECT_EQ(selected, std::vector<TCuePositionType>{TCuePositionType::ptCueIn});
    Drag(120, y, 160, fDisplay.TimelineRect().center().y());
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(TCuePositionType::ptCueIn), 0);
}

// Unset cue-in, fade-out and cue-out points are pulled in from the edges of the view: the
// fade-out first, then the cue-out.
TEST_F(WaveformDisplayTest, UnsetPointsArePulledInFromTheEdges) {
    const int y = fDisplay.WaveformRect().center().y();
    struct TCase {
        int From;
        TCuePositionType Type;
    };
    for (const TCase& c : {TCase{0, TCuePositionType::ptCueIn}, TCase{399, TCuePositionType::ptFadeOut},
                           TCase{399, TCuePositionType::ptCueOut}}) {
        Drag(c.From, y, 200, y);
        EXPECT_DOUBLE_EQ(fItem->GetCuePosition(c.Type), 50)
            << TEnum<TCuePositionType>::ToKey(c.Type).toStdString();
        // With the fade-out set, the right edge offers the cue-out.
        if (c.Type == TCuePositionType::ptFadeOut) {
            EXPECT_EQ(fDisplay.HitTest(399, y).CuePositionType, TCuePositionType::ptCueOut);
        }
    }
}

// An envelope point dragged up to 5 pixels beyond the waveform's top or bottom row snaps to
// it; further out it is deleted on release.
TEST_F(WaveformDisplayTest, AnEnvelopePointSnapsNearTheEdgesAndIsDeletedFurtherOut) {
    const QRect rect = fDisplay.WaveformRect();
    const int top = rect.top();
    const int last = rect.top() + rect.height() - 1;
    struct TCase {
        int Y;
        bool Kept;
        float Value;
    };
    for (const TCase& c : {TCase{top - 5, true, 0.0f}, TCase{top - 6, false, 0},
                           TCase{last + 5, true, -999.0f}, TCase{last + 6, false, 0}}) {
        const IEnvelopePtr envelope = fItem->GetVolumeEnvelope();
        envelope->Clear();
        envelope->AddPoint(50, -6, QString());
        ASSERT_EQ(fDisplay.PositionToX(50), 200);
        // Grabbed in the upper half.
        Drag(200, top + 10, 220, c.Y);
        ASSERT_EQ(envelope->GetCount(), c.Kept ? 1 : 0) << "row " << c.Y;
        if (c.Kept) {
            // The point itself: the envelope learns of its change through the point's message.
            EXPECT_DOUBLE_EQ(envelope->GetItem(0)->GetPosition(), 55) << "row " << c.Y;
            EXPECT_FLOAT_EQ(envelope->GetItem(0)->GetValue(), c.Value) << "row " << c.Y;
        }
    }
}

// A press on the envelope line adds a point only when the mouse moved.
TEST_F(WaveformDisplayTest, APressOnTheEnvelopeLineAddsAPointOnlyWhenMoved) {
    const QRect rect = fDisplay.WaveformRect();
    const int middle = rect.top() + rect.height() / 2;
    const int line = middle - EnvelopeValueToOffset(rect, 0);
    Mouse(QEvent::MouseButtonPress, 100, line);
    Mouse(QEvent::MouseButtonRelease, 100, line);
    EXPECT_EQ(fItem->GetVolumeEnvelope()->GetCount(), 0);
    Drag(100, line, 100, middle - 10);
    ASSERT_EQ(fItem->GetVolumeEnvelope()->GetCount(), 1);
    EXPECT_DOUBLE_EQ(fItem->GetVolumeEnvelope()->GetPosition(0), 25);
}

// A click on the waveform asks the host to play from there; the stand-in analyzer of an item
// without analyzer gives full peaks at once.
TEST_F(WaveformDisplayTest, AClickAsksToPlayFromTheClickedTime) {
    std::vector<double> asked;
    fDisplay.OnSetPosition = [&](double iValue) { asked.push_back(iValue); };
    Mouse(QEvent::MouseButtonPress, 300, 30);
    Mouse(QEvent::MouseButtonRelease, 300, 30);
    EXPECT_EQ(asked, std::vector<double>{75});
    EXPECT_FALSE(fDisplay.IncompleteData());
    const QImage image = fDisplay.grab().toImage();
    // Normal or focused green, whichever the window's activation gave.
    const QColor colour = image.pixelColor(10, fDisplay.WaveformRect().top() + 2);
    EXPECT_TRUE(colour == QColor(0, 0x80, 0) || colour == QColor(0, 0xB0, 0)) << colour.name().toStdString();
}

// Until the analyzer has the peaks the display shows what it has and keeps repainting; its
// "DATA_READY" brings the peaks in.
TEST(WaveformDisplayAnalyzerTest, PeaksArriveWithTheAnalyzersAnnouncement) {
    const auto instance = MakeTestInstance();
    instance->GetFactory().RegisterClass<IPeakAnalyzer>(TLateAnalyzer::ClassType().CreateAdapter(), 0);
    const auto item = CreateObject<TFilePlaylistItem>(instance);
    item->SetDuration(100);
    {
        TWaveformDisplay display(nullptr, instance);
        display.resize(400, 150);
        display.show();
        display.SetItem(item);
        display.grab();
        ASSERT_NE(TLateAnalyzer::sLast, nullptr);
        EXPECT_TRUE(display.IncompleteData());
        TLateAnalyzer::sLast->Deliver();
        EXPECT_TRUE(ProcessEventsUntil([&] {
            display.grab();
            return !display.IncompleteData();
        }));
        const QRect rect = display.WaveformRect();
        const QImage image = display.grab().toImage();
        // Half height: the quarter row is inside the peak, the top rows are background.
        EXPECT_NE(image.pixelColor(10, rect.top() + rect.height() * 3 / 8), QColor(0, 0, 0));
        EXPECT_EQ(image.pixelColor(10, rect.top() + rect.height() / 8), QColor(0, 0, 0));
        display.SetItem(nullptr);
    }
    instance->Finalize();
}

} // namespace
