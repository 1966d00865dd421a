/*
 * Pins the exact text of the file dialog filters, in which descriptions and pattern lists
 * alternate between bars, patterns within a list are split by semicolons and an all-files pair
 * comes last. The audio filter is built either from a list of extensions or from those registered
 * with an instance's factory.
 */
#include "Classes/FileData/FileFilters.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

// Without a catalogue for the locale the translated words stand in English.
TEST(FileFilters, TextsOfTheSystemsFileKinds) {
    EXPECT_EQ(DesktopOpenFileFilter(),
              "All supported files|*.kxd;*.kxt|CORAVEL desktop or template (*.kxd;*.kxt)|*.kxd;*.kxt|"
              "CORAVEL desktop (*.kxd)|*.kxd|CORAVEL desktop template (*.kxt)|*.kxt|All files|*.*");
    EXPECT_EQ(DesktopSaveFileFilter(),
              "CORAVEL desktop (*.kxd)|*.kxd|CORAVEL desktop template (*.kxt)|*.kxt|All files|*.*");
    EXPECT_EQ(ScriptFileFilter(), "CORAVEL Script files (*.kxs)|*.kxs|All files|*.*");
    EXPECT_EQ(ActionListFileFilter(), "CORAVEL Action List (*.kxa)|*.kxa|All files|*.*");
}

TEST(FileFilters, AudioFilesFromTheRegisteredExtensions) {
    auto extensions = std::make_shared<TStringsAdapter>();
    extensions->Add("mp3")->Add("wav")->Add("flac");
    EXPECT_EQ(AudioFileFilter(extensions),
              "Audio files (*.mp3;*.wav;*.flac)|*.mp3;*.wav;*.flac|All files|*.*");
    // With no extensions the audio pair stays, its pattern empty.
    EXPECT_EQ(AudioFileFilter(std::make_shared<TStringsAdapter>()), "Audio files ()||All files|*.*");
}

TEST(FileFilters, AudioFilesOfTheInstancesFactory) {
    auto instance = MakeTestInstance();
    instance->GetFactory().RegisterAudioFileExtension("ogg");
    instance->GetFactory().RegisterAudioFileExtension("MP3");
    // Registered as "ogg" then "MP3", the extensions come out in lower case and alphabetical
    // order.
    EXPECT_EQ(AudioFileFilter(instance), "Audio files (*.mp3;*.ogg)|*.mp3;*.ogg|All files|*.*");
}
