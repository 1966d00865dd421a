/*
 * Tests the metadata that goes with a playlist entry: which changes its observers hear of, which
 * values reach the XML and which ones Assign copies. NewMetadata attaches the fixture's observer,
 * and MetadataChanges waits for delivery and returns the change bits that arrived since its last
 * call. A test therefore has to read the messages of one step before it starts the next, or they
 * would be mixed up.
 */
#include "Playlist/PlaylistFixtures.h"

class PlaylistItemMetadataTest : public PlaylistFixture {
protected:
    std::shared_ptr<TPlaylistItemMetadata> NewMetadata() {
        auto result = CreateObject<TPlaylistItemMetadata>(fInstance);
        result->AddObserver(fObserver->GetHandle());
        return result;
    }
    // The bits of the "METADATA_CHANGE" messages since the last call.
    std::vector<std::uint32_t> MetadataChanges() {
        // Without the wait, a late message would be counted for the next step, and a check for
        // silence could pass too early.
        EXPECT_TRUE(WaitForDelivery(fInstance));
        std::vector<std::uint32_t> result;
        const auto messages = fReceived.Messages();
        for (std::size_t i = fSeen; i < messages.size(); ++i) {
            // A message of another type fails the test as well, so an empty result means that
            // nothing at all was sent.
            EXPECT_EQ(messages[i]->GetMessageType(), QStringLiteral("METADATA_CHANGE"));
            result.push_back(messages[i]->GetData(0).toUInt());
        }
        fSeen = messages.size();
        return result;
    }
};

TEST_F(PlaylistItemMetadataTest, RunTimeValuesAnnounceOnlyRealChanges) {
    const auto metadata = NewMetadata();
    // A new object holds -1 for these start times, which is why setting -1 in the first case
    // changes nothing.
    for (auto type : {TStartTimeType::sttStarted, TStartTimeType::sttCalculated, TStartTimeType::sttReal,
                      TStartTimeType::sttSinceLastBreak})
        EXPECT_DOUBLE_EQ(metadata->GetStartTime(type), -1);
    const TDateTime today = cDay + 1000 + At(10, 0);
    struct TCase {
        const char* Name;
        std::function<void()> Change;
        bool Announced;
    };
    // The cases share one object and build on each other, so their order matters: the 2 ms step is
    // measured from the start time set just before, the step to 10.001 from the offset of 10.
    // Start times are in days, and 2 ms passes as rounding; offsets are in seconds, and 1 ms
    // already counts as a change.
    const TCase cases[] = {
        {"same start", [&] { metadata->SetStartTime(TStartTimeType::sttCalculated, -1); }, false},
        {"start one second later", [&] { metadata->SetStartTime(TStartTimeType::sttCalculated, today); },
         true},
        {"start 2 ms later: rounding",
         [&] { metadata->SetStartTime(TStartTimeType::sttCalculated, today + SecondsToDays(0.002)); }, false},
        {"offset 10 s", [&] { metadata->SetOffset(10); }, true},
        {"offset 1 ms more", [&] { metadata->SetOffset(10.001); }, true},
        {"flags and back",
         [&] {
             // Set and taken back within one bracket: at EndUpdate the flags are what they were
             // before, so there is nothing to announce.
             metadata->SetStatusFlags({TPlaylistItemStatusFlag::pisfOverflow});
             metadata->SetStatusFlags({});
         },
         false},
        {"underrun", [&] { metadata->SetCalculatedDuration(TCalculatedDurationType::cdtUnderrun, 5); }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        metadata->BeginUpdate();
        c.Change();
        metadata->EndUpdate();
        EXPECT_EQ(MetadataChanges(),
                  c.Announced ? std::vector<std::uint32_t>{cdMDStatus} : std::vector<std::uint32_t>{});
    }
    // A setter outside a bracket announces itself. The state has its own bit, apart from the one
    // shared by start time, offset and calculated duration.
    metadata->SetState(TPlaylistItemState::pisHistory);
    EXPECT_EQ(MetadataChanges(), std::vector<std::uint32_t>{cdMDState});
}

TEST_F(PlaylistItemMetadataTest, SavedStateAlwaysAndNothingWithTheMetadataFilter) {
    const auto metadata = NewMetadata();
    metadata->SetUniqueID(QStringLiteral("{X}"));
    metadata->SetFlags({TPlaylistItemFlag::pifDummy});
    const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
    const ISXMLNodePtr element = document->CreateElement(QStringLiteral("PlaylistItem"));
    metadata->SaveXMLData(element, 0);
    // State is written although the test never set it.
    EXPECT_EQ(element->GetAttribute(QStringLiteral("State")), QStringLiteral("Normal"));
    EXPECT_EQ(element->GetAttribute(QStringLiteral("ID")), QStringLiteral("{X}"));
    const ISXMLNodePtr filtered = document->CreateElement(QStringLiteral("PlaylistItem"));
    // With pidMetadata as the filter, the same object leaves the element bare: no attributes
    // checked here and no child elements.
    metadata->SaveXMLData(filtered, pidMetadata);
    EXPECT_FALSE(filtered->HasAttribute(QStringLiteral("State")));
    EXPECT_FALSE(filtered->HasAttribute(QStringLiteral("ID")));
    EXPECT_EQ(filtered->GetChildNodes()->GetCount(), 0);
}

TEST_F(PlaylistItemMetadataTest, CopyTakesStoredFieldsAndTheStartedTimeOnly) {
    const auto source = NewMetadata();
    source->SetUniqueID(QStringLiteral("{A}"));
    source->SetState(TPlaylistItemState::pisHistory);
    source->SetFlags({TPlaylistItemFlag::pifDummy});
    source->SetStartTime(TStartTimeType::sttStarted, cDay);
    source->SetStartTime(TStartTimeType::sttCalculated, cDay + 1);
    source->SetOffset(5);
    const auto copy = NewMetadata();
    copy->Assign(source);
    EXPECT_EQ(copy->GetUniqueID(), QStringLiteral("{A}"));
    EXPECT_EQ(copy->GetState(), TPlaylistItemState::pisHistory);
    EXPECT_EQ(copy->GetFlags(), TPlaylistItemFlags{TPlaylistItemFlag::pifDummy});
    EXPECT_DOUBLE_EQ(copy->GetStartTime(TStartTimeType::sttStarted), cDay);
    // The source's calculated start and offset are not taken over. The copy keeps its initial -1
    // and 0.
    EXPECT_DOUBLE_EQ(copy->GetStartTime(TStartTimeType::sttCalculated), -1);
    EXPECT_DOUBLE_EQ(copy->GetOffset(), 0);
}
