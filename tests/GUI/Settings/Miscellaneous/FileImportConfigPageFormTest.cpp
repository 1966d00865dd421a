/*
 * Verifies that the file import page edits values held by the instance's factory: the import
 * options, the default item type and the central KMD folder. The factory is filled before
 * OpenPage, since the page shows what it finds there. Save hands the edits back to the factory
 * alone, and SavePermanently writes them to the store.
 */
#include "GUI/Settings/Miscellaneous/FileImportConfigPageForm.h"

#include "Classes/Config/FileImportOption.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Object/Factory.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using FileImportConfigPageFormTest = ConfigPageFixture<TFileImportConfigPageForm>;

TEST_F(FileImportConfigPageFormTest, ShowsTheFactorysValuesAndGivesBackWhatWasEdited) {
    IFactory& factory = fInstance->GetFactory();
    // These two options belong to rows 1 and 15, so the checks below cover the last row of the
    // list as well as an early one.
    factory.SetFileImportOptions({TFileImportOption::fioImportTags, TFileImportOption::fioNormalize});
    factory.SetDefaultItemType(TPlaylistItemType::pitJingle);
    factory.SetKMDFolder(QStringLiteral("/srv/kmd"));
    TFileImportConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\File Import");
    QListWidget* options = page.GetOptionsList();
    ASSERT_EQ(options->count(), 16);
    EXPECT_EQ(options->item(0)->text(), "Import description from file tags");
    EXPECT_EQ(options->item(15)->text(), "Normalize files during import");
    EXPECT_EQ(options->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(options->item(15)->checkState(), Qt::Checked);
    EXPECT_EQ(options->item(0)->checkState(), Qt::Unchecked);
    ASSERT_EQ(page.GetDefaultItemTypeBox()->count(), 32);
    EXPECT_EQ(page.GetDefaultItemTypeBox()->itemText(1), "Music");
    EXPECT_EQ(page.GetDefaultItemTypeBox()->currentText(), "Jingle");
    EXPECT_EQ(page.GetKMDFolderEdit()->text(), "/srv/kmd");

    QString title;
    page.SetFolderChooser([&](QWidget*, const QString& iTitle, const QString& iStart) {
        title = iTitle;
        // Appending to the start folder tests both directions with one value: /srv/kmd was passed
        // in from the edit, and /srv/kmd/central must be written back to it.
        return iStart + QStringLiteral("/central");
    });
    page.GetKMDFolderButton()->click();
    EXPECT_EQ(title, "Central KMD folder");
    // The set starts as tags and normalize. Unticking row 15 and ticking row 0 leaves comment and
    // tags.
    options->item(15)->setCheckState(Qt::Unchecked);
    options->item(0)->setCheckState(Qt::Checked);
    // The box lists the types in enum order, so the enum value serves as the index.
    page.GetDefaultItemTypeBox()->setCurrentIndex(static_cast<int>(TPlaylistItemType::pitMusic));
    page.Save();
    EXPECT_EQ(factory.GetFileImportOptions(),
              (TFileImportOptions{TFileImportOption::fioImportComment, TFileImportOption::fioImportTags}));
    EXPECT_EQ(factory.GetDefaultItemType(), TPlaylistItemType::pitMusic);
    EXPECT_EQ(factory.GetKMDFolder(), "/srv/kmd/central");
    EXPECT_EQ(Stored(cMainCategory, "FileImport", "DefaultItemType"), "absent");

    page.SavePermanently();
    EXPECT_EQ(Stored(cMainCategory, "FileImport", "ImportComment"), "on");
    EXPECT_EQ(Stored(cMainCategory, "FileImport", "Normalize"), "off");
    // An option that was not ticked at any point is written as well, as "off".
    EXPECT_EQ(Stored(cMainCategory, "FileImport", "TildeAsFadeOut"), "off");
    EXPECT_EQ(Stored(cMainCategory, "FileImport", "DefaultItemType"), "Music");
    // The folder is kept in the Options section, not with the other values in FileImport.
    EXPECT_EQ(Stored(cMainCategory, "Options", "KMDFolder"), "/srv/kmd/central");
}

} // namespace
