/*
 * Looks up images by name in a TPNGStore and checks where they come from, how they are altered and
 * when they are shared, then tests the resampling function on its own. A name may be an alias for
 * a built-in image, and files in the images folder of a temporary program folder take precedence.
 * GetPNG takes the name, a height, flags for greying and blending, and a flag for caching. Tests
 * write their override files before the lookup or, where the timing is the point, between two
 * lookups.
 */
#include "GUI/Forms/PNGStore.h"

#include "GUI/GUITestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder with an "images" folder for override files.
class PNGStoreTest : public testing::Test {
protected:
    // Takes a path below images, creates the folders on the way and saves as PNG whatever the
    // extension. ASSERT_TRUE returns from this helper only, so the calling test runs on after a
    // failed save, with the failure recorded.
    void WriteImage(const QString& iRelativePath, const QImage& iImage) {
        const QString path = fFolder.path() + QStringLiteral("/images/") + iRelativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(iImage.save(path, "PNG"));
    }
    static QImage Filled(int iWidth, int iHeight, QRgb iColor) {
        QImage image(iWidth, iHeight, QImage::Format_ARGB32);
        image.fill(iColor);
        return image;
    }
    // Must stay above fStore, whose initialiser reads its path. It is also destroyed after fStore,
    // and then removes the folder with the images.
    QTemporaryDir fFolder;
    TPNGStore fStore{fFolder.path()};
};

const char* const cAliasNames[] = {"icon_file",
                                   "icon_comment",
                                   "icon_break",
                                   "icon_stream",
                                   "icon_container",
                                   "icon_regioncontainer",
                                   "icon_silence",
                                   "icon_command",
                                   "icon_history",
                                   "icon_error",
                                   "icon_playlist",
                                   "icon_dummy",
                                   "icon_advertisement",
                                   "icon_audimark",
                                   "icon_linked",
                                   "icon_notlinked",
                                   "icon_endofchain",
                                   "icon_attention",
                                   "button_start",
                                   "button_pause",
                                   "button_stop",
                                   "button_close",
                                   "button_pfl",
                                   "button_jump",
                                   "button_loop",
                                   "button_hook",
                                   "button_fadeout",
                                   "button_reset",
                                   "dbicon_folder",
                                   "dbicon_item",
                                   "dbicon_disabled",
                                   "dbicon_database",
                                   "dbicon_connecting",
                                   "dbicon_playlist",
                                   "dbicon_artists",
                                   "dbicon_folderroot",
                                   "dbicon_storages",
                                   "dbicon_scratchpadfolderroot",
                                   "dbicon_scratchpadunsorted",
                                   "dbicon_attributes",
                                   "dbicon_originalitem",
                                   "dbicon_customizeditem",
                                   "dbicon_foreignitem",
                                   "dbicon_fixedtime",
                                   "dbicon_types",
                                   "dbicon_underrun",
                                   "dbicon_empty",
                                   "dbicon_advertising",
                                   "logicon_info",
                                   "logicon_error",
                                   "logicon_warning",
                                   "logicon_status",
                                   "logicon_playlist",
                                   "logicon_debug",
                                   "logicon_unknown",
                                   "encoder_state_connected",
                                   "encoder_state_connecting",
                                   "encoder_state_disconnected",
                                   "encoder_state_error",
                                   "automation_play",
                                   "automation_stop",
                                   "automation_next",
                                   "prebuffer_ok",
                                   "prebuffer_warning",
                                   "prebuffer_error",
                                   "prebuffer_running",
                                   "timing_normal",
                                   "timing_hard",
                                   "timing_soft",
                                   "timing_backtimed",
                                   "timing_excluded",
                                   "timing_warning",
                                   "itemtype_unknown",
                                   "itemtype_music",
                                   "itemtype_voice",
                                   "itemtype_news",
                                   "itemtype_weather",
                                   "itemtype_traffic",
                                   "itemtype_advertising",
                                   "itemtype_package",
                                   "itemtype_jingle",
                                   "itemtype_sound",
                                   "itemtype_effect",
                                   "itemtype_trailer",
                                   "itemtype_promo",
                                   "itemtype_sponsorship",
                                   "itemtype_sweeper",
                                   "itemtype_drop",
                                   "itemtype_stationid",
                                   "itemtype_bed",
                                   "itemtype_instrumental",
                                   "itemtype_show",
                                   "itemtype_stream",
                                   "itemtype_container",
                                   "itemtype_playlist",
                                   "itemtype_command",
                                   "itemtype_break",
                                   "itemtype_dummy",
                                   "itemtype_silence",
                                   "itemtype_error",
                                   "itemtype_other",
                                   "itemtype_custom1",
                                   "itemtype_custom2",
                                   "itemtype_custom3",
                                   "itemtype_custom4",
                                   "toolbar_aircheckrecorder_record",
                                   "toolbar_aircheckrecorder_pause",
                                   "toolbar_aircheckrecorder_open",
                                   "toolbar_aircheckrecorder_close",
                                   "toolbar_cartwall_menu",
                                   "toolbar_cartwall_favorites",
                                   "toolbar_cartwall_designmode",
                                   "toolbar_cartwall_newpage",
                                   "toolbar_cartwall_openpage",
                                   "toolbar_cartwall_savepage",
                                   "toolbar_cartwall_closepage",
                                   "toolbar_cartwall_color",
                                   "toolbar_cartwall_waveform",
                                   "toolbar_cartwall_onair",
                                   "toolbar_cartwall_pfl",
                                   "toolbar_cartwall_next",
                                   "browser_recyclebin",
                                   "browser_directory",
                                   "browser_file",
                                   "browser_clock",
                                   "browser_database"};

} // namespace

