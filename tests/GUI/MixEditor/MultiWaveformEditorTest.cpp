#include "GUI/MixEditor/MultiWaveformEditor.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Waveform/CueMarkerDragSource.h"
#include "GUI/Waveform/WaveformDrawing.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using T = TCuePositionType;

class TMarkerSource : public ICueMarkerDragSource {
public:
    explicit TMarkerSource(TCuePositionType iType) : fType(iType) {}
    bool GetSelectedPositionType(TCuePositionType& oType) override {
        oType = fType;
        return true;
    }

private:
    TCuePositionType fType;
};

struct TReport {
    QString Description;
    int ReloadItem;
    bool operator==(const TReport&) const = default;
};

// 1000 columns of drawing width; every item 100 s long unless a test says otherwise, so
// that the whole time line of two items fits at 5 pixels per second.
class MultiWaveformEditorTest : public testing::Test {
protected:
    MultiWaveformEditorTest() : fEditor(nullptr, fInstance) {
        fEditor.resize(1000 + fEditor.VerticalScrollBar()->sizeHint().width(), 400);
        fEditor.show();
        fEditor.OnAfterOperation = [this](const QString& iDescription, int iReload) {
            fReports.push_back({iDescription, iReload});
        };
    }

    std::shared_ptr<TFilePlaylistItem> NewItem(const QString& iTitle, TTimeValue iDuration = 100) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetDuration(iDuration);
        return item;
    }
    void Load(std::initializer_list<std::shared_ptr<TFilePlaylistItem>> iItems) {
        fPlaylist = CreateObject<TPlaylist>(fInstance);
        for (const auto& item : iItems)
            fPlaylist->Add(item);
        fEditor.SetPlaylist(fPlaylist);
        // The first paint places the rows.
        fEditor.grab();
    }
    IPlaylistItemPtr Item(int iIndex) const { return fPlaylist->GetItem(iIndex); }
    int RowY(int iIndex) const { return fEditor.GetInfo(iIndex).DrawRect.center().y(); }
    // The column of a file position of a row.
    int Column(int iIndex, TTimeValue iPosition) const {
        return fEditor.TimeToX(fEditor.GetInfo(iIndex).PlaybackOffset + iPosition);
    }

    void Mouse(QEvent::Type iType, int iX, int iY, Qt::KeyboardModifiers iModifiers = Qt::NoModifier) {
        const QPointF point(iX, iY);
        QMouseEvent event(iType, point, fEditor.mapToGlobal(point),
                          iType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          iType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(&fEditor, &event);
    }
    void Drag(int iFromX, int iFromY, int iToX, int iToY, Qt::KeyboardModifiers iModifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, iFromX, iFromY, iModifiers);
        Mouse(QEvent::MouseMove, (iFromX + iToX) / 2, (iFromY + iToY) / 2, iModifiers);
        Mouse(QEvent::MouseMove, iToX, iToY, iModifiers);
        Mouse(QEvent::MouseButtonRelease, iToX, iToY, iModifiers);
    }
    void Key(QEvent::Type iType, Qt::KeyboardModifiers iModifiers) {
        QKeyEvent event(iType, Qt::Key_Shift, iModifiers);
        QCoreApplication::sendEvent(&fEditor, &event);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TMultiWaveformEditor fEditor;
    IPlaylistPtr fPlaylist;
    std::vector<TReport> fReports;
};

// The second item's Cue In lies under the first item's end point: its start-next, else its
// fade-out, else its cue-out, else its file end. The first item's Cue In never moves the
// time line.
TEST_F(MultiWaveformEditorTest, EachCueInLiesUnderThePreviousItemsEndPoint) {
    struct TCase {
        TTimeValue StartNext, FadeOut, CueOut;
        TTimeValue End;
    };
    for (const TCase& c :
         {TCase{60, 70, 80, 60}, TCase{0, 70, 80, 70}, TCase{0, 0, 80, 80}, TCase{0, 0, 0, 100}}) {
        const auto first = NewItem(QStringLiteral("A"));
        first->SetCuePosition(T::ptCueIn, 5);
        first->SetCuePosition(T::ptStartNext, c.StartNext);
        first->SetCuePosition(T::ptFadeOut, c.FadeOut);
        first->SetCuePosition(T::ptCueOut, c.CueOut);
        const auto second = NewItem(QStringLiteral("B"));
        second->SetCuePosition(T::ptCueIn, 10);
        Load({first, second});
        EXPECT_DOUBLE_EQ(fEditor.GetInfo(0).PlaybackOffset, 0);
        EXPECT_DOUBLE_EQ(fEditor.GetInfo(1).PlaybackOffset + 10, c.End) << "end " << c.End;
        EXPECT_DOUBLE_EQ(fEditor.GetTotalDuration(), c.End - 10 + 100);
        // The whole time line fits.
        EXPECT_DOUBLE_EQ(fEditor.GetResolution(), 1000 / fEditor.GetTotalDuration());
    }
}

