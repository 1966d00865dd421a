#include "Playlist/Cues/Envelope.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class EnvelopeTest : public testing::Test {
protected:
    std::shared_ptr<TEnvelope> NewEnvelope(float iBegin = 0, float iEnd = 0) {
        return CreateObject<TEnvelope>(fInstance, iBegin, iEnd);
    }
    void Observe(const IEnvelopePtr& iEnvelope) {
        fObserver.SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
        iEnvelope->AddObserver(fObserver.GetHandle());
    }
    // The messages seen by the time every earlier message was delivered.
    std::vector<QString> Settle() {
        // Twice: a point's change reaches the envelope first, the envelope's message follows.
        EXPECT_TRUE(WaitForDelivery(fInstance));
        EXPECT_TRUE(WaitForDelivery(fInstance));
        return fReceived.Types();
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // Before the queue, which may still deliver until it is gone.
    TMessageRecorder fReceived;
    TDefaultMessageQueue fObserver{fInstance, QStringLiteral("TEnvelopeObserver")};
};

TEST_F(EnvelopeTest, LevelsOfEmptyEnvelopes) {
    EXPECT_FLOAT_EQ(NewEnvelope()->GetValueAtPosition(3, 10), 0);
    const auto fade = NewEnvelope(0, -999);
    EXPECT_NEAR(fade->GetValueAtPosition(5, 10), -6.0206, 0.001); // gain 0.5
    EXPECT_FLOAT_EQ(fade->GetValueAtPosition(12, 10), -999);      // beyond the end: the end
    EXPECT_FLOAT_EQ(fade->GetValueAtPosition(0, 10), 0);
    // No span at all: the level before it.
    EXPECT_FLOAT_EQ(NewEnvelope(-3, -999)->GetValueAtPosition(0, 0), -3);
}

TEST_F(EnvelopeTest, InterpolatesLinearlyInGainBetweenPoints) {
    const auto envelope = NewEnvelope();
    envelope->AddPoint(2, -10, QString());
    envelope->AddPoint(4, -10, QString());
    EXPECT_NEAR(envelope->GetValueAtPosition(3, 10), -10, 0.0001);
    EXPECT_FLOAT_EQ(envelope->GetValueAtPosition(2, 10), -10);
    // Before the first point from the begin level, after the last towards the end level.
    EXPECT_NEAR(envelope->GetValueAtPosition(1, 10), 20 * std::log10((1 + std::pow(10.0, -0.5)) / 2), 0.001);
    EXPECT_NEAR(envelope->GetValueAtPosition(7, 10), 20 * std::log10((1 + std::pow(10.0, -0.5)) / 2), 0.001);
}

TEST_F(EnvelopeTest, ARampShorterThanASecondRunsOverItsRealSpan) {
    const auto envelope = NewEnvelope();
    envelope->AddPoint(2, 0, QString());
    envelope->AddPoint(2.5, -999, QString());
    EXPECT_NEAR(envelope->GetValueAtPosition(2.25, 10), -6.0206, 0.001); // halfway: gain 0.5
    // Just before its end the ramp has nearly arrived: no jump at the last point.
    EXPECT_LT(envelope->GetValueAtPosition(2.4999, 10), -60);
    EXPECT_FLOAT_EQ(envelope->GetValueAtPosition(2.5, 10), -999);
}

TEST_F(EnvelopeTest, SortedViewAndInsertionOrder) {
    const auto envelope = NewEnvelope();
    envelope->AddPoint(5, -1, QStringLiteral("a"));
    envelope->AddPoint(1, -2, QStringLiteral("b"));
    envelope->AddPoint(5, -3, QStringLiteral("c"));
    EXPECT_DOUBLE_EQ(envelope->GetItem(0)->GetPosition(), 5);
    EXPECT_DOUBLE_EQ(envelope->GetPosition(0), 1);
    EXPECT_FLOAT_EQ(envelope->GetValue(0), -2);
    // Equal positions keep the list order.
    EXPECT_FLOAT_EQ(envelope->GetValue(1), -1);
    EXPECT_FLOAT_EQ(envelope->GetValue(2), -3);
    TTimeValueArray positions;
    TSingleArray values;
    envelope->GetSortedPoints(positions, values);
    EXPECT_EQ(positions, (TTimeValueArray{1, 5, 5}));
    EXPECT_EQ(values, (TSingleArray{-2, -1, -3}));
    EXPECT_THROW(envelope->GetPosition(3), ERangeError);
    EXPECT_THROW(envelope->GetValue(-1), ERangeError);
}

