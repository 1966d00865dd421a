/*
 * Drives the whole audio module against a fake backend of three outputs and two inputs, so that
 * publishing, opening, buffering and recording can be checked without sound hardware.
 * Configuration keys are set first, then the instance and the module are created, and the module
 * publishes its devices on initialization. Lockers, mixers, sources and client streams act as
 * users that open a card, and the backend counts the openings and closings that result. Its
 * devices advance when a test renders or captures frames, which makes the audio checks exact. The
 * last test covers the key by which cards are ordered and needs no module.
 */
#include "modules/BassAudio/Devices/BassNativeDirectPlaybackDevice.h"
#include "modules/BassAudio/Encoding/BassFileEncoder.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/Module/BassAudioModule.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Audio/MultiAudioSourceInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Devices/NullInput.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Model/MultiPlaylist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Outputs that open as driven null devices, counting their openings and closings.
class TFakeNativeBackend final : public INativeAudioBackend {
public:
    // Outputs are numbered from 1 and inputs from 0, in step with the device IDs expected below:
    // "Card 2" is BASS:2, whereas "Input 0" is BASS:0.
    TFakeNativeBackend(std::vector<int> iOutputChannels, int iInputs) {
        for (size_t i = 0; i < iOutputChannels.size(); ++i)
            fOutputs.push_back(Info(QStringLiteral("Card %1").arg(i + 1), iOutputChannels[i]));
        for (int i = 0; i < iInputs; ++i)
            fInputs.push_back(Info(QStringLiteral("Input %1").arg(i), 2));
    }
    static TDeviceInfo Info(const QString& iName, int iChannels) {
        TDeviceInfo info;
        info.Name = iName;
        info.Id = QStringLiteral("native:") + iName;
        info.Backend = QStringLiteral("native");
        info.Channels = iChannels;
        return info;
    }
    std::vector<TDeviceInfo> Outputs() override { return fOutputs; }
    std::vector<TDeviceInfo> Inputs() override { return fInputs; }
    // Records the frame index (as k / 32768) on every channel.
    TInputDevicePtr OpenInput(const TDeviceInfo&, int iSampleRate, int iChannels,
                              TPcmFormat iFormat) override {
        ++fInputsOpened;
        fLastInputFormat = iFormat;
        // The counter is shared so that the lambda, which is not mutable, can advance it and keep
        // its position between calls. Each opening starts again at frame 0.
        auto counter = std::make_shared<int>(0);
        fInput = TNullInput::Create(
            iSampleRate, iChannels, TNullClock::ncDriven,
            [counter, iChannels](float* oBuffer, size_t iFrames, bool&) {
                // The counter moves once per frame, so all channels of a frame carry the same
                // value. The modulo keeps samples below 1.0: frame 99 gives 99/32768, and frame
                // 32768 starts again at 0.
                for (size_t f = 0; f < iFrames; ++f, ++*counter)
                    for (int c = 0; c < iChannels; ++c)
                        oBuffer[f * size_t(iChannels) + size_t(c)] = float(*counter % 32768) / 32768.0f;
                return iFrames;
            },
            {}, iFormat);
        return fInput;
    }
    TOutputDevicePtr OpenOutput(const TDeviceInfo& iDevice, int iSampleRate, int iChannels,
                                const TDeviceBuffer& iBuffer) override {
        ++fOpened;
        fLastBuffer = iBuffer;
        fLastChannels = iChannels;
        fLastRate = iSampleRate;
        auto device = TNullDevice::Create(iSampleRate, iChannels, TNullClock::ncDriven, iBuffer);
        // Only a weak reference is stored, so the backend itself does not keep a device alive that
        // has no users left.
        fDevice = device;
        // Closing is counted when the device object goes.
        return std::shared_ptr<TOutputDevice>(device.get(), [this, device](TOutputDevice*) mutable {
            // The returned pointer has its own reference count, and this deleter runs when the
            // last user lets go. It writes through the captured backend, which must therefore
            // outlive the outputs it opened.
            ++fClosed;
            // The captured pointer is the real owner of the null device. Resetting it changes the
            // capture, which is why the lambda is mutable.
            device.reset();
        });
    }