// A later item's Cue In moves its row and every row after it.
TEST_F(MultiWaveformEditorTest, ALaterCueInMovesItsRowAndTheRowsAfterIt) {
    const auto a = NewItem(QStringLiteral("A"));
    const auto b = NewItem(QStringLiteral("B"));
    const auto c = NewItem(QStringLiteral("C"));
    Load({a, b, c});
    EXPECT_DOUBLE_EQ(fEditor.GetInfo(2).PlaybackOffset, 200);
    b->SetCuePosition(T::ptCueIn, 30);
    ASSERT_TRUE(ProcessEventsUntil([&] { return fEditor.GetInfo(1).PlaybackOffset == 70; }));
    EXPECT_DOUBLE_EQ(fEditor.GetInfo(2).PlaybackOffset, 170);
    EXPECT_DOUBLE_EQ(fEditor.GetInfo(0).PlaybackOffset, 0);
}

// An item without a time line fails the load; the editor is left without rows.
TEST_F(MultiWaveformEditorTest, AnItemThatIsNotCueableFailsTheLoad) {
    fPlaylist = CreateObject<TPlaylist>(fInstance);
    fPlaylist->Add(NewItem(QStringLiteral("A")));
    const auto pause = CreateObject<TBreakPlaylistItem>(fInstance);
    pause->SetTitle(QStringLiteral("Pause"));
    fPlaylist->Add(pause);
    try {
        fEditor.SetPlaylist(fPlaylist);
        FAIL() << "the load did not fail";
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot handle item Pause"));
    }
    EXPECT_EQ(fEditor.GetRowCount(), 0);
    EXPECT_DOUBLE_EQ(fEditor.GetTotalDuration(), 0);
}

// Without items there are no rows, the time line is 0 s long at one pixel per column, and the
// area below the title strip shows the inactive colour.
TEST_F(MultiWaveformEditorTest, AnEmptyPlaylistShowsTheInactiveColour) {
    Load({});
    EXPECT_EQ(fEditor.GetRowCount(), 0);
    EXPECT_DOUBLE_EQ(fEditor.GetTotalDuration(), 0);
    EXPECT_DOUBLE_EQ(fEditor.GetResolution(), 1000);
    const QImage image = fEditor.grab().toImage();
    EXPECT_EQ(image.pixelColor(500, fEditor.GetTitleRect().height() + 20),
              ColorOfTColor(fEditor.Skin().GetColor(TWaveformColor::wcInactive)));
}

// Resizing keeps the visible time span; zooming stops at its limits.
TEST_F(MultiWaveformEditorTest, ResizingKeepsTheSpanAndZoomStopsAtItsLimits) {
    Load({NewItem(QStringLiteral("A")), NewItem(QStringLiteral("B"))});
    fEditor.ZoomTo(50, 20);
    EXPECT_NEAR(fEditor.XToTime(1000) - fEditor.XToTime(0), 20, 1e-9);
    EXPECT_NEAR(fEditor.XToTime(0), 50, 0.05);
    fEditor.resize(500 + fEditor.VerticalScrollBar()->sizeHint().width(), 400);
    EXPECT_EQ(fEditor.GetTotalWidth(), 500);
    EXPECT_NEAR(fEditor.XToTime(500) - fEditor.XToTime(0), 20, 1e-9);
    fEditor.resize(1000 + fEditor.VerticalScrollBar()->sizeHint().width(), 400);

    fEditor.ZoomOutFull();
    const double fitting = fEditor.GetResolution();
    fEditor.ZoomOut(-1);
    EXPECT_DOUBLE_EQ(fEditor.GetResolution(), fitting) << "no step below the fitting resolution";
    fEditor.ZoomIn(-1);
    fEditor.ZoomIn(-1);
    fEditor.ZoomIn(-1);
    fEditor.ZoomOut(-1);
    fEditor.ZoomOut(-1);
    fEditor.ZoomOut(-1);
    EXPECT_DOUBLE_EQ(fEditor.GetResolution(), fitting);
    ASSERT_DOUBLE_EQ(fEditor.XToTime(500), 100);
    int steps = 0;
    while (steps < 100) {
        const double before = fEditor.GetResolution();
        fEditor.ZoomIn(-1);
        if (fEditor.GetResolution() == before)
            break;
        ++steps;
    }
    // 200 s at 5 px/s: the time line doubles from 1000 pixels until the next step would
    // reach 2147483646 pixels.
    EXPECT_EQ(steps, 21);
    EXPECT_LT(fEditor.GetResolution() * fEditor.GetTotalDuration(), 2147483646.0);
    EXPECT_GE(fEditor.GetResolution() * fEditor.GetTotalDuration() * 2, 2147483646.0);
    // The time under the middle stays under it.
    EXPECT_NEAR(fEditor.XToTime(500), 100, 0.2);
}

