/*
 * Plays an MP3 from a test server over HTTP and follows it through the provider that downloads a
 * URL, the stream data that read from it and the sources built on top. Providers are looked up by
 * URL and shared while they are connected. The tests wait in real time, and most of their wait
 * conditions also read or render a block on each round, because the stream only gets on while
 * somebody takes its data. Losses, reconnects, titles and time-outs show up as messages, which
 * pile up in the fixture and are counted by type and sender.
 */
#include "modules/BassAudio/StreamData/BassHTTPStreamDataProvider.h"

#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/SourceFixtures.h"
#include "modules/BassAudio/StreamData/BassStreamData.h"
#include "modules/BassAudio/TestMixerProvider.h"
#include "modules/BassAudio/TestSources.h"
#include "Platform/Sound/IcyTestServer.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class BassHTTPStreamDataProviderTest : public PlayingSourceFixture {
protected:
    void SetUp() override {
        PlayingSourceFixture::SetUp();
        fMp3 = MakeMp3(fDir, 3);
        ASSERT_FALSE(fMp3.isEmpty());
        fServer = std::make_unique<TIcyServer>(fMp3);
    }
    void TearDown() override {
        fServer.reset();
        PlayingSourceFixture::TearDown();
    }
    // Reads a block of each and returns the loudest sample of the first.
    static float ReadBlock(const std::vector<std::shared_ptr<TBassStreamData>>& iData) {
        // Room for 2048 stereo frames: 4096 floats, or 16384 bytes.
        std::vector<float> buffer(2 * 2048);
        float peak = 0;
        for (std::size_t i = 0; i < iData.size(); ++i) {
            // A full block is expected on every read, also while the connection is lost, because
            // silence then fills the gap. All stream data are read in the same round, so none
            // falls behind the others.
            EXPECT_EQ(iData[i]->GetData(buffer.data(), std::uint32_t(buffer.size() * sizeof(float))),
                      std::uint32_t(buffer.size() * sizeof(float)));
            if (i == 0)
                for (const float v : buffer)
                    peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }
    // Gives the first value of each matching message in the order of arrival. A message without
    // data still adds an empty value, so the size of the result is the number of messages. Nothing
    // is removed, so later calls count the earlier messages again.
    std::vector<QVariant> DataOf(const QString& iType, TObjectID iSender) {
        std::vector<QVariant> result;
        for (const auto& m : fReceived.Messages())
            if (m->GetMessageType() == iType && m->GetSender() == iSender)
                result.push_back(m->GetDataCount() > 0 ? m->GetData(0) : QVariant());
        return result;
    }

    QTemporaryDir fDir;
    QByteArray fMp3;
    std::unique_ptr<TIcyServer> fServer;
};

TEST_F(BassHTTPStreamDataProviderTest, TwoItemsShareOneDownloadAndTheTitlesReachTheirStreamData) {
    const IBassHTTPStreamDataProviderPtr provider = GetHTTPStreamDataProvider(fInstance, fServer->Url());
    // A second lookup must return the same object, which is what makes both stream data below
    // share one connection.
    EXPECT_EQ(GetHTTPStreamDataProvider(fInstance, fServer->Url()), provider);
    EXPECT_EQ(provider->GetURL(), fServer->Url());
    EXPECT_TRUE(provider->HasDynamicTitle());
    const auto first = CreateObject<TBassStreamData>(fInstance, 0, provider);
    const auto second =
        CreateObject<TBassStreamData>(fInstance, 0, GetHTTPStreamDataProvider(fInstance, fServer->Url()));
    Observe(first);
    EXPECT_EQ(first->GetSamplerate(), 44100);
    EXPECT_EQ(first->GetChannelCount(), 2);

    float peak = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            peak = std::max(peak, ReadBlock({first, second}));
            const auto titles = DataOf(cStreamDataSongTitle, first->GetObjectID());
            return !titles.empty() && titles.back() == QStringLiteral("Second title");
        },
        20s));
    EXPECT_GT(peak, 0.1f) << "the stream is heard";
    Settle();
    const auto titles = DataOf(cStreamDataSongTitle, first->GetObjectID());
    // This is an upper limit and not an exact count, because a title that was there before the
    // observer was attached reaches it through no message.
    EXPECT_LE(titles.size(), 2u) << "each change once";
    EXPECT_EQ(titles.back(), QStringLiteral("Second title"));
    EXPECT_EQ(first->GetDynamicTitle(), QStringLiteral("Second title"));
    EXPECT_EQ(fServer->Served.load(), 1) << "one download for both";
}

