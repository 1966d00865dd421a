/*
 * Checks TBaseRemote through a small subclass that notes each activation and deactivation together
 * with the setting it sees at that moment. Each test builds its own TRemoteFixture, whose
 * AddRemote configures the remote, adds it to the instance's controller and switches it on.
 * Commands and pre-listen changes arrive as messages, so those tests wait for delivery before they
 * compare results.
 */
#include "Classes/Remote/BaseRemote.h"

#include "Classes/RemoteFixtures.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class TProbeRemote : public TBaseRemote {
    ONDALIS_OBJECT(TProbeRemote, TBaseRemote, ClassIDAttribute("Probe"), ClassDescriptionAttribute("Probe"))
    ONDALIS_PERSISTENT_FIELDS(TProbeRemote, PersistentString(&TProbeRemote::fSetting, "Setting"))
public:
    using TBaseRemote::TBaseRemote;
    QStringList Starts() { return GetLocked(fStarts); }

protected:
    // The text is built from fSetting as it is during the call, so the list also shows whether a
    // new setting was stored before or after a switch.
    void DoActivate() override { fStarts << QStringLiteral("on ") + fSetting; }
    void DoDeactivate() override { fStarts << QStringLiteral("off ") + fSetting; }

private:
    QString fSetting;
    QStringList fStarts;
};

TEST(BaseRemote, ACommandTextGoesToTheControllerWholeAndRunsCommandByCommand) {
    TRemoteFixture f;
    const auto remote = f.AddRemote<TProbeRemote>({});
    // Declared before the observer, whose callback refers to it, so that it is destroyed after the
    // observer.
    TMessageRecorder raised;
    TDefaultMessageQueue observer(f.fInstance, QStringLiteral("TRemoteObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType() == QStringLiteral("REMOTE_COMMAND"))
            raised.Record(m);
    });
    observer.BeginObserve(remote);
    remote->ExecuteCommand(QString());
    remote->ExecuteCommand(QStringLiteral("ON AIR; PLAYER 1-1 START"));
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"ON AIR", "PLAYER 1-1 START"}));
    // Two calls but one message: the empty text raises none, and the two commands travel in one
    // text.
    ASSERT_EQ(raised.Count(), 1U);
    EXPECT_EQ(raised.Messages()[0]->GetData(0).toString(), "ON AIR; PLAYER 1-1 START");
    EXPECT_EQ(raised.Messages()[0]->GetSender(), remote->GetObjectID());
    observer.EndObserve(remote);
    raised.Clear();
}

TEST(BaseRemote, FollowsThePreListenFromItsNextChangeOn) {
    TRemoteFixture f;
    f.fInstance->IncPFLCount();
    ASSERT_TRUE(WaitForDelivery(f.fInstance));
    // Made while pre-listen is on: it learns of it only at the next change.
    const auto remote = f.AddRemote<TProbeRemote>({});
    EXPECT_FALSE(remote->GetPFLActive());
    // Down and up again, so that the remote sees a change that ends with pre-listen on.
    f.fInstance->DecPFLCount();
    f.fInstance->IncPFLCount();
    ASSERT_TRUE(WaitForDelivery(f.fInstance));
    EXPECT_TRUE(remote->GetPFLActive());
    f.fInstance->DecPFLCount();
    ASSERT_TRUE(WaitForDelivery(f.fInstance));
    EXPECT_FALSE(remote->GetPFLActive());
}

TEST(BaseRemote, ChangedSettingsRestartAWorkingRemoteAndUnchangedOnesDoNot) {
    TRemoteFixture f;
    const auto remote = f.AddRemote<TProbeRemote>({"Setting=a"});
    const auto apply = [&](const QString& iLine) {
        auto values = std::make_shared<TConfigStringList>();
        values->Add(iLine);
        remote->SetConfig(values);
    };
    apply("Setting=a");
    apply("Setting=b");
    // Switching on gives "on a" and the repeated "a" adds nothing. The change gives "off b", not
    // "off a", because the new value is already in place when the remote is switched off.
    EXPECT_EQ(remote->Starts(), (QStringList{"on a", "off b", "on b"}));
}

} // namespace