// Dragging in a row's waveform moves the mix point with the previous item: its start-next,
// with Shift its fade-out. The rows below follow during the drag; the item changes on
// release. Pressing or releasing Shift during the drag switches at once.
TEST_F(MultiWaveformEditorTest, DraggingAWaveformMovesTheMixPointOfThePreviousItem) {
    const auto a = NewItem(QStringLiteral("A"));
    const auto b = NewItem(QStringLiteral("B"));
    a->SetCuePosition(T::ptStartNext, 90);
    Load({a, b});
    const int y = RowY(1);
    const int x = Column(1, 50);
    Mouse(QEvent::MouseButtonPress, x, y);
    Mouse(QEvent::MouseMove, x - 50, y);
    // 50 columns at 1000 / 190 pixels per second: 9.5 s earlier.
    EXPECT_NEAR(fEditor.GetInfo(1).PlaybackOffset, 80.5, 0.01);
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptStartNext), 90) << "nothing stored during the drag";
    // As the platform sends them: the state before the key, which the event turns around.
    Key(QEvent::KeyPress, Qt::NoModifier);
    EXPECT_EQ(fEditor.GetInfo(0).TempPositionType, T::ptFadeOut);
    Key(QEvent::KeyRelease, Qt::ShiftModifier);
    EXPECT_EQ(fEditor.GetInfo(0).TempPositionType, T::ptStartNext);
    Mouse(QEvent::MouseButtonRelease, x - 50, y);
    EXPECT_NEAR(a->GetCuePosition(T::ptStartNext), 80.5, 0.01);
    EXPECT_EQ(fReports, (std::vector<TReport>{{QStringLiteral("Set Start Next"), -1}}));

    // With Shift: the fade-out, from the effective end (the start-next) on.
    fReports.clear();
    Drag(x, y, x + 10, y, Qt::ShiftModifier);
    EXPECT_NEAR(a->GetCuePosition(T::ptFadeOut), 80.5 + 1.9, 0.01);
    EXPECT_NEAR(a->GetCuePosition(T::ptStartNext), 80.5, 0.01);
    EXPECT_EQ(fReports, (std::vector<TReport>{{QStringLiteral("Set Fade Out"), -1}}));

    // Beyond the previous file's end the start-next goes, still reported as set.
    fReports.clear();
    Drag(x, y, x + 200, y);
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptStartNext), 0);
    EXPECT_EQ(fReports, (std::vector<TReport>{{QStringLiteral("Set Start Next"), -1}}));
}

// With one item there is no mix point: dragging in its waveform changes nothing, and the
// ramp overlays are not offered.
TEST_F(MultiWaveformEditorTest, OneItemHasNoMixPoint) {
    const auto a = NewItem(QStringLiteral("A"));
    a->SetCuePosition(T::ptRamp1, 10);
    Load({a});
    const int y = RowY(0);
    Drag(500, y, 300, y);
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptStartNext), 0);
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptFadeOut), 0);
    EXPECT_TRUE(fReports.empty());
    fEditor.PreparePopupMenu(500, y);
    for (int ramp = 1; ramp <= 3; ++ramp)
        EXPECT_FALSE(fEditor.RampOverlayAction(ramp)->isEnabled()) << ramp;
}