// The next caller then gets a download of its own.
TEST_F(BassHTTPStreamDataProviderTest, AProviderThatIsGoneIsNotFoundAgain) {
    auto provider = GetHTTPStreamDataProvider(fInstance, fServer->Url());
    // The ID is kept rather than the pointer, since a new provider could be placed at the address
    // of the old one and then look the same.
    const TObjectID old = provider->GetObjectID();
    // This was the last reference. The lookup must not keep the provider alive by itself, or the
    // next call would find it again.
    provider.reset();
    EXPECT_NE(GetHTTPStreamDataProvider(fInstance, fServer->Url())->GetObjectID(), old);
    EXPECT_EQ(fServer->Served.load(), 2);
}

// A download that lost its server is shared no more: while the server refuses, a new source of
// the URL fails to build instead of playing the old download's silence, and once the server
// answers again it gets a download of its own.
TEST_F(BassHTTPStreamDataProviderTest, ADownloadThatLostItsServerIsNotSharedWithANewSource) {
    const auto provider = std::dynamic_pointer_cast<TBassHTTPStreamDataProvider>(
        GetHTTPStreamDataProvider(fInstance, fServer->Url()));
    ASSERT_NE(provider, nullptr);
    const auto data = CreateObject<TBassStreamData>(fInstance, 0, provider);
    // Refuses practically every further connection, so the provider cannot come back by itself
    // before the build below is tried. Setting 0 later lets the server answer again.
    fServer->Refuse = 1000000;
    ASSERT_TRUE(WaitUntil(
        [&] {
            ReadBlock({data});
            return !provider->IsConnected();
        },
        20s));
    EXPECT_TRUE(ErrorOf([&] {
                    fAudio->Device()->BuildNetworkStreamSource(NewItem(), fServer->Url(), 0, 5);
                }).startsWith(QStringLiteral("BASS_StreamCreateURL: ")));
    fServer->Refuse = 0;
    const IBassHTTPStreamDataProviderPtr fresh = GetHTTPStreamDataProvider(fInstance, fServer->Url());
    // Comparing pointers is sound here, because the old provider is still held and its address
    // cannot be used again.
    EXPECT_NE(fresh, provider);
    EXPECT_EQ(GetHTTPStreamDataProvider(fInstance, fServer->Url()), fresh) << "a connected one is shared";
}

