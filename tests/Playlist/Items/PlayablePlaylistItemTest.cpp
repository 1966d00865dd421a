/*
 * Checks the timing, cue points, storage and error check of items that can be cued. Positions set
 * on an item decide its effective ends for playback and for display, with the instance's global
 * options changing the display side. Other tests follow values through rounding and change
 * notices, then through XML, storage objects and cloning. The last part overrides BuildSource with
 * a replaceable function to see what ErrorCheck does with the source, or the exception, it gets.
 */
#include "Playlist/AudioFixtures.h"
#include "Playlist/PlaylistItemFixtures.h"

namespace {

using CueableItemTest = PlaylistItemFixture;
using T = TCuePositionType;

// Playback ends at start next, else at fade out, else at cue out, else at the duration. A position
// before cue in is passed over, and one past the duration is cut to it. The display end uses start
// next and fade out only where their option is set. With start next 160 and fade out 150 but no
// options, playback ends at 160 while the display runs to 200.
TEST_F(CueableItemTest, EffectiveEnds) {
    struct {
        const char* Name;
        // Zero stands for a position that is not set; all values are in seconds.
        double Duration, CueIn, StartNext, FadeOut, CueOut;
        TGlobalOptions Options;
        double PlaybackEnd, DisplayEnd, DisplayDuration;
    } const cases[] = {
        {"nothing set", 200, 0, 0, 0, 0, {}, 200, 200, 200},
        {"cue out before cue in", 200, 190, 0, 0, 180, {}, 200, 180, 0},
        {"start next beyond the end wins over fade out",
         200,
         0,
         210,
         150,
         0,
         {TGlobalOption::goStartNextEffectiveEnd, TGlobalOption::goFadeOutEffectiveEnd},
         200,
         200,
         200},
        {"start next before cue in is ignored", 200, 10, 5, 150, 0, {}, 150, 200, 190},
        {"cue out", 200, 0, 0, 0, 170, {}, 170, 170, 170},
        {"start next", 200, 0, 160, 0, 170, {TGlobalOption::goStartNextEffectiveEnd}, 160, 160, 160},
        {"fade out", 200, 0, 0, 150, 170, {TGlobalOption::goFadeOutEffectiveEnd}, 150, 150, 150},
        {"display without the options", 200, 0, 160, 150, 0, {}, 160, 200, 200},
        {"no duration", 0, 0, 0, 0, 0, {}, 0, 0, 0},
        {"no duration but cue points", 0, 0, 20, 0, 30, {TGlobalOption::goStartNextEffectiveEnd}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The options belong to the shared instance, so each row sets them anew, even to none, or
        // those of the row before would still apply.
        fInstance->SetOptions(c.Options);
        const auto item = NewItem<TTestCueableItem>();
        item->SetDuration(c.Duration);
        item->SetCuePosition(T::ptCueIn, c.CueIn);
        item->SetCuePosition(T::ptStartNext, c.StartNext);
        item->SetCuePosition(T::ptFadeOut, c.FadeOut);
        item->SetCuePosition(T::ptCueOut, c.CueOut);
        EXPECT_DOUBLE_EQ(item->GetEffectivePlaybackEnd(), c.PlaybackEnd) << c.Name;
        // With cue in 190 and cue out 180 the cue out is ignored for playback, leaving 200 - 190 =
        // 10, whereas the display end stays at 180 and its duration is held at 0 instead of -10.
        EXPECT_DOUBLE_EQ(item->GetEffectivePlaybackDuration(), std::max(0.0, c.PlaybackEnd - c.CueIn))
            << c.Name;
        EXPECT_DOUBLE_EQ(item->GetEffectiveDisplayEnd(), c.DisplayEnd) << c.Name;
        EXPECT_DOUBLE_EQ(item->GetEffectiveDisplayDuration(), c.DisplayDuration) << c.Name;
    }
}

// The fade runs on after the fade out point: 150 + 4 = 154, less the cue in of 10 gives 144. The
// instance's default fade applies until the item has its own; with 2 seconds the sum is 152 - 10 =
// 142.
TEST_F(CueableItemTest, HearableDurationEndsWithTheFade) {
    fInstance->SetDefaultFadeDuration(4);
    const auto item = NewItem<TTestCueableItem>();
    item->SetDuration(200);
    item->SetCuePosition(T::ptCueIn, 10);
    item->SetCuePosition(T::ptFadeOut, 150);
    EXPECT_DOUBLE_EQ(item->GetFadeEnd(), 154);
    EXPECT_DOUBLE_EQ(item->GetHearableDuration(), 144);
    item->SetFadeDuration(2);
    EXPECT_DOUBLE_EQ(item->GetHearableDuration(), 142);
}

TEST_F(CueableItemTest, CuePositionsRoundToTheMillisecond) {
    const auto item = NewItem<TTestCueableItem>();
    Observe(item);
    item->SetCuePosition(T::ptRamp2, 1.2344);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptRamp2), 1.234);
    // Changes() hands over the notices gathered since the previous call, so each check sees only
    // what the calls just before it caused.
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{cdPIPositionValue});
    // This value lies 0.6 ms from the stored 1.234, and the test expects the position to stay and
    // no notice to be sent.
    item->SetCuePosition(T::ptRamp2, 1.2346);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptRamp2), 1.234);
    EXPECT_TRUE(Changes().empty());
    // Halves (exact in binary) go to the even millisecond.
    const std::pair<double, double> halves[] = {
        {0.0625, 0.062}, {0.1875, 0.188}, {180.0625, 180.062}, {0.3125, 0.312}};
    // Each value gets a new item, so that no earlier position can influence the result. 0.0625 is
    // 62.5 ms and goes down to 62, while 0.1875 is 187.5 ms and goes up to 188. Durations follow
    // the same rule.
    for (const auto& [given, stored] : halves) {
        const auto rounded = NewItem<TTestCueableItem>();
        rounded->SetCuePosition(T::ptRamp1, given);
        rounded->SetDuration(given);
        EXPECT_DOUBLE_EQ(rounded->GetCuePosition(T::ptRamp1), stored) << given;
        EXPECT_DOUBLE_EQ(rounded->GetDuration(), stored) << given;
    }
    item->SetTempo(5);
    item->SetPitch(-2);
    item->SetFadeDuration(3);
    item->SetAmplification(-1.5);
    // Notices arrive one per setter, in the order of the calls. Tempo and pitch have flags of
    // their own, while fade duration and amplification share the general one.
    EXPECT_EQ(Changes(), (std::vector<std::uint32_t>{cdPITempo, cdPIPitch, cdPIItemData, cdPIItemData}));
    // A changed track marker of the item's own cue data marks the item.
    const auto track = CreateObject<TTrackCueDataItem>(fInstance, 3.0);
    item->GetCueData()->Add(track);
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{cdPICueData});
    // The track was added before this change, so the notice has to travel from the track through
    // the cue data list to the item.
    track->SetTitle(QStringLiteral("x"));
    EXPECT_EQ(Changes(), std::vector<std::uint32_t>{cdPICueData});
}

