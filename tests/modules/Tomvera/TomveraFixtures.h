#pragma once

#include "Classes/Interfaces/EngineInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/RemoteFixtures.h"
#include "modules/Tomvera/TomveraLibrary.h"

#include "Classes/FakeCartwall.h"
#include "Classes/FakeEngine.h"

#include <mutex>
#include <thread>
#include <vector>

// The console library as the remote sees it: it records every call and calls the callback
// from a thread of its own, as the maker's library does.
class TFakeTomveraLibrary final : public ITomveraLibrary {
public:
    qint32 Open() override {
        Record(QStringLiteral("Open"));
        return fOpenResult;
    }
    void Close() override { Record(QStringLiteral("Close")); }
    void EnableLogging(qint32 iEnable) override { Record(QStringLiteral("EnableLogging %1").arg(iEnable)); }
    void SetReadMode(qint32 iMode) override { Record(QStringLiteral("SetReadMode %1").arg(iMode)); }
    void SetControlSignalChangeCB(TTomveraSignalCallback iCallback, void* iUser) override {
        std::lock_guard lock(fLock);
        fCallback = iCallback;
        fUser = iUser;
        fCalls << QStringLiteral("SetControlSignalChangeCB");
    }
    void ClearControlSignalChangeCB() override {
        std::lock_guard lock(fLock);
        fCallback = nullptr;
        fCalls << QStringLiteral("ClearControlSignalChangeCB");
    }
    void SetLed(qint32 iLed, qint32 iColor) override {
        Record(QStringLiteral("SetLed %1 %2").arg(iLed).arg(iColor));
    }
    void SetLedBlink(qint32 iLed, qint32 iOnColor, qint32 iOffColor, qint32 iSpeed) override {
        Record(QStringLiteral("SetLedBlink %1 %2 %3 %4").arg(iLed).arg(iOnColor).arg(iOffColor).arg(iSpeed));
    }

    // The console reports a signal, on a thread of the library.
    void Signal(int iSignal, bool iState) {
        std::thread([&] {
            std::lock_guard lock(fLock);
            if (fCallback)
                fCallback(iSignal, iState ? 1 : 0, fUser);
        }).join();
    }
    QStringList Calls() {
        std::lock_guard lock(fLock);
        return fCalls;
    }
    void ClearCalls() {
        std::lock_guard lock(fLock);
        fCalls.clear();
    }
    // The calls once there are at least iCount (within 10 s).
    QStringList CallsOnce(qsizetype iCount) {
        WaitUntil([&] { return Calls().size() >= iCount; });
        return Calls();
    }

    qint32 fOpenResult = 0;

private:
    void Record(const QString& iCall) {
        std::lock_guard lock(fLock);
        fCalls << iCall;
    }

    std::mutex fLock;
    QStringList fCalls;
    TTomveraSignalCallback fCallback = nullptr;
    void* fUser = nullptr;
};

// The engine layout the remotes size their player tables by.
class TFakeEngineInfo final : public IEngineInfo {
public:
    explicit TFakeEngineInfo(std::vector<int> iPlayers) : fPlayers(std::move(iPlayers)) {}
    int GetPlaybackControlCount() override { return int(fPlayers.size()); }
    int GetPlayerCount(int iIndex) override { return fPlayers.at(std::size_t(iIndex)); }
    int GetCartPlayerCount() override { return 0; }
    void SetCartPlayerCount(int) override {}

private:
    std::vector<int> fPlayers;
};

// A cartwall of fCount cart players whose active page has fStates (element 0: no cart); it
// announces state changes as the real one does.
class TStateCartwall final : public TFakeCartwallBase {
    ONDALIS_OBJECT(TStateCartwall, TFakeCartwallBase)
public:
    using TFakeCartwallBase::TFakeCartwallBase;

    void Announce(int iCart, TPlayerState iOld, TPlayerState iNew) {
        SendMessageWithData(QStringLiteral("CARTWALL_PLAYERSTATECHANGE"),
                            {iCart, int(iOld), int(iNew), 0, 0, 0});
    }

    qint32 GetPlayerCount() override { return fCount; }
    void GetActivePagePlayerStates(TPlayerStateArray& oStates) override { oStates = fStates; }

    qint32 fCount = 0;
    TPlayerStateArray fStates;
};

class TCartwallEngine final : public TFakeEngineBase {
public:
    ICartwallControlPtr GetCartwallControl() override { return fCartwall; }
    std::shared_ptr<TStateCartwall> fCartwall;
};

inline void AddInstanceClient(const IInstanceDataPtr& iInstance, const IInterfacePtr& iClient) {
    WithInstanceClients(iInstance, [&](IClientList& iClients) { iClients.AddStrong(iClient); });
}

// An engine whose cartwall has iCount cart players in the states iStates (from cart 1).
inline std::shared_ptr<TStateCartwall> AddCartwallEngine(const std::shared_ptr<TInstanceData>& iInstance,
                                                         int iCount,
                                                         const std::vector<TPlayerState>& iStates = {}) {
    auto engine = std::make_shared<TCartwallEngine>();
    engine->fCartwall = std::make_shared<TStateCartwall>(iInstance);
    engine->fCartwall->fCount = iCount;
    engine->fCartwall->fStates.assign(std::size_t(iCount + 1), TPlayerState::psEmpty);
    for (std::size_t n = 0; n < iStates.size(); ++n)
        engine->fCartwall->fStates[n + 1] = iStates[n];
    AddInstanceClient(iInstance,
                      std::static_pointer_cast<IInterface>(std::static_pointer_cast<IEngine>(engine)));
    return engine->fCartwall;
}