TEST_F(BassHTTPStreamDataProviderTest, ADroppedStreamIsReconnectedEverySecondUntilItAnswers) {
    const auto provider = std::dynamic_pointer_cast<TBassHTTPStreamDataProvider>(
        GetHTTPStreamDataProvider(fInstance, fServer->Url()));
    ASSERT_NE(provider, nullptr);
    Observe(provider);
    // The time-out of 2 s is chosen to fall into the outage: attempts follow about a second apart,
    // two are refused and the third succeeds, so the data is without a connection for about three
    // seconds.
    const auto data = CreateObject<TBassStreamData>(fInstance, 2, provider);
    Observe(data);
    // The client stream is taken before the loss, so that the same object can be checked after the
    // reconnect. A user keeps its stream, and only the source inside it is exchanged.
    const auto client = std::dynamic_pointer_cast<TMixerStream>(provider->GetClientStream());
    ASSERT_NE(client, nullptr);
    fServer->Refuse = 2;
    const TObjectID sender = provider->GetObjectID();

    // The whole stream is read; then the server drops the connection.
    ASSERT_TRUE(WaitUntil(
        [&] {
            ReadBlock({data});
            return !DataOf(cConnectionLost, sender).empty();
        },
        20s));
    EXPECT_EQ(provider->GetDynamicTitle(), QStringLiteral("Connection lost"));
    EXPECT_FALSE(provider->IsConnected());
    // Filled with ones, so that zeros afterwards prove that silence was written and the buffer was
    // not merely left alone.
    std::vector<float> silence(2 * 2048, 1.0f);
    EXPECT_EQ(data->GetData(silence.data(), std::uint32_t(silence.size() * sizeof(float))),
              std::uint32_t(silence.size() * sizeof(float)));
    EXPECT_EQ(silence, std::vector<float>(silence.size(), 0.0f)) << "the loss is bridged with silence";

    ASSERT_TRUE(WaitUntil([&] { return !DataOf(cConnectionEstablished, sender).empty(); }, 20s));
    Settle();
    std::vector<qint64> lost;
    for (const QVariant& v : DataOf(cConnectionLost, sender))
        lost.push_back(v.toLongLong());
    ASSERT_EQ(lost.size(), 3u) << "at the loss and after each refused attempt";
    // Each message carries the milliseconds since the loss: 0 at the loss itself, then about 1000
    // and 2000 after the refused attempts. The lower limits rule out retries without a pause, the
    // wide upper ones leave room for a slow machine.
    EXPECT_EQ(lost[0], 0);
    EXPECT_GE(lost[1], 900);
    EXPECT_LT(lost[1], 3000);
    EXPECT_GE(lost[2] - lost[1], 900);
    EXPECT_LT(lost[2] - lost[1], 3000);
    EXPECT_TRUE(provider->IsConnected());
    EXPECT_EQ(client->SourceCount(), 1u) << "the new connection's split took the place of the old one";
    // Refused attempts are not counted: one is the first download, the other the reconnect that
    // succeeded.
    EXPECT_EQ(fServer->Served.load(), 2);
    EXPECT_EQ(DataOf(cStreamDataTimeout, data->GetObjectID()).size(), 1u)
        << "the stream data's time-out of 2 s passed once while the connection was lost";

    // Compares only the start of a line, because the time that follows "after" differs from run to
    // run.
    const auto count = [&](const QString& iStart) {
        const auto lines = SystemLog();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const QString& l) { return l.startsWith(iStart); });
    };
    // The reconnecting thread writes its line after it has announced the connection.
    ASSERT_TRUE(WaitUntil(
        [&] { return count(QStringLiteral("Reconnected to %1 after ").arg(fServer->Url())) > 0; }, 20s));
    Settle();
    EXPECT_EQ(count(QStringLiteral("Stream connection to %1 lost").arg(fServer->Url())), 1);
    EXPECT_EQ(count(QStringLiteral("Unable to reconnect to %1 after ").arg(fServer->Url())), 2);
    EXPECT_EQ(count(QStringLiteral("Reconnected to %1 after ").arg(fServer->Url())), 1);

    float peak = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            peak = std::max(peak, ReadBlock({data}));
            return peak > 0.1f;
        },
        20s))
        << "the client stream carries the new connection";
    // Gives back the stream that was taken with GetClientStream above.
    provider->FreeClientStream(client);
}