// A dragged marker is stored on release; dragged out of its row it is removed. A press
// without a move changes nothing and leaves no temporary position behind.
TEST_F(MultiWaveformEditorTest, AMarkerIsMovedOrDeletedByDragging) {
    const auto a = NewItem(QStringLiteral("A"));
    const auto b = NewItem(QStringLiteral("B"));
    b->SetCuePosition(T::ptOutro, 50);
    Load({a, b});
    const int y = RowY(1);
    const int x = Column(1, 50);
    Mouse(QEvent::MouseButtonPress, x, y);
    Mouse(QEvent::MouseButtonRelease, x, y);
    EXPECT_DOUBLE_EQ(b->GetCuePosition(T::ptOutro), 50);
    EXPECT_DOUBLE_EQ(fEditor.GetInfo(1).TempPosition, -1);
    EXPECT_TRUE(fReports.empty());
    EXPECT_EQ(fEditor.GetItemIndex(), 1);

    Drag(x, y, x + 19, y);
    EXPECT_NEAR(b->GetCuePosition(T::ptOutro), 50 + 19 * 0.2, 1e-9);
    Drag(x + 19, y, x + 30, RowY(0));
    EXPECT_DOUBLE_EQ(b->GetCuePosition(T::ptOutro), 0);
    EXPECT_EQ(fReports, (std::vector<TReport>{{QStringLiteral("Move Outro"), -1},
                                              {QStringLiteral("Delete Outro"), -1}}));
}

// The exact pass comes first: a marker one column away is found only when nothing lies
// exactly under the pointer.
TEST_F(MultiWaveformEditorTest, TheExactHitComesBeforeTheNearOne) {
    const auto a = NewItem(QStringLiteral("A"), 200);
    Load({a});
    ASSERT_DOUBLE_EQ(fEditor.GetResolution(), 5);
    a->SetCuePosition(T::ptCueIn, 20);    // column 100
    a->SetCuePosition(T::ptOutro, 20.25); // column 101
    const int y = RowY(0) + 20;
    EXPECT_EQ(fEditor.HitTest(101, y).CuePositionType, T::ptOutro);
    EXPECT_EQ(fEditor.HitTest(100, y).CuePositionType, T::ptCueIn);
    const TWaveformHitInfo near = fEditor.HitTest(102, y);
    EXPECT_EQ(near.HitType, TWaveformHitType::htCuePosition);
    EXPECT_EQ(near.CuePositionType, T::ptOutro);
    EXPECT_EQ(fEditor.HitTest(104, y).HitType, TWaveformHitType::htWaveform);
}

// Envelope points: a click reports a move; dragged out of the lane and back the point is
// kept; released outside it is deleted. A click on the envelope line adds nothing, a drag
// from it adds a point.
TEST_F(MultiWaveformEditorTest, EnvelopePointsAreMovedDeletedAndAdded) {
    const auto a = NewItem(QStringLiteral("A"), 200);
    Load({a});
    const IEnvelopePtr envelope = a->GetVolumeEnvelope();
    envelope->AddPoint(100, -6, QString());
    const QRect rect = fEditor.GetInfo(0).DrawRect;
    const int x = Column(0, 100);
    const int y = rect.top() + 10;
    Mouse(QEvent::MouseButtonPress, x, y);
    Mouse(QEvent::MouseButtonRelease, x, y);
    ASSERT_EQ(envelope->GetCount(), 1);
    EXPECT_DOUBLE_EQ(envelope->GetItem(0)->GetPosition(), 100);

    Mouse(QEvent::MouseButtonPress, x, y);
    Mouse(QEvent::MouseMove, x, rect.top() - 20);
    Mouse(QEvent::MouseMove, x + 10, y);
    Mouse(QEvent::MouseButtonRelease, x + 10, y);
    ASSERT_EQ(envelope->GetCount(), 1);
    EXPECT_DOUBLE_EQ(envelope->GetItem(0)->GetPosition(), 102);

    Drag(x + 10, y, x + 10, rect.bottom() + 20);
    EXPECT_EQ(envelope->GetCount(), 0);

    envelope->Clear();
    const int middle = int(std::trunc(rect.top() + rect.height() / 2.0));
    const int line = middle - EnvelopeValueToOffset(rect, 0);
    Mouse(QEvent::MouseButtonPress, 300, line);
    Mouse(QEvent::MouseButtonRelease, 300, line);
    EXPECT_EQ(envelope->GetCount(), 0);
    Drag(300, line, 310, middle - 10);
    ASSERT_EQ(envelope->GetCount(), 1);
    EXPECT_DOUBLE_EQ(envelope->GetItem(0)->GetPosition(), 62);
    EXPECT_EQ(fReports, (std::vector<TReport>{{QStringLiteral("Move envelope point"), -1},
                                              {QStringLiteral("Move envelope point"), -1},
                                              {QStringLiteral("Delete envelope point"), -1},
                                              {QStringLiteral("Add envelope point"), -1}}));
}

