/*
 * Checks the playlist items that carry an instruction instead of sound: break, command and dummy.
 * New items are compared with a table of expected titles, timings and capabilities, and must
 * refuse the calls that need audio. The later tests load items from XML to tell the values of a
 * new item from those of a field left out of the element, and follow a command text through
 * setting, change notices and storage.
 */
#include "Playlist/AudioFixtures.h"
#include "Playlist/PlaylistItemFixtures.h"

#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"

namespace {

class InstructionItemTest : public PlaylistItemFixture {};

// Gives every item class a creator of one signature, so that the table below can hold plain
// function pointers to them.
template <class TItem>
IPlaylistItemPtr Make(const IInstanceDataPtr& iInstance) {
    return CreateObject<TItem>(iInstance);
}

// Break, command and dummy items play nothing: what they are shows in their title, type,
// timing and capabilities.
TEST_F(InstructionItemTest, NewItemsOfEachKind) {
    using C = TPlaylistItemCapability;
    const struct {
        IPlaylistItemPtr (*Create)(const IInstanceDataPtr&);
        const char* ClassID;
        const char* Description;
        const char* Title;
        TPlaylistItemType Type;
        TTiming Timing;
        TPlaylistItemCapabilities Capabilities;
    } cases[] = {
        {&Make<TBreakPlaylistItem>,
         "Break",
         "Automation Break Point",
         "BREAK",
         TPlaylistItemType::pitBreak,
         TTiming::timNormal,
         {}},
        {&Make<TCommandPlaylistItem>,
         "Command",
         "Command",
         "COMMAND",
         TPlaylistItemType::pitCommand,
         TTiming::timExcluded,
         {}},
        {&Make<TDummyPlaylistItem>,
         "Dummy",
         "Dummy",
         "Dummy",
         TPlaylistItemType::pitDummy,
         TTiming::timNormal,
         {C::picEditDuration}},
    };
    // One device serves all the rows, so the empty Built() list at the end covers every refused
    // BuildSource call.
    auto device = std::make_shared<TTestPlaybackDevice>(fInstance);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ClassID);
        const IPlaylistItemPtr item = c.Create(fInstance);
        EXPECT_EQ(item->GetObjectClassID(), c.ClassID);
        EXPECT_EQ(item->GetObjectClassDescription(), c.Description);
        EXPECT_EQ(item->GetTitle(), c.Title);
        EXPECT_EQ(item->GetItemType(), c.Type);
        EXPECT_EQ(item->GetTiming(), c.Timing);
        EXPECT_EQ(item->GetCapabilities(), c.Capabilities);
        EXPECT_EQ(ErrorOf([&] { item->BuildSource(device, nullptr); }), "Item is not playable");
        EXPECT_EQ(ErrorOf([&] { item->GetFadeDuration(); }), "Item is not playable");
        EXPECT_EQ(ErrorOf([&] { item->SetAmplification(1); }), "Item is not playable");
        // Being unplayable is no error here: ErrorCheck returns an empty text although BuildSource
        // throws for the same item.
        EXPECT_EQ(item->ErrorCheck(), QString());
    }
    EXPECT_NE(std::dynamic_pointer_cast<IBreakPlaylistItem>(Make<TBreakPlaylistItem>(fInstance)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<IDummyPlaylistItem>(Make<TDummyPlaylistItem>(fInstance)), nullptr);
    EXPECT_TRUE(device->Built().empty());
}

TEST_F(InstructionItemTest, LoadingTakesTheStoredDefaultsOfWhatTheElementLeavesOut) {
    // A new break is titled "BREAK", yet an element without a title loads with an empty one. A
    // title must therefore be written even when it is the one a new item has.
    EXPECT_EQ(Load<TBreakPlaylistItem>("<PlaylistItem Class=\"Break\"/>")->GetTitle(), QString());
    const auto command = Load<TCommandPlaylistItem>("<PlaylistItem Class=\"Command\"/>");
    EXPECT_EQ(command->GetTiming(), TTiming::timNormal);
    EXPECT_EQ(command->GetTitle(), QString());
    // Items saved by the system hold these values, since they differ from the defaults.
    const auto saved = Load<TCommandPlaylistItem>(NewItem<TCommandPlaylistItem>()->GetXML(false));
    EXPECT_EQ(saved->GetTiming(), TTiming::timExcluded);
    EXPECT_EQ(saved->GetTitle(), "COMMAND");
}

TEST_F(InstructionItemTest, TheCommandIsStoredAsItStandsAndOnlyAChangeIsAnnounced) {
    const auto item = NewItem<TCommandPlaylistItem>();
    EXPECT_EQ(item->GetCommand(), QString());
    EXPECT_FALSE(item->GetXML(false).contains("<Command>")) << "an empty command is not written";
    Observe(item);
    // The command is empty already, so setting it to empty again must announce nothing.
    item->SetCommand(QString());
    EXPECT_TRUE(Changes().empty());
    // The leading space and the semicolon would show any trimming or splitting on the way through
    // the setter or the XML.
    const QString text = QStringLiteral(" PLAYLIST 1 NEXT ; AUTOMATION 1 ON");
    item->SetCommand(text);
    item->SetCommand(text);
    // Two equal calls give one notice, since the second finds the text already stored.
    EXPECT_EQ(Changes(), (std::vector<std::uint32_t>{cdPIItemData}));
    EXPECT_EQ(item->GetCommand(), text);
    const auto loaded = Load<TCommandPlaylistItem>(item->GetXML(false));
    EXPECT_EQ(loaded->GetCommand(), text);
    EXPECT_NE(std::dynamic_pointer_cast<ICommandPlaylistItem>(loaded), nullptr);
}

} // namespace