// Six hours of a stream that drops every ten minutes, in quick succession: each drop is
// bridged with silence, logged once and reconnected, and the old downloads do not pile up.
TEST_F(BassHTTPStreamDataProviderTest, ThirtySixDropsAreEachBridgedLoggedOnceAndReconnectedWithoutGrowth) {
    // On Linux this directory holds one entry for each thread of the process.
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    const auto provider = CreateObject<TBassHTTPStreamDataProvider>(fInstance, fServer->Url(), 20);
    Observe(provider);
    const auto data = CreateObject<TBassStreamData>(fInstance, 0, provider);
    const TObjectID sender = provider->GetObjectID();
    qsizetype running = 0;
    for (std::size_t drop = 1; drop <= 36; ++drop) {
        ASSERT_TRUE(WaitUntil(
            [&] {
                ReadBlock({data});
                // The messages are never cleared, so the number of all reconnects so far has to
                // match the number of the drop.
                return DataOf(cConnectionEstablished, sender).size() == drop;
            },
            20s))
            << "drop " << drop;
        // The baseline is taken after two reconnects, so that threads started only once are
        // already in it. If each drop left a thread behind, the 34 drops that follow would go far
        // beyond the one extra thread allowed.
        if (drop == 2)
            running = threads();
    }
    EXPECT_LE(threads(), running + 1);
    Settle();
    // A value of 0 in all 36 messages means that no attempt was refused: a failed one would have
    // added a message with a later time.
    EXPECT_EQ(DataOf(cConnectionLost, sender), std::vector<QVariant>(36, QVariant::fromValue(0)));
    const QString lost = QStringLiteral("Stream connection to %1 lost").arg(fServer->Url());
    const auto lines = SystemLog();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lost), 36);
    // The first download and one for each of the 36 drops.
    EXPECT_EQ(fServer->Served.load(), 37);
}

TEST_F(BassHTTPStreamDataProviderTest, AStreamPlaysOnTheOutput) {
    IAudioSourcePtr source =
        fAudio->Device()->BuildNetworkStreamSource(NewItem(QStringLiteral("Radio")), fServer->Url(), 0, 5);
    source->Start();
    float peak = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Render(2048);
            // Looks only at the 2048 stereo frames rendered last, at the end of the output
            // gathered so far.
            for (std::size_t i = fOutput.size() - 2 * 2048; i < fOutput.size(); ++i)
                peak = std::max(peak, std::fabs(fOutput[i]));
            return peak > 0.1f;
        },
        20s));
    EXPECT_TRUE(source->GetCapabilities().Contains(TAudioSourceCapability::ascDynamicTitle));
    source.reset();
    Render(100); // the output lets go of the source's channel
}

// An output of a card, as the native, ASIO and WASAPI devices make them: a range of the card's
// mixer.
TEST_F(BassHTTPStreamDataProviderTest, AStreamPlaysOnTheOutputOfACard) {
    const auto card = std::make_shared<TTestMixerProvider>(fInstance, 4);
    const auto output = CreateObject<TBassMixerPlaybackDevice>(
        fInstance, card, 0, 2, 2, 1, QStringLiteral("TEST"), QStringLiteral("TEST:3"),
        QStringLiteral("Card 3/4"), QString());
    IAudioSourcePtr source =
        output->BuildNetworkStreamSource(NewItem(QStringLiteral("Radio")), fServer->Url(), 0, 5);
    source->Start();
    std::vector<float> rendered;
    float peak = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            card->Render(2048, rendered);
            // A frame of the card has four samples, so the loop goes on by 4 and the offset 2
            // picks the card's third channel, the first one of this output.
            for (std::size_t i = rendered.size() - 4 * 2048; i < rendered.size(); i += 4)
                peak = std::max(peak, std::fabs(rendered[i + 2]));
            return peak > 0.1f;
        },
        20s))
        << "the stream is heard on the card's channels 3 and 4";
    source.reset();
    card->Render(100, rendered);
}

TEST_F(BassHTTPStreamDataProviderTest, AStreamThatCannotBeReachedFailsToBuild) {
    const QString unreachable = QStringLiteral("http://127.0.0.1:9/unreachable");
    // Only the start of the message is compared: it names the call that failed, whatever reason
    // follows.
    EXPECT_TRUE(ErrorOf([&] {
                    fAudio->Device()->BuildNetworkStreamSource(NewItem(), unreachable, 0, 5);
                }).startsWith(QStringLiteral("BASS_StreamCreateURL: ")));
}

} // namespace
