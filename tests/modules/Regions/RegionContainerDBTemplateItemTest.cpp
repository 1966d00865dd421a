/*
 * Pins how a region container template item keeps its mapping from regions to sub-playlist
 * numbers: in XML, in the stored JSON form, through a clone and at the edges of the region range.
 * Items come from the fixture's test instance and are compared through Mapped, which turns an item
 * into a plain map. Regions run from 1 to 255, and the number 0 means that a region has no
 * mapping, so such a region is simply absent from the compared maps.
 */
#include "DB/Templates/RegionContainerDBTemplateItem.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

class RegionContainerDBTemplateItemTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseInstance(fInstance); }
    std::shared_ptr<TRegionContainerDBTemplateItem> New() {
        return CreateObject<TRegionContainerDBTemplateItem>(fInstance);
    }
    // Loads from the document element, which is the DBTemplateItem element that GetXML writes, so
    // the text of one item can be fed straight into another.
    std::shared_ptr<TRegionContainerDBTemplateItem> FromXML(const QString& iXML) {
        auto item = New();
        item->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return item;
    }
    static std::map<int, int> Mapped(IRegionContainerDBTemplateItem& iItem) {
        std::map<int, int> result;
        // The counter is an int on purpose: a std::uint8_t would wrap from 255 to 0 and the loop
        // would not end. Region 0 is left out because asking for it throws.
        for (int region = 1; region <= 255; ++region)
            if (const int number = iItem.GetSubPlaylist(std::uint8_t(region)))
                result[region] = number;
        return result;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

// The mapping goes through both stored forms and a copy unchanged, with the container's
// own fields; the older element name and its attribute are read as the mapping is.
TEST_F(RegionContainerDBTemplateItemTest, TheMappingRoundTripsThroughXMLStorageAndCopies) {
    const auto item = New();
    item->SetSubPlaylist(1, 2);
    item->SetSubPlaylist(3, 5);
    // Region 255 is the upper end of the range, and -1 shows that a negative number is kept as it
    // stands and not taken for a missing mapping.
    item->SetSubPlaylist(255, -1);
    item->SetTitle("Regional news");
    item->SetArtist("Newsroom");
    item->SetItemType(TPlaylistItemType::pitNews);
    item->SetAutoFillMethod(TAutoFillMethod::afmNone);
    const std::map<int, int> expected{{1, 2}, {3, 5}, {255, -1}};

    const QString xml = item->GetXML(false);
    EXPECT_EQ(xml, "<DBTemplateItem Class=\"RegionContainer\" Title=\"Regional news\" Artist=\"Newsroom\" "
                   "ItemType=\"News\"><AutoFill>None</AutoFill>"
                   "<Mapping Region=\"1\" SubPlaylist=\"2\"/><Mapping Region=\"3\" SubPlaylist=\"5\"/>"
                   "<Mapping Region=\"255\" SubPlaylist=\"-1\"/></DBTemplateItem>");
    const auto fromXML = FromXML(xml);
    EXPECT_EQ(Mapped(*fromXML), expected);
    EXPECT_EQ(fromXML->GetXML(false), xml);

    const IPersistentStoragePtr stored = item->Save(0);
    IPersistentObjectPtr mapping;
    ASSERT_TRUE(stored->AsObject()->FindObject("Mapping", mapping));
    // Regions become object keys, which are text, yet the expected order 1, 3, 255 follows the
    // numbers: sorted as text, 255 would come before 3.
    EXPECT_EQ(mapping->AsJSon(false, false), "{\"1\":2,\"3\":5,\"255\":-1}");
    const auto fromStorage = New();
    fromStorage->Load(stored);
    EXPECT_EQ(Mapped(*fromStorage), expected);
    EXPECT_EQ(fromStorage->GetTitle(), "Regional news");
    EXPECT_EQ(fromStorage->GetAutoFillMethod(), TAutoFillMethod::afmNone);

    const auto copy = std::dynamic_pointer_cast<IRegionContainerDBTemplateItem>(item->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Mapped(*copy), expected);
    EXPECT_EQ(copy->GetItemType(), TPlaylistItemType::pitNews);

    // A loaded form replaces the whole mapping, also with none at all.
    fromStorage->Load(New()->Save(0));
    EXPECT_TRUE(Mapped(*fromStorage).empty());
}

TEST_F(RegionContainerDBTemplateItemTest, OlderMappingsMissingAndOutOfRangeRegionsLoad) {
    struct TCase {
        const char* Children;
        std::map<int, int> Expected;
    };
    // In the last case "x" is no number and falls back to region 1, which gives {1, 2}, while
    // "two" yields no sub-playlist, so region 3 stays absent from the map.
    const TCase cases[] = {
        // The older form, read only when there is no mapping of today's.
        {"<CategoryMapping Region=\"2\" Category=\"4\"/><CategoryMapping Region=\"1\" Category=\"3\"/>",
         {{1, 3}, {2, 4}}},
        {"<CategoryMapping Region=\"2\" Category=\"4\"/><Mapping Region=\"1\" SubPlaylist=\"7\"/>", {{1, 7}}},
        // Without a Region attribute: region 1; beyond the last region: the last; below: the first.
        {"<Mapping SubPlaylist=\"6\"/>", {{1, 6}}},
        {"<Mapping Region=\"300\" SubPlaylist=\"8\"/>", {{255, 8}}},
        {"<Mapping Region=\"-4\" SubPlaylist=\"9\"/>", {{1, 9}}},
        {"<Mapping Region=\"x\" SubPlaylist=\"2\"/><Mapping Region=\"3\" SubPlaylist=\"two\"/>", {{1, 2}}},
    };
    for (const TCase& c : cases) {
        // All cases share one expectation, so the trace names the failing one by its XML.
        SCOPED_TRACE(c.Children);
        const auto item =
            FromXML(QStringLiteral("<DBTemplateItem Class=\"RegionContainer\">%1</DBTemplateItem>")
                        .arg(QString::fromUtf8(c.Children)));
        EXPECT_EQ(Mapped(*item), c.Expected);
    }
}

TEST_F(RegionContainerDBTemplateItemTest, NoMappingIsWrittenAsNoElementAndAnEmptyObject) {
    const auto item = New();
    // Fields at their defaults are left out too: the Silence method and the unknown item type
    // checked below do not appear in the text.
    EXPECT_EQ(item->GetXML(false), "<DBTemplateItem Class=\"RegionContainer\"/>");
    IPersistentObjectPtr mapping;
    ASSERT_TRUE(item->Save(0)->AsObject()->FindObject("Mapping", mapping));
    EXPECT_EQ(mapping->AsJSon(false, false), "{}");
    EXPECT_EQ(item->GetAutoFillMethod(), TAutoFillMethod::afmSilence);
    EXPECT_EQ(item->GetItemType(), TPlaylistItemType::pitUnknown);
}

TEST_F(RegionContainerDBTemplateItemTest, RegionZeroAndNumbersBeyond32BitsAreRangeErrors) {
    const auto item = New();
    EXPECT_THROW(item->GetSubPlaylist(0), ERangeError);
    EXPECT_THROW(item->SetSubPlaylist(0, 1), ERangeError);
    const IPersistentStoragePtr stored = item->Save(0);
    IPersistentObjectPtr mapping;
    ASSERT_TRUE(stored->AsObject()->FindObject("Mapping", mapping));
    // SetSubPlaylist takes an int, so the oversized number is put into the stored object directly.
    // 4294967296 is 2 to the power of 32: cut down to 32 bits it would become 0 and pass for no
    // mapping, hence the error on loading.
    mapping->SetNumber("2", 4294967296.0);
    EXPECT_THROW(New()->Load(stored), ERangeError);
}

} // namespace
