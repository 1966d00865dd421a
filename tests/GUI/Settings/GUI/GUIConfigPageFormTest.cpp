/*
 * Checks the general settings page: monitor, language, update interval, clock format and a list of
 * on/off options. Values are stored before OpenPage, compared with the widgets, edited and written
 * by SavePermanently, then read back key by key. Out-of-range input is part of this, both from the
 * configuration and from the keyboard. The language test points the program at a temporary folder
 * of catalogues, and a scope object puts the former folder back so that other tests are not
 * affected.
 */
#include "GUI/Settings/GUI/GUIConfigPageForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using GUIConfigPageFormTest = ConfigPageFixture<TGUIConfigPageForm>;

// Takes the entries of the drop-down list, not the text in the edit field, which can differ from
// them.
QStringList Items(const QComboBox* iBox) {
    QStringList items;
    for (int i = 0; i < iBox->count(); ++i)
        items << iBox->itemText(i);
    return items;
}

// Binds the program's catalogues to a folder of the test and back to where they came from.
class TTranslationFolderScope {
public:
    // The folder in use is remembered in the initializer list, before the body binds the new one.
    // After the bind it could no longer be asked for.
    explicit TTranslationFolderScope(const QString& iFolder) : fPrevious(TranslationFolder()) {
        BindTranslationFolder(iFolder);
    }
    // Runs on a failed ASSERT too, because that returns from the test and unwinds its locals.
    ~TTranslationFolderScope() { BindTranslationFolder(fPrevious); }
    // A copy would restore the folder a second time when it is destroyed, perhaps in the middle of
    // another scope.
    TTranslationFolderScope(const TTranslationFolderScope&) = delete;
    TTranslationFolderScope& operator=(const TTranslationFolderScope&) = delete;

private:
    QString fPrevious;
};

// Creates an empty file at the place where a catalogue is looked for: its presence is enough to
// have the language listed. A failed ASSERT leaves this function alone and the calling test goes
// on.
void AddCatalogue(const QString& iFolder, const QString& iLanguage) {
    ASSERT_TRUE(QDir(iFolder).mkpath(iLanguage + "/LC_MESSAGES"));
    QFile file(iFolder + "/" + iLanguage + "/LC_MESSAGES/ondalis.mo");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_F(GUIConfigPageFormTest, AFreshRootShowsTheDefaultsAndSavesThemUnderTheKeysTheMainWindowReads) {
    TGUIConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "GUI\\General");
    QStringList monitors = {"Default"};
    // One entry per screen follows "Default", so the index in the box equals the monitor number
    // and 0 stands for the default. The list is built from the real screens, as their number
    // depends on the machine.
    for (int n = 1; n <= QGuiApplication::screens().size(); ++n)
        monitors << QStringLiteral("Maximize on monitor %1").arg(n);
    EXPECT_EQ(Items(page.GetMonitorBox()), monitors);
    EXPECT_EQ(page.GetMonitorBox()->currentIndex(), 0);
    EXPECT_EQ(page.GetLocaleBox()->currentText(), "");
    EXPECT_EQ(page.GetUpdateIntervalEdit()->value(), 100);
    EXPECT_EQ(page.GetClockFormatEdit()->text(), "tt");
    // Like the page's list, in the same order. Rows 1, 4 and 6 are addressed by number in the next
    // test.
    const struct {
        const char* Key;
        const char* Caption;
        Qt::CheckState State;
    } options[] = {{"RememberPosition", "Remember window size and position", Qt::Checked},
                   {"StatusBar", "Show status bar", Qt::Checked},
                   {"SaveConfirmation", "Show save confirmation", Qt::Checked},
                   {"CloseConfirmation", "Show close confirmation if there are active players", Qt::Checked},
                   {"MinimizeToTray", "Minimize to tray", Qt::Unchecked},
                   {"OpenSavePlaylist", "Open and Save buttons apply to first playlist", Qt::Unchecked},
                   {"SmallIcons", "Use small icons", Qt::Unchecked}};
    const QListWidget* list = page.GetOptionsList();
    ASSERT_EQ(list->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list->item(i)->text(), options[i].Caption);
        EXPECT_EQ(list->item(i)->checkState(), options[i].State) << options[i].Caption;
    }

    page.Save();
    EXPECT_EQ(Stored("gui", "MainWindow", "Monitor"), "absent") << "only SavePermanently writes";
    page.SavePermanently();
    EXPECT_EQ(Stored("gui", "MainWindow", "Monitor"), "0");
    EXPECT_EQ(Stored("gui", "General", "Locale"), "");
    EXPECT_EQ(Stored("gui", "ProgressBar", "UpdateInterval"), "100");
    EXPECT_EQ(Stored("gui", "General", "ClockFormat"), "tt");
    for (const auto& option : options)
        EXPECT_EQ(Stored("gui", "MainWindow", option.Key), option.State == Qt::Checked ? "on" : "off")
            << option.Key;
}