TEST_F(PNGStoreTest, EveryAliasNamesABuiltInImage) {
    // Catches an accidental change to the list, such as a lost line, which the loop below would
    // not notice.
    ASSERT_EQ(std::size(cAliasNames), 126u);
    for (const char* name : cAliasNames) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fStore.GetAlias(QString::fromLatin1(name)).isEmpty());
        // A name can have a target that does not exist, so the image is loaded as well and brought
        // to height 16.
        EXPECT_FALSE(fStore.GetPNG(QString::fromLatin1(name), 16)->GetImage().isNull());
    }
    // Alias names are found without regard to case.
    EXPECT_EQ(fStore.GetAlias(QStringLiteral("Icon_File")), fStore.GetAlias(QStringLiteral("icon_file")));
}

TEST_F(PNGStoreTest, AFileInTheImagesFolderOverridesTheBuiltInImage) {
    // A new store is made for each lookup of icon_file, so none of them can return an image that
    // an earlier one loaded before the file was written.
    const QImage builtIn = TPNGStore(fFolder.path()).GetPNG(QStringLiteral("icon_file"))->GetImage();
    EXPECT_EQ(builtIn.size(), QSize(32, 32));

    // The alias target's file comes before the built-in image...
    WriteImage(QStringLiteral("adwaita/audio-x-generic.png"), Filled(5, 5, 0xFF00FF00));
    // The alias icon_file leads to adwaita/audio-x-generic, so a file at that path replaces it,
    // and the opaque green shows that the file was used.
    EXPECT_EQ(TPNGStore(fFolder.path()).GetPNG(QStringLiteral("icon_file"))->GetImage().pixel(2, 2),
              0xFF00FF00);
    // ... and a file under the name itself before both.
    WriteImage(QStringLiteral("icon_file.png"), Filled(4, 4, 0xFFFF0000));
    EXPECT_EQ(TPNGStore(fFolder.path()).GetPNG(QStringLiteral("icon_file"))->GetImage().pixel(1, 1),
              0xFFFF0000);

    // "__" separates folders.
    WriteImage(QStringLiteral("nuvola/22x22/actions/pencil.png"), Filled(22, 22, 0xFF0000FF));
    // The name resolves to nuvola/22x22/actions/pencil.png below images, which is the file just
    // written; blue at the corner shows that it was used.
    EXPECT_EQ(fStore.GetPNG(QStringLiteral("nuvola__22x22__actions__pencil"))->GetImage().pixel(0, 0),
              0xFF0000FF);
}

