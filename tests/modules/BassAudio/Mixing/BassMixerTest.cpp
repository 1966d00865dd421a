/*
 * Checks when mixers report that they turn active or inactive, alone and in a chain. A mixer keeps
 * a list of source handles and sends a message when the list gets its first entry or loses its
 * last. A mixer with a parent passes this on by entering itself in the parent's list or leaving
 * it. The tests register one observer with the mixers and compare the messages of a single sender,
 * which pile up over a test, so later expectations repeat the earlier ones.
 */
#include "modules/BassAudio/Mixing/BassMixer.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Mixers on stereo mixer streams, and the mixer messages that reach an observer, by sender.
class BassMixerTest : public testing::Test {
protected:
    // The instance has to stay declared before the observer, which is constructed from it.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TMessageRecorder fReceived;
    TDefaultMessageQueue fObserver{fInstance, QStringLiteral("TObserver")};

    void SetUp() override {
        // Other message types are dropped here, so the lists compared in the tests hold nothing
        // but the activity of mixers.
        fObserver.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType().startsWith(QStringLiteral("MIXER_")))
                fReceived.Record(m);
        });
    }
    static TMixerStreamPtr Stream(int iChannels = 2) {
        return TMixerStream::Create(44100, iChannels, mfNonStop);
    }
    // The concrete type is handed back, so that the result can serve as the parent of another
    // mixer and still be used by its own type.
    template <class T>
    std::shared_ptr<T> Observed(std::shared_ptr<T> iMixer) {
        iMixer->AddObserver(fObserver.GetHandle());
        return iMixer;
    }
    // The message types from iMixer that have arrived by now, in order.
    std::vector<QString> From(const IBassMixerPtr& iMixer) {
        // Messages reach the observer through a queue, not within the call that causes them, so
        // delivery is awaited before the list is read. The list is not emptied afterwards.
        EXPECT_TRUE(WaitForDelivery(fInstance));
        std::vector<QString> types;
        for (const auto& m : fReceived.Messages())
            if (m->GetSender() == iMixer->GetObjectID())
                types.push_back(m->GetMessageType());
        return types;
    }
};

using TTypes = std::vector<QString>;
const QString cActive = QStringLiteral("MIXER_ACTIVE");
const QString cInactive = QStringLiteral("MIXER_INACTIVE");

TEST_F(BassMixerTest, TurnsActiveWithTheFirstSourceAndInactiveWithTheLast) {
    const TMixerStreamPtr stream = Stream(4);
    auto mixer = Observed(CreateObject<TBassMixer>(fInstance, stream, 2));
    EXPECT_EQ(mixer->GetChannel(), stream);
    EXPECT_EQ(mixer->GetChannelCount(), 4);
    EXPECT_EQ(mixer->GetSamplerate(), 44100);
    EXPECT_EQ(mixer->GetRegionCount(), 2);

    mixer->SourceAdded(10);
    mixer->SourceAdded(11);
    mixer->SourceRemoved(10);
    EXPECT_EQ(From(mixer), TTypes{cActive}) << "add, add, remove: still active";
    mixer->SourceRemoved(11);
    EXPECT_EQ(From(mixer), (TTypes{cActive, cInactive}));

    // The same handle reported twice is listed twice.
    mixer->SourceAdded(12);
    // The list goes from one entry to two, so no message is sent. The first removal takes away
    // just one of the two and the mixer stays active, which makes three messages so far; the
    // second removal brings the fourth.
    mixer->SourceAdded(12);
    mixer->SourceRemoved(12);
    EXPECT_EQ(From(mixer).size(), 3u);
    mixer->SourceRemoved(12);
    EXPECT_EQ(From(mixer), (TTypes{cActive, cInactive, cActive, cInactive}));
}

