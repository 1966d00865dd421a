/*
 * Tests the controller that turns text commands and pre-listen calls into messages for its
 * observers, and that also is the list of configured remotes. The fixture observes the controller
 * through a message queue and records what arrives, leaving out list changes. Delivery is
 * asynchronous, so a test acts first and then calls Received, which waits and returns only what is
 * new.
 */
#include "Classes/ConfigObjectListFixtures.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Factory.h"

#include <gtest/gtest.h>

namespace {

class TFixtureRemote : public TConfigObject, public virtual IRemote {
    ONDALIS_OBJECT(TFixtureRemote, TConfigObject, ClassIDAttribute("FixtureRemote"))
public:
    using TConfigObject::TConfigObject;
    void RaiseCommand(const QString& iCommand) {
        // The command travels as a message, so it reaches the controller only while the controller
        // observes this remote.
        SendMessageWithData(QStringLiteral("REMOTE_COMMAND"), {iCommand});
    }
};

class RemoteControllerTest : public ::testing::Test {
protected:
    RemoteControllerTest() {
        // The list's own change messages are of no interest here.
        fQueue.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (!m->GetMessageType().startsWith("LIST_"))
                fReceived.Record(m);
        });
        // The handler is set before the queue is registered, so no message can arrive without
        // being recorded.
        fController->AddObserver(fQueue.GetHandle());
    }
    // What the observer received since the last call, once everything sent so far was
    // delivered.
    QStringList Received() {
        EXPECT_TRUE(WaitForDelivery(fInstance));
        QStringList result;
        const auto messages = fReceived.Messages();
        // The exchange yields the old position and stores the new one: with 2 messages seen and 3
        // recorded, the copy starts at index 2 and fSeen becomes 3. The position is taken from the
        // local snapshot, so a message recorded meanwhile is left for the next call.
        for (const IBaseMessagePtr& m : std::vector(messages.begin() + std::exchange(fSeen, messages.size()),
                                                    messages.end())) {
            EXPECT_EQ(m->GetSender(), fController->GetObjectID());
            result.append(m->GetDataCount() ? m->GetMessageType() + ' ' + m->GetData(0).toString()
                                            : m->GetMessageType());
        }
        return result;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    IRemoteControllerPtr fController = fInstance->GetRemoteController();
    TMessageRecorder fReceived;
    std::size_t fSeen = 0;
    // Declared last and therefore destroyed first, because its handler writes to fReceived through
    // the fixture.
    TDefaultMessageQueue fQueue{fInstance, QStringLiteral("TCommandObserver")};
};

TEST_F(RemoteControllerTest, CommandsAreSplitAtSemicolonsTrimmedAndSentInOrder) {
    struct TCase {
        QString Text;
        QStringList Sent;
    };
    // Pieces are trimmed and blank ones dropped, while inner spaces stay. " ; ;; " splits into
    // four blank pieces and sends nothing.
    const TCase cases[] = {
        {"AUTOMATION 1 ON;PLAYER 1-1 START", {"EXECUTE AUTOMATION 1 ON", "EXECUTE PLAYER 1-1 START"}},
        {"  ON AIR \t", {"EXECUTE ON AIR"}},
        {"A;;B", {"EXECUTE A", "EXECUTE B"}},
        {";B", {"EXECUTE B"}},
        {"A;", {"EXECUTE A"}},
        {"A ; B", {"EXECUTE A", "EXECUTE B"}},
        {" ; ;; ", {}},
        {"", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        fController->ExecuteCommand(c.Text);
        EXPECT_EQ(Received(), c.Sent);
    }
}

// Messages mark the steps between 0 and 1 only. The counts 1, 2, 1, 0 give one PFL_ON at the first
// step and one PFL_OFF at the last.
TEST_F(RemoteControllerTest, OverlappingPreListensAnnounceTheFirstStartAndTheLastEnd) {
    fController->BeginPFL();
    fController->BeginPFL();
    EXPECT_EQ(fController->GetPFLCount(), 2);
    fController->EndPFL();
    fController->EndPFL();
    EXPECT_EQ(Received(), (QStringList{"PFL_ON", "PFL_OFF"}));

    // An extra end is counted: the next start only brings the count back to 0.
    fController->EndPFL();
    EXPECT_EQ(fController->GetPFLCount(), -1);
    // The count goes from -1 to 0 silently, and the second call takes it to 1 and sends PFL_ON.
    fController->BeginPFL();
    fController->BeginPFL();
    EXPECT_EQ(Received(), QStringList{"PFL_ON"});
}

TEST_F(RemoteControllerTest, ACommandRaisedByARemoteOfTheListIsExecuted) {
    // The type has to be registered before SetConfig, which creates the remote from the section's
    // "Type" by its class ID.
    fInstance->GetFactory().RegisterClass<IRemote>(TFixtureRemote::ClassType().CreateAdapter(), 0);
    fController->SetConfig(Sections({{"Type=FixtureRemote"}}));
    ASSERT_EQ(fController->GetCount(), 1);
    auto remote = std::dynamic_pointer_cast<TFixtureRemote>(fController->GetItem(0));
    ASSERT_NE(remote, nullptr);
    remote->RaiseCommand("ON AIR;PLAYER 1-1 START");
    // Handled on the dispatcher's thread, which then posts the commands.
    ASSERT_TRUE(fReceived.WaitFor(2));
    EXPECT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(Received(), (QStringList{"EXECUTE ON AIR", "EXECUTE PLAYER 1-1 START"}));

    // Once removed, the remote no longer reaches the controller.
    auto gone = std::dynamic_pointer_cast<TFixtureRemote>(fController->GetItem(0));
    // The pointers held here keep the remote alive after the list drops it, so the silence that
    // follows comes from the cut connection and not from a destroyed sender.
    fController->Clear();
    gone->RaiseCommand("OFF AIR");
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(RemoteControllerTest, TheInstancesControllerIsTheRemoteListStoredAsRemoteSections) {
    EXPECT_EQ(fController->GetSectionPrefix(), "Remote");
    // An edited copy is a passive remote list, not a second controller.
    auto copy = fController->CreateEmpty();
    EXPECT_EQ(std::dynamic_pointer_cast<IRemoteController>(copy), nullptr);
    auto list = std::dynamic_pointer_cast<TConfigObjectList>(copy);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsPassive());
    EXPECT_NE(std::dynamic_pointer_cast<IRemoteList>(copy), nullptr);
}

TEST(InstanceServices, TheInstanceIsFreedWithItsServices) {
    // Uses an instance of its own, since the fixture's members would hold strong references until
    // the test ends.
    std::weak_ptr<TInstanceData> weak;
    std::weak_ptr<IRemoteController> controller;
    {
        auto instance = MakeTestInstance();
        weak = instance;
        controller = instance->GetRemoteController();
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(controller.expired());
}

} // namespace