    std::vector<TDeviceInfo> fOutputs;
    std::vector<TDeviceInfo> fInputs;
    TNullInputPtr fInput;
    // The output opened last, while it is open.
    std::weak_ptr<TNullDevice> fDevice;
    int fInputsOpened = 0;
    TPcmFormat fLastInputFormat = TPcmFormat::pfFloat;
    int fOpened = 0;
    int fClosed = 0;
    int fLastChannels = 0;
    int fLastRate = 0;
    TDeviceBuffer fLastBuffer;
};

class BassNativePlaybackDeviceTest : public ::testing::Test {
protected:
    // Configuration keys are set before this call, since the module is initialized in it. Tests
    // that check start-up log lines carry out these steps themselves, to put the log watcher
    // between the instance and the module.
    void Start() {
        fInstance = MakeTestInstance(fConfig);
        fModule = CreateObject<TBassAudioModule>(fInstance, fBackend);
        fModule->Initialize();
    }
    void TearDown() override {
        // The mixers are let go before the module is finalized, so no view of a card is still held
        // then. The module is null when a test has already finalized it.
        fMixers.clear();
        if (fModule)
            fModule->Finalize();
    }
    // ID and channel count of every published output, in list order.
    std::vector<std::pair<QString, int>> Published() {
        // Has a lasting side effect: the mixer of every listed output is added to fMixers and
        // stays held. Tests that count openings or look at the last one have to allow for that or
        // clear the list.
        std::vector<std::pair<QString, int>> result;
        const IPlaybackDeviceListPtr list = fInstance->GetPlaybackDevices();
        for (int i = 0; i < list->GetCount(); ++i) {
            const auto device = std::dynamic_pointer_cast<IBassMixerPlaybackDevice>(list->GetItem(i));
            fMixers.push_back(device->GetMixer(0));
            result.emplace_back(device->GetID(), fMixers.back()->GetChannelCount());
        }
        return result;
    }
    // The index is the card's device number, starting at 1, and not a position in the published
    // list.
    std::shared_ptr<TBassNativePhysicalPlaybackDevice> Physical(int iIndex) {
        return std::dynamic_pointer_cast<TBassNativePhysicalPlaybackDevice>(
            fModule->GetPlaybackDevice(iIndex));
    }

    // Members are destroyed in reverse order, so mixers, module and instance go before the
    // backend, whose counters are still written when an output closes.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    // Two stereo cards around a six-channel one, and two inputs. The middle card tells whole
    // outputs from speaker pairs.
    std::shared_ptr<TFakeNativeBackend> fBackend =
        std::make_shared<TFakeNativeBackend>(std::vector<int>{2, 6, 2}, 2);
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TBassAudioModule> fModule;
    // The views that Published opened, held until the test ends.
    std::vector<IBassMixerPtr> fMixers;
};

