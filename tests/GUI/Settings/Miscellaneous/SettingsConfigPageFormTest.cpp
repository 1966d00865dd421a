/*
 * Checks the general settings page in three steps: opening it shows the instance's values and the
 * stored options, Save applies the edits to the instance, and SavePermanently writes them to the
 * configuration. Most tests use the page alone through the shared page fixture, with a recycle bin
 * set on the instance beforehand. The last test runs the page inside the control panel, where the
 * OK button has to refuse bad input before anything is applied.
 */
#include "GUI/Settings/Miscellaneous/SettingsConfigPageForm.h"

#include "Classes/Config/GlobalOptions.h"
#include "Classes/Routines/SystemRoutines.h"
#include "GUI/Settings/ConfigPageFixture.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class SettingsConfigPageFormTest : public ConfigPageFixture<TSettingsConfigPageForm> {
protected:
    // Runs before the test body, so a test may still change the bin's size or take the bin away
    // before it opens the page.
    void SetUp() override { fInstance->SetRecycleBin(CreateObject<TRecycleBinPlaylist>(fInstance)); }
    // The order matters: the page goes first, then the instance lets go of the recycle bin, and
    // the base class finishes the teardown last.
    void TearDown() override {
        fPage.reset();
        fInstance->SetRecycleBin(nullptr);
        ConfigPageFixture::TearDown();
    }
    // Relies on the fixture's Stored giving "absent" for a missing key, which the tests use to
    // show that nothing was written.
    QString Option(const char* iKey) { return Stored(cMainCategory, "Options", iKey); }
};

TEST_F(SettingsConfigPageFormTest, ShowsTheInstancesValuesAndAppliesAndStoresWhatWasEdited) {
    // The values are chosen to show the conversions. The end monitor duration loses its fraction,
    // 7.9 becoming "7", and the fade is kept in seconds but edited in milliseconds, 0.57 becoming
    // "570".
    fInstance->SetEndMonDuration(7.9);
    fInstance->SetDefaultFadeDuration(0.57);
    fInstance->GetRecycleBin()->SetMaxSize(40);
    fConfig->Set(cMainCategory, "CustomTextExport", "Format", "%artist - %title");
    fConfig->Set(cMainCategory, "Options", "IconFolder", "/srv/icons");
    TSettingsConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\Settings");
    EXPECT_EQ(page.GetEndMonDurationField().Edit->text(), "7");
    EXPECT_EQ(page.GetFadeOutDurationField().Edit->text(), "570");
    EXPECT_EQ(page.GetRecycleBinSizeField().Edit->text(), "40");
    EXPECT_EQ(page.GetPriorityClassBox()->count(), 6);
    EXPECT_EQ(page.GetPriorityClassBox()->currentIndex(), GetProcessPriorityIndex());
    EXPECT_EQ(page.GetCustomTextExportFormatEdit()->text(), "%artist - %title");
    EXPECT_EQ(page.GetIconFolderEdit()->text(), "/srv/icons");

    page.GetFadeOutDurationField().Edit->clear();
    // The arrows follow the typed text, so this also proves that the edit and its spin box hold
    // the same number before Save.
    QTest::keyClicks(page.GetFadeOutDurationField().Edit, "1500");
    EXPECT_EQ(page.GetFadeOutDurationField().UpDown->value(), 1500);
    // Text that is no number leaves the arrows where they were.
    page.GetRecycleBinSizeField().Edit->clear();
    // After "12" the arrows stand at 12 and the "a" does not move them. Stepping up from there
    // gives 13 and replaces the invalid text, so the field is valid again when the page is saved.
    QTest::keyClicks(page.GetRecycleBinSizeField().Edit, "12a");
    EXPECT_EQ(page.GetRecycleBinSizeField().UpDown->value(), 12);
    page.GetRecycleBinSizeField().UpDown->stepUp();
    EXPECT_EQ(page.GetRecycleBinSizeField().Edit->text(), "13");
    page.GetCustomTextExportFormatEdit()->setText("%title");
    page.GetIconFolderEdit()->setText("/srv/other-icons");
    page.Save();
    // 1500 milliseconds go back as 1.5 seconds. The end monitor duration was not edited, yet the
    // instance now holds 7 and not 7.9, because the whole number from the field is applied.
    EXPECT_DOUBLE_EQ(fInstance->GetDefaultFadeDuration(), 1.5);
    EXPECT_EQ(fInstance->GetEndMonDuration(), 7);
    EXPECT_EQ(fInstance->GetRecycleBin()->GetMaxSize(), 13);
    EXPECT_EQ(Option("FadeOutDuration"), "absent") << "only SavePermanently writes";

    page.SavePermanently();
    EXPECT_EQ(Option("FadeOutDuration"), "1500");
    EXPECT_EQ(Option("EndMonDuration"), "7");
    EXPECT_EQ(Option("RecycleBinSize"), "13");
    EXPECT_EQ(Option("PriorityClass"), QString::number(GetProcessPriorityIndex()));
    EXPECT_EQ(Option("IconFolder"), "/srv/other-icons");
    EXPECT_EQ(Stored(cMainCategory, "CustomTextExport", "Format"), "%title");
}