TEST_F(PNGStoreTest, AFileAddedAfterTheBuiltInImageWasUsedStillOverridesAnAliasedName) {
    // Uses the same store for both lookups, unlike the test above. The first has already loaded
    // the built-in image, 32 wide, and the second must still find the file written in between.
    EXPECT_EQ(fStore.GetPNG(QStringLiteral("button_stop"))->GetImage().width(), 32);
    WriteImage(QStringLiteral("button_stop.png"), Filled(3, 3, 0xFF123456));
    EXPECT_EQ(fStore.GetPNG(QStringLiteral("button_stop"))->GetImage().pixel(0, 0), 0xFF123456);
}

TEST_F(PNGStoreTest, AMissingImageRaises) {
    // ErrorOf gives "(no error)" when nothing is raised, so this demands some error without fixing
    // its text.
    EXPECT_NE(ErrorOf([&] { fStore.GetPNG(QStringLiteral("no_such_image")); }), QStringLiteral("(no error)"));
}

TEST_F(PNGStoreTest, HeightsScaleKeepingTheProportions) {
    WriteImage(QStringLiteral("wide.png"), Filled(40, 20, 0xFF808080));
    // The width follows the height: 40 * 10 / 20 = 20. A height of -1 leaves the size alone, and
    // 20 is already the height of the file.
    EXPECT_EQ(fStore.GetPNG(QStringLiteral("wide"), 10)->GetImage().size(), QSize(20, 10));
    EXPECT_EQ(fStore.GetPNG(QStringLiteral("wide"), -1)->GetImage().size(), QSize(40, 20));
    EXPECT_EQ(fStore.GetPNG(QStringLiteral("wide"), 20)->GetImage().size(), QSize(40, 20));
}

// Values in an indexed image are palette numbers, not colours, so averaging neighbours would give
// unrelated entries.
TEST_F(PNGStoreTest, PaletteImagesAreResizedWithoutScaling) {
    QImage palette(4, 4, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    palette.fill(1);
    palette.setPixel(0, 0, 0);
    WriteImage(QStringLiteral("palette.png"), palette);
    const QImage image = fStore.GetPNG(QStringLiteral("palette"), 8)->GetImage();
    EXPECT_EQ(image.size(), QSize(8, 8));
    // The content keeps its size in the corner.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    // Enlarging the content from 4 to 8 would have spread the red of the corner over this pixel.
    // Blue here means the pixels were copied one to one, and (3, 3) is still the last pixel of the
    // original content.
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 255));
}

TEST_F(PNGStoreTest, CachedVariantsAreSharedAndUncachedOnesAreNew) {
    // The last argument asks the store to keep the result. The next call passes false and still
    // gets the same object, so a kept image is found whether or not the caller asks for keeping.
    const IPngImagePtr cached = fStore.GetPNG(QStringLiteral("icon_file"), 16, false, false, true);
    EXPECT_EQ(fStore.GetPNG(QStringLiteral("icon_file"), 16, false, false, false), cached);
    EXPECT_NE(fStore.GetPNG(QStringLiteral("icon_file"), 16, true, false, true), cached);
    // Without the last argument the result is not kept, so a second call builds another object.
    // The first stays alive in this variable, so the two cannot share an address.
    const IPngImagePtr uncached = fStore.GetPNG(QStringLiteral("icon_file"), 22);
    EXPECT_NE(fStore.GetPNG(QStringLiteral("icon_file"), 22), uncached);
}

