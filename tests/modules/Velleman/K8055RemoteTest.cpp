#include "modules/Velleman/K8055Remote.h"

#include "Classes/FakeCartwall.h"
#include "Classes/RemoteFixtures.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// A stand-in for the board maker's library: a board at one card address whose inputs the test
// sets, and a record of every call in order, with the thread that made it.
class TFakeK8055Library final : public IK8055Library {
public:
    qint32 OpenDevice(qint32 iCardAddress) override {
        Record(QStringLiteral("OpenDevice(%1)").arg(iCardAddress));
        return iCardAddress == fBoardAddress ? iCardAddress : -1;
    }
    qint32 SetCurrentDevice(qint32 iCardAddress) override {
        Record(QStringLiteral("SetCurrentDevice(%1)").arg(iCardAddress));
        return iCardAddress;
    }
    void CloseDevice() override { Record(QStringLiteral("CloseDevice")); }
    qint32 ReadAllDigital() override {
        std::lock_guard lock(fLock);
        // Reads are many: only the first of a run is kept.
        if (fCalls.isEmpty() || fCalls.last() != QStringLiteral("ReadAllDigital"))
            fCalls << QStringLiteral("ReadAllDigital");
        fThreads.insert(std::this_thread::get_id());
        ++fReads;
        return fInputs;
    }
    void SetDigitalChannel(qint32 iChannel) override {
        Record(QStringLiteral("SetDigitalChannel(%1)").arg(iChannel));
    }
    void ClearDigitalChannel(qint32 iChannel) override {
        Record(QStringLiteral("ClearDigitalChannel(%1)").arg(iChannel));
    }
    void ClearAllDigital() override { Record(QStringLiteral("ClearAllDigital")); }

    void SetInputs(qint32 iInputs) {
        std::lock_guard lock(fLock);
        fInputs = iInputs;
    }
    QStringList Calls() {
        std::lock_guard lock(fLock);
        return fCalls;
    }
    int Reads() {
        std::lock_guard lock(fLock);
        return fReads;
    }
    std::size_t Threads() {
        std::lock_guard lock(fLock);
        return fThreads.size();
    }

    qint32 fBoardAddress = 0;

private:
    void Record(const QString& iCall) {
        std::lock_guard lock(fLock);
        fCalls << iCall;
        fThreads.insert(std::this_thread::get_id());
    }
    std::mutex fLock;
    qint32 fInputs = 0;
    QStringList fCalls;
    int fReads = 0;
    std::set<std::thread::id> fThreads;
};

struct TK8055Fixture : TRemoteFixture {
    TK8055Fixture() { AddInstanceClient(fInstance, fLibrary); }
    std::shared_ptr<TFakeK8055Library> fLibrary = std::make_shared<TFakeK8055Library>();
};

const QStringList cCommands = {"Port1on=ONE ON",  "Port1off=ONE OFF", "Port2on=TWO ON",
                               "Port5on=FIVE ON", "Port3on=THREE ON", "UpdateInterval=5"};

TEST(K8055Remote, AnInputOnAtTheStartAndEachChangeRunTheirCommandsInInputOrder) {
    TK8055Fixture f;
    f.fLibrary->SetInputs(0b00100);
    const auto remote = f.AddRemote<TK8055Remote>(cCommands);
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    f.fLibrary->SetInputs(0b00101);
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    // One read changes three inputs: the poll thread sends their commands one after the other.
    f.fLibrary->SetInputs(0b10110);
    ASSERT_TRUE(f.fCommands.WaitFor(5));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"THREE ON", "ONE ON", "ONE OFF", "TWO ON", "FIVE ON"}));
    remote->SetActive(false);
    EXPECT_EQ(f.fLibrary->Calls(),
              (QStringList{"OpenDevice(0)", "ReadAllDigital", "SetCurrentDevice(0)", "CloseDevice"}));
    EXPECT_EQ(f.fLibrary->Threads(), 1U) << "every call from the poll thread";
}