// A cue data item follows the mouse at once and is no undo step.
TEST_F(MultiWaveformEditorTest, ACueDataItemMovesAtOnceWithoutAReport) {
    const auto a = NewItem(QStringLiteral("A"), 200);
    Load({a});
    const auto marker = CreateObject<TTrackCueDataItem>(fInstance, 40);
    a->GetCueData()->Add(marker);
    const int y = RowY(0) + 20;
    Mouse(QEvent::MouseButtonPress, 200, y);
    Mouse(QEvent::MouseMove, 250, y);
    EXPECT_DOUBLE_EQ(marker->GetPosition(), 50);
    Mouse(QEvent::MouseButtonRelease, 250, y);
    EXPECT_TRUE(fReports.empty());
}

// The ramp overlay starts the item where the previous one's last seconds begin, with its
// ramp on the previous item's end, and lays its three envelope points; laid again it replaces
// only them. A ramp longer than the previous item's playable length is shortened to it.
TEST_F(MultiWaveformEditorTest, TheRampOverlayLaysTheIntroUnderThePreviousEnd) {
    const auto a = NewItem(QStringLiteral("A"));
    const auto b = NewItem(QStringLiteral("B"));
    a->SetCuePosition(T::ptCueIn, 5);
    a->SetCuePosition(T::ptCueOut, 95);
    b->SetCuePosition(T::ptCueIn, 2);
    b->SetCuePosition(T::ptRamp2, 12);
    b->GetVolumeEnvelope()->AddPoint(50, -3, QStringLiteral("mine"));
    Load({a, b});
    const int y = RowY(1);
    fEditor.PreparePopupMenu(Column(1, 60), y);
    EXPECT_FALSE(fEditor.RampOverlayAction(1)->isEnabled());
    ASSERT_TRUE(fEditor.RampOverlayAction(2)->isEnabled());
    for (int repeat = 0; repeat < 2; ++repeat)
        fEditor.RampOverlayAction(2)->trigger();
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptStartNext), 85);
    const IEnvelopePtr envelope = b->GetVolumeEnvelope();
    ASSERT_EQ(envelope->GetCount(), 4);
    std::vector<std::tuple<QString, TTimeValue, float>> points;
    for (int i = 0; i < envelope->GetCount(); ++i)
        points.emplace_back(envelope->GetItem(i)->GetTag(), envelope->GetItem(i)->GetPosition(),
                            envelope->GetItem(i)->GetValue());
    std::sort(points.begin(), points.end(),
              [](const auto& iLeft, const auto& iRight) { return std::get<1>(iLeft) < std::get<1>(iRight); });
    EXPECT_EQ(points, (std::vector<std::tuple<QString, TTimeValue, float>>{
                          {QStringLiteral("#ramp_in#"), 0, -6.0f},
                          {QStringLiteral("#ramp_fade#"), 11.75, -6.0f},
                          {QStringLiteral("#ramp_full#"), 12.25, 0.0f},
                          {QStringLiteral("mine"), 50, -3.0f}}));
    EXPECT_EQ(fReports, (std::vector<TReport>{{QStringLiteral("Ramp 2 overlay"), -1},
                                              {QStringLiteral("Ramp 2 overlay"), -1}}));
    // The ramp lies on the previous item's cue-out.
    EXPECT_DOUBLE_EQ(fEditor.GetInfo(1).PlaybackOffset + 12, 95);

    // 200 s of ramp against 90 s of the previous item.
    b->SetCuePosition(T::ptRamp2, 202);
    b->SetDuration(300);
    fEditor.grab();
    fEditor.PreparePopupMenu(Column(1, 60), y);
    fEditor.RampOverlayAction(2)->trigger();
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptStartNext), 5);
    TTimeValue full = -1;
    for (int i = 0; i < envelope->GetCount(); ++i)
        if (envelope->GetItem(i)->GetTag() == QLatin1String("#ramp_full#"))
            full = envelope->GetItem(i)->GetPosition();
    EXPECT_DOUBLE_EQ(full, 92.25);
}