TEST_F(BassNativePlaybackDeviceTest, SoftwareMixingPublishesTheWholeOutputAndItsPairsAndSkipsAnIgnoredOne) {
    // The third card gets the mode as well, so its absence from the list comes from the ignore key
    // alone.
    for (int n = 1; n <= 3; ++n)
        fConfig->Set("bass", QStringLiteral("Device %1").arg(n), "Mode", "SoftwareMixing");
    fConfig->Set("devices", "IgnoreDevice", "BASS:3", "on");
    Start();

    using TList = std::vector<std::pair<QString, int>>;
    // A six-channel card is listed as a whole and then as its three pairs. For a stereo card the
    // only pair is the whole, so it has a single entry.
    EXPECT_EQ(Published(), (TList{{"BASS:1", 2},
                                  {"BASS:2", 6},
                                  {"BASS:2:1/2", 2},
                                  {"BASS:2:3/4", 2},
                                  {"BASS:2:5/6", 2},
                                  {"NOAUDIO", 2}}));
    const IPlaybackDeviceListPtr list = fInstance->GetPlaybackDevices();
    EXPECT_EQ(list->GetItem(0)->GetDisplayName(), "ALSA: Card 1");
    EXPECT_EQ(list->GetItem(1)->GetDisplayName(), "ALSA: Card 2 (multichannel)");
    EXPECT_EQ(list->GetItem(3)->GetDisplayName(), "ALSA: Card 2 (3/4)");
    EXPECT_EQ(list->GetItem(0)->GetSummary(),
              "Card 1, SampleRate=44100, BufferSize=500, MixerBufferSize=100, Options=SampleFloat");
    // The ignored card is missing from the count, while the others keep their device numbers.
    EXPECT_EQ(fModule->GetPlaybackDeviceCount(), 2);
    EXPECT_EQ(fModule->GetPlaybackDevice(2)->GetDeviceIndex(), 2);
    EXPECT_EQ(fBackend->fOpened, 2) << "the outputs of a card share one opening of it";
}

TEST_F(BassNativePlaybackDeviceTest, ASoftwareMixingCardOpensWithItsMixerBufferFromTheFirstUse) {
    fConfig->Set("bass", "Device 1", "Mode", "SoftwareMixing");
    fConfig->Set("bass", "Device 1", "MixerBufferSize", "200");
    Start();
    const auto output =
        std::dynamic_pointer_cast<IPlaybackDevice>(fInstance->GetPlaybackDevices()->FindByID("BASS:1"));
    ASSERT_NE(output, nullptr);
    // No mixer has been asked for yet, so this locker causes the first opening, and the buffer
    // recorded by the backend belongs to it.
    IInterfacePtr hold = output->GetLocker();
    EXPECT_EQ(fBackend->fOpened, 1);
    // The setting is in milliseconds: 200 ms at 44100 Hz are 8820 frames.
    EXPECT_EQ(fBackend->fLastBuffer.BufferFrames, 44100 * 200 / 1000);
}

TEST_F(BassNativePlaybackDeviceTest, DirectAccessPublishesOneOutputPerSpeakerPairAndTheDefaultPair) {
    fConfig->Set("bass", "Device 2", "Samplerate", "48000");
    Start();

    using TList = std::vector<std::pair<QString, int>>;
    // A stereo card: S/2 + 1 = 2 outputs; a 5.1 card: 4.
    EXPECT_EQ(Published(), (TList{{"BASS:1:0", 2},
                                  {"BASS:1:1", 2},
                                  {"BASS:2:0", 2},
                                  {"BASS:2:1", 2},
                                  {"BASS:2:2", 2},
                                  {"BASS:2:3", 2},
                                  {"BASS:3:0", 2},
                                  {"BASS:3:1", 2},
                                  {"NOAUDIO", 2}}));
    // The last part of the ID selects the speakers: 0 is the default output, 1 the first pair and
    // 2 the rear pair on channels 3 and 4.
    const auto rear = std::dynamic_pointer_cast<IBassNativeDirectPlaybackDevice>(
        fInstance->GetPlaybackDevices()->FindByID("BASS:2:2"));
    ASSERT_NE(rear, nullptr);
    EXPECT_EQ(rear->GetDisplayName(), "ALSA: Card 2 - rear (3/4)");
    EXPECT_EQ(rear->GetSpeakers(), 2);
    EXPECT_EQ(rear->GetPhysicalDevice()->GetDeviceIndex(), 2);
    // Releases the mixers held since Published. The locker then opens card 2 anew, and the last
    // channel count and rate are those of this card rather than of one visited later in the list.
    fMixers.clear();
    IInterfacePtr hold = rear->GetLocker();
    EXPECT_EQ(fBackend->fLastChannels, 6) << "the card opens with all its speakers";
    EXPECT_EQ(fBackend->fLastRate, 48000);
}