// Output commands queued while the remote does not work run at the next activation, in order,
// before the first read; later ones run in the poll thread as they come.
TEST(K8055Remote, OutputCommandsRunInQueueOrderBeforeTheNextRead) {
    TK8055Fixture f;
    const auto remote = CreateObject<TK8055Remote>(f.fInstance);
    remote->SetDigitalChannel(3);
    remote->ClearAllDigital();
    f.fInstance->GetRemoteController()->Add(remote);
    remote->SetActive(true);
    ASSERT_TRUE(WaitUntil([&] { return f.fLibrary->Reads() > 0; }));
    remote->ClearDigitalChannel(2);
    remote->SetDigitalChannel(8);
    EXPECT_TRUE(WaitUntil([&] { return f.fLibrary->Calls().contains("SetDigitalChannel(8)"); }));
    QStringList calls = f.fLibrary->Calls();
    calls.removeAll("ReadAllDigital");
    EXPECT_EQ(calls.mid(0, 5), (QStringList{"OpenDevice(0)", "SetDigitalChannel(3)", "ClearAllDigital",
                                            "ClearDigitalChannel(2)", "SetDigitalChannel(8)"}));
    EXPECT_EQ(f.fLibrary->Calls().mid(0, 4),
              (QStringList{"OpenDevice(0)", "SetDigitalChannel(3)", "ClearAllDigital", "ReadAllDigital"}));
}

TEST(K8055Remote, ABoardThatIsNotThereIsLoggedOnceAndRunsNothing) {
    TK8055Fixture f;
    f.fLibrary->fBoardAddress = 1;
    f.fLibrary->SetInputs(0b11111);
    const auto remote = f.AddRemote<TK8055Remote>(cCommands);
    EXPECT_TRUE(remote->GetActive());
    EXPECT_TRUE(WaitUntil([&] { return f.LogTexts().contains("K8055 error: OpenDevice(0): -1"); }))
        << f.LogTexts().join('|').toStdString();
    EXPECT_EQ(f.fCommands.Settled(), QStringList());
    EXPECT_EQ(f.fLibrary->Calls(), QStringList{"OpenDevice(0)"});

    // A negative interval ends the polling with an error, after the board was closed.
    f.fLibrary->fBoardAddress = 0;
    remote->SetActive(false);
    remote->SetUpdateInterval(-1);
    remote->SetActive(true);
    EXPECT_TRUE(WaitUntil([&] { return f.LogTexts().contains("K8055 error: Range check error"); }));
    EXPECT_EQ(f.fLibrary->Calls().mid(1),
              (QStringList{"OpenDevice(0)", "ReadAllDigital", "SetCurrentDevice(0)", "CloseDevice"}));
}

TEST(K8055Remote, AllTenCommandKeysAreWrittenAndInputsOutsideOneToFiveRefused) {
    TK8055Fixture f;
    const auto remote = CreateObject<TK8055Remote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    for (const char* line : {"Port2on=A", "Port5off=B", "DeviceAddress=3", "UpdateInterval=20"})
        values->Add(QString::fromLatin1(line));
    remote->SetConfig(values);
    EXPECT_EQ(remote->GetCommand(2, true), "A");
    EXPECT_EQ(remote->GetCommand(5, false), "B");
    EXPECT_EQ(remote->GetDeviceAddress(), 3);
    EXPECT_EQ(remote->GetUpdateInterval(), 20);
    const auto saved = std::dynamic_pointer_cast<IStrings>(remote->GetConfig());
    ASSERT_NE(saved, nullptr);
    QStringList keys;
    for (const QString& line : Lines(saved))
        if (line.startsWith("Port"))
            keys << line;
    EXPECT_EQ(keys, (QStringList{"Port1off=", "Port1on=", "Port2off=", "Port2on=A", "Port3off=", "Port3on=",
                                 "Port4off=", "Port4on=", "Port5off=B", "Port5on="}));
    EXPECT_EQ(ErrorOf([&] { remote->GetCommand(0, true); }), "Range check error");
    EXPECT_EQ(ErrorOf([&] { remote->SetCommand(6, false, "X"); }), "Range check error");
}

} // namespace