// A marker dragged in from a marker source is shown where it is over the selected row and
// set where it is dropped; dropped after it left the row it sets nothing.
TEST_F(MultiWaveformEditorTest, AMarkerDroppedOnTheSelectedRowIsSetThere) {
    const auto a = NewItem(QStringLiteral("A"));
    const auto b = NewItem(QStringLiteral("B"));
    Load({a, b});
    TMarkerSource source(T::ptStartNext);
    EXPECT_FALSE(fEditor.MarkerDragEnter(source, QPoint(100, RowY(0)))) << "no row selected";
    Mouse(QEvent::MouseButtonPress, 100, RowY(0));
    Mouse(QEvent::MouseButtonRelease, 100, RowY(0));
    ASSERT_EQ(fEditor.GetItemIndex(), 0);

    fEditor.grab();
    ASSERT_TRUE(fEditor.MarkerDragEnter(source, QPoint(300, RowY(0))));
    // The start-next being dragged moves the next row with it.
    EXPECT_DOUBLE_EQ(fEditor.GetInfo(1).PlaybackOffset, 60);
    fEditor.MarkerDragMove(QPoint(250, RowY(0)));
    fEditor.MarkerDrop(QPoint(250, RowY(0)));
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptStartNext), 50);
    EXPECT_DOUBLE_EQ(fEditor.GetInfo(0).TempPosition, -1);

    TMarkerSource fade(T::ptFadeOut);
    ASSERT_TRUE(fEditor.MarkerDragEnter(fade, QPoint(200, RowY(0))));
    fEditor.MarkerDragMove(QPoint(200, RowY(1)));
    EXPECT_DOUBLE_EQ(fEditor.GetInfo(0).TempPosition, -1) << "the drag left the row";
    fEditor.MarkerDrop(QPoint(200, RowY(1)));
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptFadeOut), 0);
    EXPECT_EQ(fReports, (std::vector<TReport>{{QStringLiteral("Set Start Next"), -1}}));
}

// Positions exchanged with the host count from the first item's Cue In.
TEST_F(MultiWaveformEditorTest, HostPositionsCountFromTheFirstCueIn) {
    const auto a = NewItem(QStringLiteral("A"));
    a->SetCuePosition(T::ptCueIn, 10);
    Load({a, NewItem(QStringLiteral("B"))});
    std::vector<TTimeValue> requests;
    fEditor.OnSetPosition = [&](TTimeValue iPosition) { requests.push_back(iPosition); };
    const int timeline = fEditor.GetTimelineRect().center().y();
    Mouse(QEvent::MouseButtonPress, 500, timeline);
    Mouse(QEvent::MouseButtonRelease, 500, timeline);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NEAR(requests[0], fEditor.XToTime(500) - 10, 1e-9);
}

} // namespace

namespace {

// The wheel with Ctrl shows fewer or more rows, with Shift scrolls them; the vertical bar
// follows, and only the shown rows are placed.
TEST_F(MultiWaveformEditorTest, TheWheelChangesTheRowsShown) {
    Load({NewItem(QStringLiteral("A")), NewItem(QStringLiteral("B")), NewItem(QStringLiteral("C"))});
    const auto wheel = [&](int iDelta, Qt::KeyboardModifiers iModifiers, int iY) {
        const QPointF point(500, iY);
        QWheelEvent event(point, fEditor.mapToGlobal(point), QPoint(), QPoint(0, iDelta), Qt::NoButton,
                          iModifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&fEditor, &event);
    };
    ASSERT_EQ(fEditor.GetVisibleRows(), 3);
    const int lower = fEditor.height() * 3 / 4;
    wheel(120, Qt::ControlModifier, lower);
    EXPECT_EQ(fEditor.GetVisibleRows(), 2);
    EXPECT_EQ(fEditor.GetFirstRow(), 1) << "one row fewer below the middle moves the first row down";
    EXPECT_FALSE(fEditor.GetInfo(0).DrawRect.isValid());
    EXPECT_TRUE(fEditor.GetInfo(2).DrawRect.isValid());
    EXPECT_EQ(fEditor.VerticalScrollBar()->value(), 1);
    EXPECT_EQ(fEditor.VerticalScrollBar()->maximum(), 1);
    wheel(-120, Qt::ShiftModifier, 50);
    EXPECT_EQ(fEditor.GetFirstRow(), 0);
    wheel(-120, Qt::ShiftModifier, 50);
    EXPECT_EQ(fEditor.GetFirstRow(), 0) << "not above the first row";
    wheel(-120, Qt::ControlModifier, 50);
    EXPECT_EQ(fEditor.GetVisibleRows(), 3);
    wheel(-120, Qt::ControlModifier, 50);
    EXPECT_EQ(fEditor.GetVisibleRows(), 3) << "not more rows than items";
    const double resolution = fEditor.GetResolution();
    wheel(120, Qt::NoModifier, 50);
    EXPECT_DOUBLE_EQ(fEditor.GetResolution(), resolution * 2);
}

} // namespace
