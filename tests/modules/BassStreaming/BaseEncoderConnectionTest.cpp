#include "modules/BassStreaming/BaseEncoderConnection.h"

#include "Classes/Object/Factory.h"
#include "modules/BassAudio/AllocationCounter.h"
#include "modules/BassStreaming/EncoderConnectionList.h"
#include "modules/BassStreaming/EncoderFixture.h"

#include <gtest/gtest.h>

namespace {

// A connection whose signal is heard on the no-audio output, so that the test measures it,
// and which counts what the base calls.
class TAudibleConnection : public TBaseEncoderConnection {
    ONDALIS_OBJECT(TAudibleConnection, TBaseEncoderConnection, ClassIDAttribute("TestAudibleConnection"))
public:
    explicit TAudibleConnection(const IInstanceDataPtr& iInstance) : TBaseEncoderConnection(iInstance) {
        fMuteChannel = false;
    }
    int fStarts = 0;
    int fStops = 0;
    std::vector<int> fItemRegions;
    QStringList fTitles;
    void SetStreamTitle(const QString& iTitle, bool) override { fTitles.append(iTitle); }

protected:
    void DoStart() override { ++fStarts; }
    void DoStop() override { ++fStops; }
    void DoItemStarted(const IPlaylistItemPtr&, quint8 iRegion) override { fItemRegions.push_back(iRegion); }
};

TByteSet Regions(std::initializer_list<int> iRegions) {
    TByteSet set;
    for (const int region : iRegions)
        set.set(std::size_t(region));
    return set;
}

class BaseEncoderConnectionTest : public EncoderFixture {
protected:
    std::shared_ptr<TAudibleConnection> AddConnection(const TByteSet& iRegions) {
        auto connection = CreateObject<TAudibleConnection>(fInstance);
        connection->SetRegions(iRegions);
        fEncoder->GetConnections()->Add(connection);
        return connection;
    }
};

} // namespace