TEST_F(PNGStoreTest, GreyedAndBlendedVariants) {
    WriteImage(QStringLiteral("red.png"), Filled(2, 2, qRgba(255, 0, 0, 255)));
    const QImage greyed = fStore.GetPNG(QStringLiteral("red"), -1, true, false)->GetImage();
    EXPECT_EQ(qRed(greyed.pixel(0, 0)), qGreen(greyed.pixel(0, 0)));
    // qGray weighs the channels as (11 * r + 16 * g + 5 * b) / 32, which for pure red gives 2805 /
    // 32 = 87 in whole numbers. Comparing with it rules out a plain average, which would be 85.
    EXPECT_EQ(qRed(greyed.pixel(0, 0)), qGray(255, 0, 0));
    EXPECT_EQ(qAlpha(greyed.pixel(0, 0)), 255);
    const QImage blended = fStore.GetPNG(QStringLiteral("red"), -1, false, true)->GetImage();
    // Blending takes the alpha from 255 to about half, 128, and must leave the colour itself at
    // full red.
    EXPECT_EQ(qAlpha(blended.pixel(0, 0)), 128);
    EXPECT_EQ(qRed(blended.pixel(0, 0)), 255);
}

TEST(ResamplePngImageTest, MatchesTheReferencePixels) {
    // Red varies in both directions, alpha from top to bottom; green and blue stay.
    QImage image(2, 2, QImage::Format_ARGB32);
    // The four red values rise by different amounts across and down, so swapped axes or a wrong
    // weight change the results.
    image.setPixel(0, 0, qRgba(0, 100, 200, 255));
    image.setPixel(1, 0, qRgba(90, 100, 200, 255));
    image.setPixel(0, 1, qRgba(30, 100, 200, 0));
    image.setPixel(1, 1, qRgba(240, 100, 200, 0));
    ResamplePngImage(image, 3, 3);
    ASSERT_EQ(image.size(), QSize(3, 3));
    // Worked by hand: the factors are 3 / (2 - 1), so target pixel x samples the source at x / 3.
    const int red[3][3] = {{0, 30, 60}, {10, 53, 97}, {20, 77, 133}};
    // Alpha falls by a third of 255 with each row: 255, 170, 85. It does not get down to the 0 of
    // the lower source row, because target row 2 samples at 2 / 3.
    const int alpha[3] = {255, 170, 85};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const QRgb pixel = image.pixel(x, y);
            // Example for x 1, y 1: a third of the way down, red is 10 on the left (0 to 30) and
            // 140 on the right (90 to 240). A third of the way across gives 10 + 130 / 3 = 53.3,
            // rounded to 53; x 2 gives 96.7, rounded to 97.
            EXPECT_EQ(qRed(pixel), red[y][x]);
            // Green and blue hold their values even where alpha is low, so the channels are not
            // weighted by alpha.
            EXPECT_EQ(qGreen(pixel), 100);
            EXPECT_EQ(qBlue(pixel), 200);
            EXPECT_EQ(qAlpha(pixel), alpha[y]);
        }
}

TEST(ResamplePngImageTest, RefusesWhatItCannotScale) {
    QImage palette(4, 4, QImage::Format_Indexed8);
    // The sizes would allow scaling, so it is the indexed format that gets refused.
    EXPECT_EQ(ErrorOf([&] { ResamplePngImage(palette, 2, 2); }),
              QStringLiteral("Only COLOR_RGBALPHA and COLOR_RGB formats are supported"));
    // RGB32 is an accepted format, so the refusal comes from the height of one pixel: by the
    // factor formula above it would need 2 / (1 - 1), a division by zero.
    QImage line(5, 1, QImage::Format_RGB32);
    EXPECT_NE(ErrorOf([&] { ResamplePngImage(line, 10, 2); }), QStringLiteral("(no error)"));
}