TEST_F(BassMixerTest, TheActivityLeavesAtTheEndOfTheOutermostUpdate) {
    auto mixer = Observed(CreateObject<TBassMixer>(fInstance, Stream(), 1));
    mixer->BeginUpdate();
    mixer->BeginUpdate();
    mixer->SourceAdded(10);
    mixer->EndUpdate();
    EXPECT_EQ(From(mixer), TTypes{}) << "sent inside the update";
    mixer->SourceRemoved(10);
    // The list goes from one entry to none and back to one inside the update. The changes do not
    // cancel out: the three messages are held back and then arrive in their order.
    mixer->SourceAdded(11);
    EXPECT_EQ(From(mixer), TTypes{});
    mixer->EndUpdate();
    EXPECT_EQ(From(mixer), (TTypes{cActive, cInactive, cActive}));
}

TEST_F(BassMixerTest, RemovingAnUnlistedSourceIsAnAssertionAndChangesNothing) {
    auto mixer = Observed(CreateObject<TBassMixer>(fInstance, Stream(), 1));
    mixer->SourceAdded(10);
    EXPECT_EQ(ErrorOf([&] { mixer->SourceRemoved(99); }), QStringLiteral("Assertion failure"));
    EXPECT_THROW(mixer->SourceRemoved(99), EAssertionFailed);
    // One removal is enough to turn the mixer inactive, which shows that the two failed ones
    // neither took out 10 nor added anything.
    mixer->SourceRemoved(10);
    EXPECT_EQ(From(mixer), (TTypes{cActive, cInactive})) << "10 was still listed after the failed removals";
}

// Two sources on one logical output, each through its own view: the output's mixer lists
// both views, the physical mixer the output once.
TEST_F(BassMixerTest, ActivityPropagatesUpAChainOneLevelAtATime) {
    auto physical = Observed(CreateObject<TBassMixer>(fInstance, Stream(4), 2));
    auto output = Observed(CreateObject<TBassMixerWithParent>(fInstance, physical, Stream(), 1));
    auto locker = std::make_shared<IInterface>();
    auto first = Observed(CreateObject<TBassSlaveMixer>(fInstance, output, locker));
    auto second = Observed(CreateObject<TBassSlaveMixer>(fInstance, output, locker));
    EXPECT_EQ(first->GetChannel(), output->GetChannel()) << "a view plays into its parent's own stream";
    EXPECT_EQ(first->GetRegionCount(), 1);

    first->SourceAdded(100);
    // The second view turns active itself and becomes the output's second entry. The output was
    // active already, so it sends nothing and the physical mixer is not told again.
    second->SourceAdded(200);
    EXPECT_EQ(From(first), TTypes{cActive});
    EXPECT_EQ(From(second), TTypes{cActive});
    EXPECT_EQ(From(output), TTypes{cActive});
    EXPECT_EQ(From(physical), TTypes{cActive});

    first->SourceRemoved(100);
    EXPECT_EQ(From(first), (TTypes{cActive, cInactive}));
    EXPECT_EQ(From(output), TTypes{cActive}) << "the second view is still active";
    second->SourceRemoved(200);
    EXPECT_EQ(From(output), (TTypes{cActive, cInactive}));
    EXPECT_EQ(From(physical), (TTypes{cActive, cInactive}));
}

TEST_F(BassMixerTest, AParentedMixerThatGoesWhileActiveLeavesItsParent) {
    auto physical = Observed(CreateObject<TBassMixer>(fInstance, Stream(), 1));
    auto output = CreateObject<TBassMixerWithParent>(fInstance, physical, Stream(), 1);
    auto locker = std::make_shared<IInterface>();
    auto view = CreateObject<TBassSlaveMixer>(fInstance, output, locker);
    // Two sources in the view still make a single entry in the output, since the view enters
    // itself only when it turns active.
    view->SourceAdded(1);
    view->SourceAdded(2);
    // One reference is the test's own, the other is held by the view.
    EXPECT_EQ(locker.use_count(), 2);

    view.reset();
    EXPECT_EQ(locker.use_count(), 1) << "the view's hold on the device ends with it";
    EXPECT_EQ(From(physical), (TTypes{cActive, cInactive})) << "its one entry taken back from the output";
    // The view's entry stood under the handle of the output's stream. Another removal must fail,
    // because a second entry left behind would keep the output active for good.
    EXPECT_THROW(output->SourceRemoved(output->GetChannel()->Handle()), EAssertionFailed) << "and only one";
}

} // namespace