// Three regions of two channels, each master channel with a tone of its own level: a
// connection hears the channels of its regions, summed region by region, and nothing of a
// region the encoder does not have.
TEST_F(BaseEncoderConnectionTest, RegionsPickAndSumTheMastersChannels) {
    const std::vector<float> gains = {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f};
    struct TCase {
        const char* Name;
        TByteSet Regions;
        float Left;
        float Right;
    };
    for (const TCase& c : {TCase{"{1}", Regions({1}), gains[2], gains[3]},
                           TCase{"{0,1}", Regions({0, 1}), gains[0] + gains[2], gains[1] + gains[3]},
                           TCase{"{5}", Regions({5}), 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.Name);
        Make(3, 2);
        fEncoder->SetLocalOutputEnabled(false);
        AddTone(PlayerInput(TEncoderInput::eiPlayer), gains);
        {
            const auto connection = AddConnection(c.Regions);
            EXPECT_EQ(connection->GetEncoderStream(),
                      fEncoder->GetMixerInterface(TBassStreamingMixer::smMaster));
        }
        const std::vector<float> out = Render(3 * cPass);
        EXPECT_NEAR(Rms(out, 2 * cPass, 4400, 0), c.Left / std::sqrt(2.0), 0.002);
        EXPECT_NEAR(Rms(out, 2 * cPass, 4400, 1), c.Right / std::sqrt(2.0), 0.002);
        TearDown();
        fConfig = std::make_shared<TTestConfiguration>();
    }
}

// On one region of two channels the common region maps straight through; changing the
// regions of an attached connection rebuilds its matrix.
TEST_F(BaseEncoderConnectionTest, CommonRegionIsAnIdentityAndRegionChangesRebuildTheMatrix) {
    Make(1, 2);
    const auto connection = AddConnection(Regions({0}));
    EXPECT_EQ(connection->GetMatrix(), (std::vector<float>{1, 0, 0, 1}));
    connection->SetRegions(Regions({3}));
    EXPECT_EQ(connection->GetMatrix(), (std::vector<float>{0, 0, 0, 0}));
    connection->SetEncoderStream(nullptr);
    EXPECT_TRUE(connection->GetMatrix().empty());
}

// Connecting the encoder starts its enabled connections; deactivating one that is already
// disconnected calls nothing. Item starts reach only connections of the item's region.
TEST_F(BaseEncoderConnectionTest, ActivationAndItemStartsFollowStateAndRegions) {
    Make(3, 2);
    const auto common = AddConnection(Regions({0}));
    const auto second = AddConnection(Regions({1, 2}));
    EXPECT_EQ(common->GetState(), TEncoderConnectionState::ecsDisconnected);
    fEncoder->Connect(false);
    EXPECT_EQ(common->GetState(), TEncoderConnectionState::ecsConnecting);
    EXPECT_EQ(common->fStarts, 1);
    fEncoder->Disconnect();
    EXPECT_EQ(common->GetState(), TEncoderConnectionState::ecsDisconnected);
    EXPECT_EQ(common->fStops, 1);
    common->SetActive(false);
    EXPECT_EQ(common->fStops, 1);

    fEncoder->GetConnections()->ItemStarted(nullptr, 2);
    fEncoder->GetConnections()->ItemStarted(nullptr, 0);
    EXPECT_EQ(common->fItemRegions, (std::vector<int>{0}));
    EXPECT_EQ(second->fItemRegions, (std::vector<int>{2}));
}

// "Regions" is stored only when it is not the common region alone; the caption is the
// user's when given.
TEST_F(BaseEncoderConnectionTest, ConfigurationKeepsRegionsAndCaption) {
    Make(3, 2);
    const auto connection = CreateObject<TAudibleConnection>(fInstance);
    IConfigValuesPtr values = connection->GetConfig();
    EXPECT_EQ(values->ReadString(QStringLiteral("Regions"), QStringLiteral("absent")),
              QStringLiteral("absent"));
    const QString classCaption = connection->GetCaption();
    EXPECT_FALSE(classCaption.isEmpty());

    connection->SetRegions(Regions({1, 2, 4}));
    connection->SetCustomCaption(QStringLiteral("Studio stream"));
    values = connection->GetConfig();
    EXPECT_EQ(values->ReadString(QStringLiteral("Regions"), QString()), QStringLiteral("1-2, 4"));

    const auto copy = CreateObject<TAudibleConnection>(fInstance);
    copy->SetConfig(values);
    EXPECT_EQ(copy->GetRegions(), Regions({1, 2, 4}));
    EXPECT_EQ(copy->GetCaption(), QStringLiteral("Studio stream"));
    copy->SetCustomCaption(QString());
    EXPECT_EQ(copy->GetCaption(), classCaption);
}

// Connections stored in "encoder" are made by their class and attached as they load.
TEST_F(BaseEncoderConnectionTest, StoredConnectionsLoadAttached) {
    fConfig->Set(QStringLiteral("encoder"), QStringLiteral("Connection0"), QStringLiteral("Type"),
                 QStringLiteral("TestAudibleConnection"));
    fConfig->Set(QStringLiteral("encoder"), QStringLiteral("Connection0"), QStringLiteral("Regions"),
                 QStringLiteral("1"));
    fInstance = MakeTestInstance(fConfig);
    fInstance->GetFactory().RegisterClass<IEncoderConnection>(TAudibleConnection::ClassType().CreateAdapter(),
                                                              0);
    fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
    fEncoder = CreateObject<TBassStreamingEncoder>(fInstance);
    ASSERT_EQ(fEncoder->GetConnections()->GetCount(), 1);
    const IEncoderConnectionPtr loaded = fEncoder->GetConnections()->GetItem(0);
    EXPECT_EQ(loaded->GetRegions(), Regions({1}));
    EXPECT_EQ(loaded->GetEncoderStream(), fEncoder->GetMixerInterface(TBassStreamingMixer::smMaster));
}

// The instance and the logger reach the encoder by messages: going on air connects it with
// the link option, switching the encoder connects the instance with the reverse link, PFL
// mutes the local output with its option, and item starts and relayed titles reach the
// connections.
TEST_F(BaseEncoderConnectionTest, InstanceAndLoggerMessagesReachTheConnections) {
    fConfig->Set(QStringLiteral("encoder"), QStringLiteral("Options"), QStringLiteral("PFLMute"),
                 QStringLiteral("on"));
    Make(2, 2, {QStringLiteral("LinkOnAir")});
    const auto connection = AddConnection(Regions({1}));
    const auto post = [&](const char* iType, TVariantArray iData = {}) {
        fInstance->GetMessageDispatcher().PostMessage(fEncoder->GetMessageHandle(),
                                                      Msg(iType, std::move(iData)));
        ASSERT_TRUE(WaitForDelivery(fInstance));
    };
    fInstance->SetOnAir(true);
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esConnected);
    EXPECT_EQ(connection->fStarts, 1);
    fInstance->SetOnAir(false);
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esDisconnected);

    fInstance->IncPFLCount();
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_FALSE(fEncoder->GetLocalOutputEnabled());
    fInstance->DecPFLCount();
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_TRUE(fEncoder->GetLocalOutputEnabled());

    post("ITEM_START", {QVariant::fromValue(IPlaylistItemPtr()), QVariant::fromValue<quint8>(1), QString()});
    post("ITEM_START", {QVariant::fromValue(IPlaylistItemPtr()), QVariant::fromValue<quint8>(0), QString()});
    EXPECT_EQ(connection->fItemRegions, (std::vector<int>{1}));
    // A relayed title is outside text bound for public servers: no line breaks or other
    // control characters get through, and it has a length limit.
    post("ITEM_CURRENTTITLE",
         {QVariant(), QVariant(), QString(), QStringLiteral("Artist\r\nX-Header: 1\t- Title\x01")});
    post("ITEM_CURRENTTITLE", {QVariant(), QVariant(), QString(), QString(1000, QLatin1Char('a'))});
    EXPECT_EQ(connection->fTitles,
              (QStringList{QStringLiteral("Artist X-Header: 1 - Title"),
                           QString(TEncoderConnectionList::cMaxStreamTitleLength, QLatin1Char('a'))}));
    fEncoder->SetOptions({});
    post("ITEM_CURRENTTITLE", {QVariant(), QVariant(), QString(), QStringLiteral("Not forwarded")});
    EXPECT_EQ(connection->fTitles.size(), 2);

    fEncoder->SetOptions({TEncoderOption::eoLinkOnAirReverse});
    fEncoder->Connect(false);
    EXPECT_TRUE(fInstance->GetOnAir());
    fEncoder->Disconnect();
    EXPECT_FALSE(fInstance->GetOnAir());
}