// A container on a speaker pair of a direct-access card sounds there, on that pair's channels
// only.
TEST_F(BassNativePlaybackDeviceTest, AContainerPlaysOnTheSpeakerPairOfADirectOutput) {
    Start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("steady.wav");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One second of stereo at a constant 8192, which decodes to 8192/32768 = 0.25. A steady
        // level can be recognised at any frame, wherever playback begins.
        file.write(WavBytes(std::vector<int16_t>(2 * 44100, 8192), 2, 44100));
    }
    auto inner = CreateObject<TFilePlaylistItem>(fInstance);
    inner->SetFilename(path);
    inner->SetDuration(1.0);
    auto layout = CreateObject<TMultiPlaylist>(fInstance);
    layout->AddItem(inner, 0, false, 0, 0, nullptr);
    const auto rear =
        std::dynamic_pointer_cast<IPlaybackDevice>(fInstance->GetPlaybackDevices()->FindByID("BASS:2:2"));
    ASSERT_NE(rear, nullptr);

    IMultiAudioSourcePtr source = rear->BuildMultiSource(CreateObject<TSilencePlaylistItem>(fInstance),
                                                         layout, TByteSet().set(0), false);
    source->Start();
    // The weak reference yields the card while it is open, so a null pointer here would mean that
    // the source runs on no output.
    const std::shared_ptr<TNullDevice> card = fBackend->fDevice.lock();
    ASSERT_NE(card, nullptr);
    std::vector<float> out;
    // The card has no clock of its own: this call pulls half a second through the mixer, 22050
    // frames of six channels.
    card->Render(22050, &out);
    ASSERT_EQ(out.size(), 6u * 22050);
    std::size_t sounding = 0;
    for (std::size_t k = 0; k < 22050; ++k) {
        // Counted from zero, the rear pair is channels 2 and 3. The other four must be exactly
        // zero, as even a faint signal there would mean a wrong routing.
        for (const std::size_t c : {0u, 1u, 4u, 5u})
            ASSERT_EQ(out[6 * k + c], 0.0f) << "frame " << k << ", channel " << c;
        if (std::abs(out[6 * k + 2] - 0.25f) < 1e-4f && std::abs(out[6 * k + 3] - 0.25f) < 1e-4f)
            ++sounding;
    }
    // More than half of the frames is enough, which leaves room for silence before the container
    // sounds.
    EXPECT_GT(sounding, 11025u) << "the container sounds on the rear pair";
    source.reset();
}

TEST_F(BassNativePlaybackDeviceTest, TheCardIsOpenWhileItHasUsersOrIsKeptOpen) {
    Start();
    const auto card = Physical(1);
    EXPECT_FALSE(card->IsOpen()) << "published without opening";
    {
        // Both lockers share one opening. Dropping the first leaves the card open, and the end of
        // the block drops the second and closes it.
        IDeviceLockerPtr first = card->CreateLocker(0);
        IDeviceLockerPtr second = card->CreateLocker(0);
        EXPECT_EQ(fBackend->fOpened, 1);
        first.reset();
        EXPECT_TRUE(card->IsOpen());
        EXPECT_EQ(fBackend->fClosed, 0);
    }
    EXPECT_FALSE(card->IsOpen());
    EXPECT_EQ(fBackend->fClosed, 1);

    card->SetOptions({TBassNativePlaybackDeviceOption::bnpdoKeepOpen});
    // Each locker is released as soon as it is made. The first opens the card, the second finds it
    // still open, so the total rises from 1 to 2 and the closings stay at 1.
    card->CreateLocker(0).reset();
    card->CreateLocker(0).reset();
    EXPECT_TRUE(card->IsOpen());
    EXPECT_EQ(fBackend->fOpened, 2) << "opened once and kept";
    EXPECT_EQ(fBackend->fClosed, 1);
}