TEST_F(CueableItemTest, CapabilitiesAndRegions) {
    const auto item = NewItem<TTestCueableItem>();
    EXPECT_TRUE(item->IsPlayable());
    EXPECT_TRUE(item->IsCueable());
    EXPECT_EQ(item->GetCapabilities(), (TPlaylistItemCapabilities{TPlaylistItemCapability::picPlayable,
                                                                  TPlaylistItemCapability::picCueable}));
    TByteSet only3;
    only3.set(3);
    // The region passed in comes back as the only member of the set.
    EXPECT_EQ(item->GetRegions(3), only3);
    // Being marked playable is not enough: a class that does not override BuildSource still
    // refuses to build.
    EXPECT_EQ(ErrorOf([&] { item->BuildSource(nullptr, nullptr); }), QStringLiteral("Item is not playable"));
    EXPECT_EQ(item->GetSummary(), QStringLiteral("Silence (Silence)"));
}

TEST_F(CueableItemTest, MarkersRoundTripAndOlderFormsLoad) {
    const auto item = NewItem<TTestCueableItem>();
    // An item without positions writes no Markers at all, neither in XML nor in the storage
    // object.
    EXPECT_FALSE(item->GetXML(false).contains(QStringLiteral("Markers")));
    EXPECT_FALSE(item->Save(0)->AsObject()->FindValue(QStringLiteral("Markers")));
    item->SetCuePosition(T::ptCueIn, 1.5);
    item->SetCuePosition(T::ptAnchor, 99);
    item->SetTempo(2.5);
    const auto track = CreateObject<TTrackCueDataItem>(fInstance, 30.0);
    track->SetTitle(QStringLiteral("Part"));
    item->GetCueData()->Add(track);
    const QString xml = item->GetXML(false);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Markers><Marker Type=\"CueIn\" Position=\"1.500\"/>"
                                            "<Marker Type=\"Anchor\" Position=\"99.000\"/></Markers>")))
        << xml.toStdString();
    // Each filter flag drops its own part from the output: the positions and the cue data list can
    // be left out separately.
    EXPECT_FALSE(item->GetFilteredXML(pidCueMarkers).contains(QStringLiteral("Markers")));
    EXPECT_FALSE(item->GetFilteredXML(pidCueData).contains(QStringLiteral("CueData")));

    const auto loaded = Load<TTestCueableItem>(xml);
    // Comparing the whole XML text covers the positions, the tempo and the track together, so a
    // field lost in loading shows up here.
    EXPECT_EQ(loaded->GetXML(false), xml);
    const auto fromStorage = NewItem<TTestCueableItem>();
    fromStorage->Load(item->Save(0));
    EXPECT_EQ(fromStorage->GetXML(false), xml);
    const auto copy = std::dynamic_pointer_cast<TTestCueableItem>(item->Clone());
    ASSERT_TRUE(copy);
    EXPECT_DOUBLE_EQ(copy->GetCuePosition(T::ptAnchor), 99);
    // The clone has a cue data list of its own; sharing one would let edits to the copy reach the
    // original.
    EXPECT_NE(copy->GetCueData(), item->GetCueData());
    EXPECT_EQ(copy->GetCueData()->GetCount(), 1);

    // Older files keep positions in elements named after them, or as Marker entries within
    // CueData. "Ramp" loads as the first ramp, the unknown "Bogus" does no harm, and the
    // lower-case "fadeout" does not replace the 150 given before it. Marker entries become
    // positions and do not stay in the cue data list, hence the count of 0.
    const auto older = Load<TTestCueableItem>(QStringLiteral(
        "<I><Ramp><Value>12.5</Value></Ramp><Outro><Value>80</Value></Outro><Bogus><Value>1</Value></Bogus>"
        "<CueData><CueDataItem Class=\"Marker\" Type=\"FadeOut\" Position=\"150.000\"/>"
        "<CueDataItem Class=\"Marker\" Type=\"fadeout\" Position=\"1.000\"/></CueData>"
        "<Markers><Marker Type=\"Outro\" Position=\"81.000\"/></Markers></I>"));
    EXPECT_DOUBLE_EQ(older->GetCuePosition(T::ptRamp1), 12.5);
    EXPECT_DOUBLE_EQ(older->GetCuePosition(T::ptFadeOut), 150);
    EXPECT_DOUBLE_EQ(older->GetCuePosition(T::ptOutro), 81); // the later element wins
    EXPECT_EQ(older->GetCueData()->GetCount(), 0);
}

} // namespace