// The whole mix renders without allocating: inputs, stages, the local output, two
// connections' slave splits and matrices, while a duck slide and the high-priority fade run.
TEST_F(BaseEncoderConnectionTest, RenderingTheMixAllocatesNothing) {
    Make(3, 2, {QStringLiteral("DuckPlayerVolumeMic")});
    AddTone(PlayerInput(TEncoderInput::eiPlayer), {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    const TSoundChannelPtr priority = AddTone(PlayerInput(TEncoderInput::eiHighPriority), {0.5f, 0.5f});
    AddConnection(Regions({0, 2}));
    AddConnection(Regions({1}));
    fAudio->Mixer()->Render(2 * cPass);
    fEncoder->SetInputEnabled(TEncoderInput::eiMic, true);
    fEncoder->GetMixer(int(TEncoderInput::eiHighPriority))->SourceAdded(priority->Handle());
    ASSERT_TRUE(WaitForDelivery(fInstance));
    {
        TAllocationCounter allocations;
        for (int pass = 0; pass < 10; ++pass)
            fAudio->Mixer()->Render(441);
        EXPECT_EQ(allocations.Count(), 0u) << "rendering the encoder mix allocated";
    }
    fEncoder->GetMixer(int(TEncoderInput::eiHighPriority))->SourceRemoved(priority->Handle());
}
