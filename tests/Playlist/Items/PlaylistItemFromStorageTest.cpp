/*
 * Checks that stored items come back as the right class with their fields, whether from a storage
 * object, an XML string or a bare class ID. Equality is judged by saving again and comparing the
 * JSON text. Older class names must still give file items, and unknown ones must fail with a fixed
 * message.
 */
#include "Playlist/StorageFixtures.h"

#include "Classes/Storage/PersistentJSON.h"
#include "Playlist/Items/PlaylistItemFromStorage.h"

#include <functional>

namespace {

class PlaylistItemFromStorageTest : public StorageFixture {};

// Runs the call and returns the message of the exception, or "no error" when nothing is thrown, so
// that a missing failure shows up as a readable mismatch. Other exception types pass through to
// the test framework.
QString Failure(const std::function<void()>& iCreate) {
    try {
        iCreate();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}

TEST_F(PlaylistItemFromStorageTest, StorageFormsAndXMLGiveTheStoredClassWithItsFields) {
    const auto file = NewItem<TFilePlaylistItem>();
    file->SetFilename("/music/a.mp3");
    file->SetTitle("Song");
    file->SetCuePosition(TCuePositionType::ptCueIn, 1.5);
    const QString form = file->Save(0)->AsJSon(false, false);

    const IPlaylistItemPtr fromForm =
        CreatePlaylistItemFromPersistentObject(fInstance, file->Save(0)->AsObject());
    EXPECT_TRUE(std::dynamic_pointer_cast<TFilePlaylistItem>(fromForm));
    EXPECT_EQ(fromForm->Save(0)->AsJSon(false, false), form);
    const IPlaylistItemPtr fromXML = CreatePlaylistItemFromXMLString(fInstance, file->GetXML(false));
    EXPECT_EQ(fromXML->Save(0)->AsJSon(false, false), form);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<TDummyPlaylistItem>(CreatePlaylistItemByClassID(fInstance, "Dummy")));
}

TEST_F(PlaylistItemFromStorageTest, OlderFileClassesBecomeFileItemsAndUnknownClassesFail) {
    const IPersistentObjectPtr legacy =
        ParsePersistentJSON(R"({"Class":"MP3File","Title":"Old"})")->AsObject();
    const IPlaylistItemPtr item = CreatePlaylistItemFromPersistentObject(fInstance, legacy);
    EXPECT_TRUE(std::dynamic_pointer_cast<TFilePlaylistItem>(item));
    EXPECT_EQ(item->GetTitle(), "Old");
    // In this older form the element name itself is the class, with no Class attribute.
    EXPECT_TRUE(std::dynamic_pointer_cast<TFilePlaylistItem>(
        CreatePlaylistItemFromXMLString(fInstance, R"(<OggFile><Title>Old</Title></OggFile>)")));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<TFilePlaylistItem>(CreatePlaylistItemByClassID(fInstance, "WAVFile")));

    EXPECT_EQ(Failure([&] {
                  CreatePlaylistItemFromPersistentObject(
                      fInstance, ParsePersistentJSON(R"({"Class":"Nope"})")->AsObject());
              }),
              "Invalid playlist item class: Nope");
    // Without a class the same message ends in an empty name.
    EXPECT_EQ(Failure([&] {
                  CreatePlaylistItemFromPersistentObject(fInstance, ParsePersistentJSON("{}")->AsObject());
              }),
              "Invalid playlist item class: ");
    // XML and class IDs report "Unknown class", unlike the storage objects above.
    EXPECT_EQ(Failure([&] { CreatePlaylistItemFromXMLString(fInstance, R"(<PlaylistItem Class="Nope"/>)"); }),
              "Unknown class: Nope");
    EXPECT_EQ(Failure([&] { CreatePlaylistItemByClassID(fInstance, "Nope"); }), "Unknown class: Nope");
    // For broken XML only the failure counts, not its wording.
    EXPECT_NE(Failure([&] { CreatePlaylistItemFromXMLString(fInstance, "<PlaylistItem Class="); }),
              "no error");
}

} // namespace