TEST_F(EnvelopeTest, AChangedPointResortsTheViewWithOneMessage) {
    const auto envelope = NewEnvelope();
    const IEnvelopePointPtr point = envelope->AddPoint(1, -2, QString());
    envelope->AddPoint(3, -4, QString());
    Observe(envelope);
    point->SetPosition(6);
    EXPECT_EQ(Settle(), std::vector<QString>{QStringLiteral("ENVELOPE_CHANGE")});
    EXPECT_DOUBLE_EQ(envelope->GetPosition(1), 6);
    EXPECT_FLOAT_EQ(envelope->GetValue(1), -2);
}

TEST_F(EnvelopeTest, RemoveByTag) {
    const auto envelope = NewEnvelope();
    envelope->AddPoint(1, -2, QStringLiteral("tool"));
    envelope->AddPoint(2, -2, QStringLiteral("Tool"));
    envelope->AddPoint(3, -2, QStringLiteral("tool"));
    Observe(envelope);
    envelope->RemoveByTag(QStringLiteral("other"));
    EXPECT_TRUE(Settle().empty());
    envelope->RemoveByTag(QStringLiteral("tool"));
    EXPECT_EQ(Settle(), std::vector<QString>{QStringLiteral("ENVELOPE_CHANGE")});
    ASSERT_EQ(envelope->GetCount(), 1);
    EXPECT_EQ(envelope->GetItem(0)->GetTag(), QStringLiteral("Tool"));
}

TEST_F(EnvelopeTest, MergeAddsTheOtherLevelAtEachPoint) {
    const auto single = NewEnvelope();
    single->AddPoint(1, -6, QStringLiteral("t"));
    const IEnvelopePtr withEmpty = single->Merge(NewEnvelope(), 10);
    ASSERT_EQ(withEmpty->GetCount(), 1);
    EXPECT_DOUBLE_EQ(withEmpty->GetItem(0)->GetPosition(), 1);
    EXPECT_FLOAT_EQ(withEmpty->GetItem(0)->GetValue(), -6);
    EXPECT_EQ(withEmpty->GetItem(0)->GetTag(), QStringLiteral("t"));

    const auto other = NewEnvelope();
    other->AddPoint(3, -6, QString());
    const IEnvelopePtr merged = single->Merge(other, 10);
    ASSERT_EQ(merged->GetCount(), 2);
    // At 1 s the other envelope is a third of its way from gain 1 to gain 0.501.
    EXPECT_NEAR(merged->GetItem(0)->GetValue(), -6 - 1.5795, 0.001);
    // At 3 s this envelope is two ninths of its way from gain 0.501 back to 1.
    EXPECT_NEAR(merged->GetItem(1)->GetValue(), -6 - 4.2648, 0.001);
    EXPECT_DOUBLE_EQ(merged->GetPosition(1), 3);
}

TEST_F(EnvelopeTest, PersistedFormRoundTrips) {
    const auto envelope = NewEnvelope();
    envelope->AddPoint(1.5, -6, QStringLiteral("fade"));
    envelope->AddPoint(0, 0, QString());
    EXPECT_EQ(envelope->GetXML(false),
              QStringLiteral("<VolumeEnvelope><EnvelopePoint Position=\"1.500\" Value=\"-6\" Tag=\"fade\"/>"
                             "<EnvelopePoint/></VolumeEnvelope>"));

    // Every child element is a point, whatever its name or class.
    const auto loaded = NewEnvelope();
    const ISXMLDocumentPtr document = CreateXMLDocFromXML(
        QStringLiteral("<VolumeEnvelope><Point Class=\"Whatever\" Position=\"2.000\" Value=\"-3\"/>"
                       "<EnvelopePoint Position=\"1.000\"/></VolumeEnvelope>"));
    loaded->LoadFromXML(document->GetDocumentElement());
    ASSERT_EQ(loaded->GetCount(), 2);
    EXPECT_FLOAT_EQ(loaded->GetItem(0)->GetValue(), -3);
    EXPECT_DOUBLE_EQ(loaded->GetPosition(0), 1);
    EXPECT_EQ(loaded->GetItem(1)->GetTag(), QString());

    const auto fromStorage = NewEnvelope();
    fromStorage->Load(envelope->Save(0));
    EXPECT_EQ(fromStorage->GetXML(false), envelope->GetXML(false));
}

} // namespace