TEST_F(GUIConfigPageFormTest, ShowsTheStoredValuesAndWritesWhatWasEdited) {
    const int last = int(QGuiApplication::screens().size());
    // Two past the last screen: with one screen, 3 is stored and the box falls back to index 1.
    fConfig->Set("gui", "MainWindow", "Monitor", QString::number(last + 2));
    fConfig->Set("gui", "General", "Locale", "de");
    fConfig->Set("gui", "ProgressBar", "UpdateInterval", "250");
    fConfig->Set("gui", "General", "ClockFormat", "hh:nn:ss");
    fConfig->Set("gui", "MainWindow", "StatusBar", "off");
    fConfig->Set("gui", "MainWindow", "SmallIcons", "on");
    TGUIConfigPageForm& page = OpenPage();
    // A monitor that is gone: the last one there is.
    EXPECT_EQ(page.GetMonitorBox()->currentIndex(), last);
    EXPECT_EQ(page.GetLocaleBox()->currentText(), "de");
    EXPECT_EQ(page.GetUpdateIntervalEdit()->value(), 250);
    EXPECT_EQ(page.GetClockFormatEdit()->text(), "hh:nn:ss");
    EXPECT_EQ(page.GetOptionsList()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(page.GetOptionsList()->item(6)->checkState(), Qt::Checked);

    // Saving writes the monitor that is shown, so the number of the missing one is replaced
    // without any edit.
    page.SavePermanently();
    EXPECT_EQ(Stored("gui", "MainWindow", "Monitor"), QString::number(last));

    page.GetMonitorBox()->setCurrentIndex(0);
    // The box can be typed into, so a language that is not in its list can be stored.
    page.GetLocaleBox()->setEditText("pt_BR");
    QSpinBox* interval = page.GetUpdateIntervalEdit();
    interval->clear();
    // Typed key by key, so the text passes the spin box's own input check, which setValue would
    // bypass.
    QTest::keyClicks(interval, "40");
    EXPECT_EQ(interval->value(), 40);
    // Text that is no number leaves the up-down where it was.
    interval->clear();
    QTest::keyClicks(interval, "x");
    EXPECT_EQ(interval->value(), 40);
    // Values above the range are cut to its upper end: 99999 becomes 32000, which is also what
    // gets saved.
    interval->setValue(99999);
    EXPECT_EQ(interval->value(), 32000);
    page.GetClockFormatEdit()->setText("hh:nn");
    page.GetOptionsList()->item(4)->setCheckState(Qt::Checked);
    page.SavePermanently();
    EXPECT_EQ(Stored("gui", "MainWindow", "Monitor"), "0");
    EXPECT_EQ(Stored("gui", "General", "Locale"), "pt_BR");
    EXPECT_EQ(Stored("gui", "ProgressBar", "UpdateInterval"), "32000");
    EXPECT_EQ(Stored("gui", "General", "ClockFormat"), "hh:nn");
    EXPECT_EQ(Stored("gui", "MainWindow", "MinimizeToTray"), "on");
    // StatusBar was stored as "off" and not edited, so saving must not reset it to its default.
    EXPECT_EQ(Stored("gui", "MainWindow", "StatusBar"), "off");
}

TEST_F(GUIConfigPageFormTest, OffersEnglishFirstAndThenTheLanguagesThatHaveACatalogue) {
    // Declared outside the loop, so the folder is still there when each scope below ends and is
    // deleted last.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The second case creates fr before de and expects de first, so the offered order does not
    // come from the order of creation.
    const struct {
        QStringList Catalogues;
        QStringList Offered;
    } cases[] = {
        {{}, {"en"}},
        {{"fr", "de"}, {"en", "de", "fr"}},
    };
    // The cases share one folder and its contents add up, so the case without catalogues has to
    // stay first.
    for (const auto& c : cases) {
        for (const QString& language : c.Catalogues)
            AddCatalogue(folder.path(), language);
        // A folder without the program's catalogue is no language.
        QDir(folder.path()).mkpath("nl/LC_MESSAGES");
        // Has to come before OpenPage, which fills the language box from the bound folder.
        TTranslationFolderScope scope(folder.path());
        // AvailableLanguages reports just the catalogues it finds. English is put in front by the
        // page, so mid(1) takes it off the expectation.
        EXPECT_EQ(AvailableLanguages(), c.Offered.mid(1));
        TGUIConfigPageForm& page = OpenPage();
        EXPECT_EQ(Items(page.GetLocaleBox()), c.Offered);
        EXPECT_EQ(page.GetLocaleBox()->currentText(), "") << "the list selects nothing by itself";
    }
    EXPECT_TRUE(AvailableLanguages(folder.path() + "/missing").isEmpty());
}

} // namespace