namespace {

// An item that builds a source as the engine would.
class TBuildingItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TBuildingItem, TCueablePlaylistItem, ClassIDAttribute("Building"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
    // Must be set before anything builds the source, ErrorCheck included, as calling an empty
    // std::function throws.
    std::function<IAudioSourcePtr(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&)> fBuild;
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegions) override {
        return fBuild(iDevice, iRegions);
    }
};

TEST_F(CueableItemTest, ErrorCheckBuildsTheSourceOnTheNoAudioDevicesAndTakesItsDuration) {
    auto item = CreateObject<TBuildingItem>(fInstance);
    item->SetDuration(10);
    bool askedWithRegions = false;
    item->fBuild = [&](const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr& iRegions) {
        askedWithRegions = iRegions != nullptr;
        return CreateObject<TTestAudioSource>(fInstance, true, 183.2346);
    };
    EXPECT_EQ(item->ErrorCheck(), QString());
    EXPECT_TRUE(askedWithRegions);
    // The source's 183.2346 replaces the 10 set above and is rounded to the millisecond on the
    // way.
    EXPECT_DOUBLE_EQ(item->GetDuration(), 183.235);

    item->SetOptions({TPlaylistItemOption::pioDontUpdateDuration});
    item->fBuild = [this](const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) -> IAudioSourcePtr {
        return CreateObject<TTestAudioSource>(fInstance, true, 5);
    };
    EXPECT_EQ(item->ErrorCheck(), QString());
    EXPECT_DOUBLE_EQ(item->GetDuration(), 183.235) << "the option keeps the stored duration";

    // The option is cleared first, so that the duration kept below is owed to the failed build and
    // not to the option.
    item->SetOptions({});
    item->fBuild = [](const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) -> IAudioSourcePtr {
        throw EMessage(QStringLiteral("Error opening a.mp3: no such file"));
    };
    // The exception does not leave ErrorCheck; its message becomes the result.
    EXPECT_EQ(item->ErrorCheck(), QStringLiteral("Error opening a.mp3: no such file"));
    EXPECT_DOUBLE_EQ(item->GetDuration(), 183.235);
}

} // namespace