TEST_F(BassNativePlaybackDeviceTest, ABufferAtOrBelowTheUpdatePeriodWarnsAndHalvesThePeriod) {
    Start();
    TLogWatcher log(fInstance);
    const auto card = Physical(1);
    const TBassDeviceTimingPtr timing = fModule->GetTiming();
    ASSERT_EQ(timing->UpdatePeriod(), 10);
    // A buffer of 100 ms is well above the period of 10 ms, so it is taken over and the period is
    // left alone.
    card->UseBufferSize(100);
    EXPECT_EQ(timing->BufferLength(), 100);
    EXPECT_EQ(timing->UpdatePeriod(), 10);

    // 8 ms is below the period of 10, so the period becomes half the requested buffer, 4 ms, and
    // the buffer length keeps its earlier value.
    card->UseBufferSize(8);
    EXPECT_EQ(timing->UpdatePeriod(), 4);
    EXPECT_EQ(timing->BufferLength(), 100) << "the buffer stays";
    const auto lines = log.SettledLines();
    QStringList texts;
    for (const auto& line : lines)
        texts << line->GetData(1).toString();
    EXPECT_EQ(
        texts,
        QStringList{"BASS update period (10) is too large for buffer size (8) for device (1) - decreasing"});

    // The card is opened only now, after the change, so the backend sees the new period: 44100 * 4
    // / 1000 gives 176 frames in integer arithmetic.
    IInterfacePtr hold = fInstance->GetPlaybackDevices()->GetItem(0)->GetLocker();
    EXPECT_EQ(fBackend->fLastBuffer.PeriodFrames, 44100 * 4 / 1000)
        << "the card opens with the halved period";
}

