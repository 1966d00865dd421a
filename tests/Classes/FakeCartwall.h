/*
 * Stands in for a cartwall and the engine that owns it, so that observers can be tested without
 * playback. TFakeCartwallBase answers every call with a neutral value, TStateCartwall adds a
 * player count, a table of states and a way to announce changes, and TCartwallEngine hands that
 * cartwall out. AddCartwallEngine joins them and registers the engine as a client of the instance;
 * the test then drives the cartwall it gets back.
 */
#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/UpdateObject.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include "Classes/FakeEngine.h"

#include <vector>

// A cartwall for tests of what observes one: every operation does nothing and answers empty,
// so a fake overrides just what its test reads and announces what its test needs.
class TFakeCartwallBase : public TUpdateObject, public virtual ICartwallControl {
    ONDALIS_OBJECT(TFakeCartwallBase, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;

    ICartwallPageControlListPtr GetPages() override { return nullptr; }
    qint32 GetGridWidth() override { return 0; }
    qint32 GetGridHeight() override { return 0; }
    qint32 GetPlayerCount() override { return 0; }
    qint32 GetPadding() override { return 0; }
    void SetPadding(qint32) override {}
    qint32 GetDefaultWidth() override { return 0; }
    void SetDefaultWidth(qint32) override {}
    qint32 GetDefaultHeight() override { return 0; }
    void SetDefaultHeight(qint32) override {}
    TCartwallOptions GetOptions() override { return {}; }
    void SetOptions(TCartwallOptions) override {}
    TCartwallNumbering GetNumbering() override { return {}; }
    void SetNumbering(TCartwallNumbering) override {}
    TCartwallOnAirMode GetOnAirMode() override { return TCartwallOnAirMode::oamOnAir; }
    void SetOnAirMode(TCartwallOnAirMode) override {}
    ICartwallPageControlPtr GetActivePage() override { return nullptr; }
    void SetActivePage(const ICartwallPageControlPtr&) override {}
    // Leaves the caller's array as it was instead of clearing it.
    void GetActivePagePlayerStates(TPlayerStateArray&) override {}
    ICartwallPageControlPtr CreatePage() override { return nullptr; }
    void LoadPageListFromXML(const ISXMLNodePtr&) override {}
    ISXMLNodePtr SavePageListAsXML(const ISXMLDocumentPtr&) override { return nullptr; }
};

// The engine layout the remotes size their player tables by.
class TFakeEngineInfo final : public IEngineInfo {
public:
    // One entry for each playback control, holding its number of players: {2, 1} means two
    // controls, the first with two players and the second with one.
    explicit TFakeEngineInfo(std::vector<int> iPlayers) : fPlayers(std::move(iPlayers)) {}
    int GetPlaybackControlCount() override { return int(fPlayers.size()); }
    // The index counts from 0. With at(), an index out of range throws std::out_of_range, and a
    // negative one does too, since the cast makes it a huge number.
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

    // Sends the message only and leaves fStates alone. A test whose observer also reads the states
    // back must update fStates itself, before announcing.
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
    // Null until assigned, and GetCartwallControl then returns null as well.
    std::shared_ptr<TStateCartwall> fCartwall;
};

// The client list is reached only inside the callback, so the reference must not be kept beyond
// it.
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
    // One element more than there are carts, because element 0 stands for no cart. Carts without a
    // given state stay psEmpty.
    engine->fCartwall->fStates.assign(std::size_t(iCount + 1), TPlayerState::psEmpty);
    // Shifts the states by one: with iCount 3 and two states a and b, the table becomes psEmpty,
    // a, b, psEmpty. iStates must not hold more than iCount entries, as the index is not checked.
    for (std::size_t n = 0; n < iStates.size(); ++n)
        engine->fCartwall->fStates[n + 1] = iStates[n];
    // Registered last, when the cartwall already has its count and states, so a client lookup
    // cannot meet a half-built engine.
    AddInstanceClient(iInstance,
                      std::static_pointer_cast<IInterface>(std::static_pointer_cast<IEngine>(engine)));
    return engine->fCartwall;
}