TEST_F(SettingsConfigPageFormTest, WithoutARecycleBinTheStoredSizeIsShownAndStored) {
    // Undoes what SetUp did. With no bin to ask, the size comes from the stored option, and Save
    // has to cope with having no bin to apply the 300 to.
    fInstance->SetRecycleBin(nullptr);
    fConfig->Set(cMainCategory, "Options", "RecycleBinSize", "250");
    TSettingsConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetRecycleBinSizeField().Edit->text(), "250");
    page.GetRecycleBinSizeField().Edit->setText("300");
    page.Save();
    page.SavePermanently();
    EXPECT_EQ(Option("RecycleBinSize"), "300");
}

TEST_F(SettingsConfigPageFormTest, TheIconFolderButtonTakesTheChosenFolder) {
    TSettingsConfigPageForm& page = OpenPage();
    page.GetIconFolderEdit()->setText("/srv/icons");
    QString title;
    QString start;
    // Stands in for the folder dialog, which would otherwise block the test. The click runs it at
    // once, so the locals captured by reference are still alive. They also record that the dialog
    // would start in the folder now in the edit.
    page.SetFolderChooser([&](QWidget*, const QString& iTitle, const QString& iStart) {
        title = iTitle;
        start = iStart;
        return QStringLiteral("/srv/station-icons");
    });
    page.findChild<QPushButton*>("btnIconFolder")->click();
    EXPECT_EQ(title, "Central Folder for Icon Files");
    EXPECT_EQ(start, "/srv/icons");
    EXPECT_EQ(page.GetIconFolderEdit()->text(), "/srv/station-icons");
}

TEST_F(SettingsConfigPageFormTest, ANumberOutsideItsFieldIsRefusedOnThePageAndNothingIsWritten) {
    // The panel makes its pages from the classes registered with the factory, so this has to come
    // before the panel is created.
    RegisterConfigPage<TSettingsConfigPageForm, IRuntimeConfigPage>(fInstance->GetFactory());
    TGlobalOptions options = fInstance->GetOptions();
    // With this option on, the "absent" checks below also cover auto-saving by the panel.
    options.Include(TGlobalOption::goControlPanelAutoSave);
    fInstance->SetOptions(options);
    fInstance->SetDefaultFadeDuration(2);
    fInstance->GetRecycleBin()->SetMaxSize(40);
    const struct {
        const char* Field;
        // The cases mix a number that is refused for its size, text with trailing letters, a
        // negative size and an empty field. Each text must appear in quotes in the error, so the
        // empty one is looked for as a pair of quotes.
        const char* Text;
    } cases[] = {{"edFadeOutDuration", "32100"},
                 {"edEndMonDuration", "7s"},
                 {"edRecycleBinSize", "12a"},
                 {"edRecycleBinSize", "-1"},
                 {"edFadeOutDuration", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " " + c.Text);
        // A new panel is made for each case, but the instance is shared, so a value wrongly
        // applied in one case would also fail the later ones.
        const std::unique_ptr<TControlPanelForm> panel(
            CreateInstanceForm<TControlPanelForm>(nullptr, fInstance, InterfaceID<ILastActivePage>()));
        panel->show();
        // The cast is unchecked and depends on the settings page being the panel's first page.
        auto* page = static_cast<TSettingsConfigPageForm*>(panel->GetPages().at(0));
        // A valid edit beside the refused one must not be applied either.
        page->GetRecycleBinSizeField().Edit->setText("20");
        auto* edit = page->findChild<QLineEdit*>(c.Field);
        // For the recycle bin cases this wipes the "20" set above. The valid edit beside a refused
        // one is therefore exercised by the fade and end monitor cases.
        edit->clear();
        QTest::keyClicks(edit, c.Text);
        panel->GetOkButton()->click();

        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(page->GetErrorText().contains(QString("\"%1\"").arg(c.Text)))
            << page->GetErrorText().toStdString();
        EXPECT_DOUBLE_EQ(fInstance->GetDefaultFadeDuration(), 2);
        EXPECT_EQ(fInstance->GetRecycleBin()->GetMaxSize(), 40);
        EXPECT_EQ(Option("FadeOutDuration"), "absent");
        EXPECT_EQ(Option("RecycleBinSize"), "absent");
    }
}

} // namespace