TEST_F(BassNativePlaybackDeviceTest, TheModuleOffersTheSettingsAndTheExtensionsInOrderUntilItIsFinalised) {
    fConfig->Set("bass", "General", "UpdatePeriod", "fast");
    fConfig->Set("bass", "General", "NetworkReadTimeout", "2500");
    fConfig->Set("bass", "Options", "Pitching", "on");
    fConfig->Set("bass", "General", "DefaultRecordingPrebufferLength", "300");
    Start();
    EXPECT_EQ(fModule->GetID(), "BassAudio");
    EXPECT_EQ(fModule->GetTiming()->UpdatePeriod(), 10) << "a period that is no number leaves 10 ms";

    // The manager is looked up through the instance and turns out to be the module itself, seen
    // through another interface.
    const IBassManagerPtr manager = GetBassManager(fInstance);
    EXPECT_EQ(manager, std::dynamic_pointer_cast<IBassManager>(fModule));
    EXPECT_EQ(manager->GetOptions(), TBassOptions{TBassOption::boPitching});
    EXPECT_EQ(manager->GetDefaultRecordingPrebufferLength(), 300);
    EXPECT_EQ(manager->GetNetworkOptions().ReadTimeoutMs, 2500);
    EXPECT_TRUE(manager->GetNetworkOptions().UserAgent.startsWith("Ondalis/"));
    EXPECT_EQ(manager->GetNoPlaybackDevice(), fInstance->GetPlaybackDevices()->FindByID("NOAUDIO"));

    // The factory keeps its extensions sorted. FLAC, which the sound layer decodes, is one:
    // the folder browsers and the file dialogs show what the factory lists.
    EXPECT_EQ(fInstance->GetFactory().GetAudioFileExtensions()->GetCommaText(),
              "00,01,02,03,3gp,aac,aif,aiff,flac,m4a,m4b,mp2,mp3,mpa,mus,ogg,wav");
    // The extension is matched without regard to case: the list has "flac", the file name "FLAC".
    EXPECT_TRUE(fInstance->GetFactory().IsAudioFile("/music/Song.FLAC"));
    // Every feature that writes audio files finds the module's encoder and its settings.
    IFactory& factory = fInstance->GetFactory();
    // Exactly one class per interface is expected, so a second registration of the same kind would
    // fail here.
    const auto handlers = factory.GetClasses(InterfaceID<IFileTypeHandler>());
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_EQ(handlers[0]->GetClassID(), "TBassFileTypeHandler");
    ASSERT_EQ(factory.GetClasses(InterfaceID<IFileEncoder>()).size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<IBassFileEncoder>(
                  factory.CreateObjectByClassID(InterfaceID<IFileEncoder>(), "TBassFileEncoder")),
              nullptr);
    ASSERT_EQ(factory.GetClasses(InterfaceID<IFileEncoderSettings>()).size(), 1u);
    const auto settings = std::dynamic_pointer_cast<IBassFileEncoderSettings>(
        factory.CreateObjectByClassID(InterfaceID<IFileEncoderSettings>(), "TBassFileEncoderSettings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetSummary(), "MP3, 128 kbps, joint stereo");
    // The module also contributes device slots. The aircheck inputs are picked out by their
    // prefix, and each carries its own default device.
    const IAudioDeviceConfigPtr slots = fInstance->GetDeviceConfig();
    QStringList aircheck;
    for (int i = 0; i < slots->GetNodeCount(); ++i)
        if (slots->GetNode(i).ID.startsWith("Aircheck_Input"))
            aircheck << slots->GetNode(i).ID + "=" + slots->GetNode(i).DefaultID;
    EXPECT_EQ(aircheck.size(), 8);
    EXPECT_EQ(aircheck.first(), "Aircheck_Input1=NOAUDIO");

    fModule->Finalize();
    // The test finalizes the module itself, so the pointer is cleared to keep TearDown from doing
    // it a second time. The manager variable still refers to the module, so it is Finalize that
    // withdraws the devices and the manager, not the destruction of the object.
    fModule.reset();
    EXPECT_EQ(fInstance->GetPlaybackDevices()->GetCount(), 0);
    EXPECT_THROW(GetBassManager(fInstance), Exception);
}

TEST_F(BassNativePlaybackDeviceTest, AStoredOutputOfACardThatIsGoneIsLoggedWithItsFallback) {
    // The backend has three cards, so number 7 cannot be found and the slot has to fall back.
    fConfig->Set("devices", "Playback", "Default", "BASS:7:0");
    fInstance = MakeTestInstance(fConfig);
    // The watcher is attached before the module is initialized, because the warning is written
    // during start-up.
    TLogWatcher log(fInstance);
    fModule = CreateObject<TBassAudioModule>(fInstance, fBackend);
    fModule->Initialize();

    QStringList warnings;
    for (const auto& line : log.SettledLines())
        warnings << line->GetData(1).toString();
    EXPECT_EQ(warnings,
              QStringList{"Audio device BASS:7:0 of Default is not present; Default plays on ALSA: Card 1 - "
                          "default"});
    // The fallback is the first card's default output, and the slot really resolves to it, as the
    // log line says.
    EXPECT_EQ(fInstance->GetDeviceConfig()->GetPlaybackDevice("Default")->GetID(), "BASS:1:0");
}

// The network keys reach the URL streams; the keys for which this engine has no counterpart
// are named in the log rather than dropped in silence. The device modules find the module by
// its interface.
TEST_F(BassNativePlaybackDeviceTest, TheGeneralKeysAreAppliedOrLoggedAndTheModuleIsFoundByItsInterface) {
    fConfig->Set("bass", "General", "NetworkBuffer", "4000");
    fConfig->Set("bass", "General", "NetworkPreBuffer", "60");
    fConfig->Set("bass", "General", "UpdateThreads", "2");
    // Not a number, so this key is skipped without a log line, unlike the valid UpdateThreads
    // value above.
    fConfig->Set("bass", "General", "AsyncFileBuffer", "lots");
    fInstance = MakeTestInstance(fConfig);
    TLogWatcher log(fInstance);
    fModule = CreateObject<TBassAudioModule>(fInstance, fBackend);
    fModule->Initialize();
    const TNetworkOptions network = GetBassManager(fInstance)->GetNetworkOptions();
    EXPECT_EQ(network.BufferMs, 4000);
    EXPECT_EQ(network.PreBufferPercent, 60);
    QStringList warnings;
    for (const auto& line : log.SettledLines())
        warnings << line->GetData(1).toString();
    // The whole list is compared, so this also shows that the two network keys, which are applied,
    // cause no warning.
    EXPECT_EQ(warnings, QStringList{"The audio setting \"UpdateThreads\" (2) has no effect here"})
        << "a key that is no number is left alone";

    // Initializing the module does not put it into the instance's module list; the search by
    // interface needs this entry.
    fInstance->GetModules()->Add(fModule);
    const auto found = FindModule<IBassAudioModule>(fInstance->GetModules(), true);
    ASSERT_EQ(found, std::dynamic_pointer_cast<IBassAudioModule>(fModule));
    EXPECT_EQ(found->GetPlaybackDeviceCount(), 3);
    EXPECT_EQ(found->GetPlaybackDevice(1)->GetDeviceIndex(), 1);
}

TEST_F(BassNativePlaybackDeviceTest, AnInputRecordsWhileItHasUsersAndHandsEachASplitOfTheRecording) {
    // The second input is switched to 16 bit while the first keeps its float default, so both
    // formats are covered by one start.
    fConfig->Set("bass", "Record Device 1", "SampleFloat", "off");
    Start();
    const IRecordDeviceListPtr list = fInstance->GetRecordDevices();
    QStringList ids;
    for (int i = 0; i < list->GetCount(); ++i)
        ids << list->GetAudioDevice(i)->GetID();
    EXPECT_EQ(ids, (QStringList{"BASS:0", "BASS:1", "NOAUDIO"}));
    EXPECT_EQ(list->GetAudioDevice(0)->GetDisplayName(), "ALSA: Input 0");
    EXPECT_EQ(list->GetAudioDevice(0)->GetSummary(), "Input 0, Options=All");

    // Two objects stand for the same input: the listed device, from which clients get their
    // streams, and the native card behind it, which runs the recording and owns the meter.
    const auto input = std::dynamic_pointer_cast<TBassRecordDevice>(list->FindByID("BASS:0"));
    const auto card = std::dynamic_pointer_cast<TBassNativeRecordDevice>(fModule->GetRecordDevice(0));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(card->GetRecordLevelInfo(0), nullptr) << "no meter before the recording runs";
    EXPECT_THROW(input->GetSamplerate(), Exception) << "Device is not open";

    const TSoundChannelPtr first = input->CreateClientStream(0);
    const TSoundChannelPtr second = input->CreateClientStream(0);
    EXPECT_EQ(fBackend->fInputsOpened, 1) << "one recording for both";
    EXPECT_TRUE(card->IsRecording());
    EXPECT_NE(card->GetRecordLevelInfo(0), nullptr);
    EXPECT_EQ(input->GetSamplerate(), 44100);
    EXPECT_EQ(input->GetSampleFormat(), TSampleFormat::sfFloat);
    // Pushes 1024 frames through the fake input, more than the 100 that each client reads
    // afterwards.
    fBackend->fInput->Capture(1024);
    std::vector<float> frames(200);
    ASSERT_EQ(first->GetData(frames.data(), 100), 100u);
    // Stereo frames are interleaved, so the left sample of frame 99 is at index 198, and the fake
    // input recorded 99/32768 there.
    EXPECT_FLOAT_EQ(frames[2 * 99], 99.0f / 32768.0f) << "the client stream carries what was recorded";
    std::vector<float> same(200);
    ASSERT_EQ(second->GetData(same.data(), 100), 100u);
    // Had the first read used up the data, the second client would begin at frame 100 and the
    // buffers would differ.
    EXPECT_EQ(same, frames) << "both clients hear the whole recording, not a share of it each";

    // Freeing a stream gives up its use of the input. The recording goes on for the second client
    // and ends when that one is freed too.
    input->FreeClientStream(first);
    EXPECT_TRUE(card->IsRecording());
    input->FreeClientStream(second);
    EXPECT_FALSE(card->IsRecording());
    EXPECT_EQ(card->GetRecordLevelInfo(0), nullptr) << "the meter goes with the recording";
    EXPECT_EQ(input->GetUseCount(), 0);

    const auto sixteen = std::dynamic_pointer_cast<TBassRecordDevice>(list->FindByID("BASS:1"));
    // Acquiring the device starts the recording without a client stream. It has to be paired with
    // the Release below, as the device counts its users.
    sixteen->Acquire();
    EXPECT_EQ(fBackend->fLastInputFormat, TPcmFormat::pf16Bit);
    EXPECT_EQ(sixteen->GetSampleFormat(), TSampleFormat::sf16bit);
    sixteen->Release();
}

TEST_F(BassNativePlaybackDeviceTest, AnInputThatFailsIsLoggedAndTheOthersStillStart) {
    // Zero channels is not a valid format, so the first input fails during initialization while
    // the second has nothing wrong with it.
    fConfig->Set("bass", "Record Device 0", "Channels", "0");
    fInstance = MakeTestInstance(fConfig);
    TLogWatcher log(fInstance);
    fModule = CreateObject<TBassAudioModule>(fInstance, fBackend);
    fModule->Initialize();

    QStringList errors;
    for (const auto& line : log.SettledLines())
        errors << line->GetData(1).toString();
    EXPECT_EQ(
        errors,
        QStringList{"Error initializing native record device 0: Invalid format of record device 0: 44100 "
                    "Hz, 0 channels"});
    // The failed input is not published, so BASS:1 moves up to position 0 but keeps its ID.
    EXPECT_EQ(fInstance->GetRecordDevices()->IndexOfID("BASS:1"), 0);
    EXPECT_EQ(fModule->GetRecordDeviceCount(), 1);
    EXPECT_NE(fInstance->GetPlaybackDevices()->FindByID("NOAUDIO"), nullptr) << "start-up went on";
}

// The key puts the card's ID string and a tab before the name and replaces the card number inside
// the name. Numbers can change when cards are found in another order, whereas the ID string stays
// with the card.
TEST(StableDeviceKey, OrdersCardsByTheirIdStringNotTheirNumber) {
    // Stands in for the system's lookup: card 0 is "PCH", card 1 is "Audio", and other numbers
    // have no ID.
    const auto ids = [](int iCard) {
        return iCard == 0 ? QString("PCH") : iCard == 1 ? QString("Audio") : QString();
    };
    EXPECT_EQ(StableDeviceKey("HDA Intel PCH: ALC3246 Analog (hw:0,0)", ids),
              "PCH\tHDA Intel PCH: ALC3246 Analog (hw:PCH,0)");
    EXPECT_EQ(StableDeviceKey("USB Audio: - (hw:1,0)", ids), "Audio\tUSB Audio: - (hw:Audio,0)");
    // "Audio" sorts before "PCH", so card 1 comes ahead of card 0, the reverse of their numbers.
    EXPECT_LT(StableDeviceKey("USB Audio: - (hw:1,0)", ids),
              StableDeviceKey("HDA Intel PCH: ALC3246 Analog (hw:0,0)", ids));
    // A name without a hardware part has no card to look up and is used unchanged.
    EXPECT_EQ(StableDeviceKey("default", ids), "default");
    EXPECT_EQ(StableDeviceKey("Gone (hw:5,0)", ids), "Gone (hw:5,0)")
        << "a card without an id keeps its name";
}

} // namespace
