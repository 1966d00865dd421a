/*
 * Checks the page that edits the list of standard attributes and the XML file the list is stored
 * in. The page works on a clone: adding and auto setup change the clone, Save carries it over to
 * the instance, and SavePermanently writes StandardAttributes.xml into the config folder. The
 * tests look at each of these stages separately and read the file back into a fresh list. Dialogs
 * are answered by modal scripts, which have to exist before the call that opens the dialog.
 */
#include "GUI/Settings/Miscellaneous/StandardAttributesConfigPageForm.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Object/Factory.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Miscellaneous/StandardAttributeConfigForm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StandardAttributesConfigPageFormTest : public ::testing::Test {
protected:
    // The factory needs both classes: one to make a new attribute when Add is clicked, the other
    // to find the dialog that configures it. A fatal failure here keeps the test body from
    // running, so no test works with an invalid folder.
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IStandardAttribute>(TStandardAttribute::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IConfigFormAdapter>(TStandardAttributeConfigForm::FormClass().CreateAdapter(),
                                                  0);
    }
    // The page is destroyed while the instance it was created on is still usable.
    void TearDown() override {
        fPage.reset();
        fInstance->Finalize();
    }
    // The page clones the instance's list, so a test fills that list, or writes the damaged file,
    // before calling this.
    TStandardAttributesConfigPageForm& OpenPage() {
        fPage.reset(CreateInstanceForm<TStandardAttributesConfigPageForm>(nullptr, fInstance, true));
        return *fPage;
    }
    QString ConfigFolder() const { return fRoot.path() + QStringLiteral("/config"); }
    QString File() const { return ConfigFolder() + QStringLiteral("/StandardAttributes.xml"); }
    // Creates the folder first, because a test may write the file before anything has been saved.
    // The content is on disk on return, as the QFile closes when it goes out of scope.
    void WriteFile(const QByteArray& iContent) {
        QDir().mkpath(ConfigFolder());
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iContent);
    }
    // A file that cannot be opened gives an empty array, so comparing with the expected non-empty
    // content fails instead of passing unnoticed.
    static QByteArray ReadAll(const QString& iPath) {
        QFile file(iPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::shared_ptr<TStandardAttribute> Attribute(const QString& iName, TAttributeKind iKind,
                                                  const QStringList& iValues = {}) {
        auto attribute = CreateObject<TStandardAttribute>(fInstance);
        attribute->SetName(iName);
        attribute->SetKind(iKind);
        for (const QString& value : iValues)
            attribute->GetValues()->Add(value);
        return attribute;
    }
    // A new list read from the stored file, as the next start reads it.
    std::shared_ptr<TStandardAttributeList> Reloaded() {
        auto list = CreateObject<TStandardAttributeList>(fInstance, false);
        list->LoadFromConfigFolder(ConfigFolder());
        return list;
    }
    // Keeps the list order, so comparing names also checks the positions of the attributes.
    static QStringList Names(const IStandardAttributeListPtr& iList) {
        QStringList names;
        for (int i = 0; i < iList->GetCount(); ++i)
            names << iList->GetItem(i)->GetName();
        return names;
    }

    // Has to be declared before fInstance, whose initializer uses its path. Members are destroyed
    // in reverse order, so the folder is removed after the page and the instance are gone.
    QTemporaryDir fRoot;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig, fRoot.path() + QStringLiteral("/"));
    std::unique_ptr<TStandardAttributesConfigPageForm> fPage;
};

TEST_F(StandardAttributesConfigPageFormTest,
       AnAttributeAddedOnThePageActsAfterApplyAndIsStoredOnlyWhenSaved) {
    fInstance->GetStandardAttributes()->Add(Attribute("Genre", TAttributeKind::akDropDown, {"Pop", "Rock"}));
    TStandardAttributesConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\Standard Attributes");
    EXPECT_TRUE(page.GetFileErrorLabel()->isHidden());
    EXPECT_NE(page.GetClonedList(), fInstance->GetStandardAttributes());
    // Column 1 holds the readable description of the attribute's kind, not the enum value.
    EXPECT_EQ(page.GetTreeView()->model()->data(page.GetTreeView()->model()->index(0, 1)).toString(),
              "Text field with drop-down option list");

    // The operator adds "Mood" through the page's Add button and the attribute's dialog.
    TModalScript script({[](QWidget* iWindow) {
        // The assertion below turns an unexpected window into a test failure instead of a null
        // access.
        auto* form = dynamic_cast<TStandardAttributeConfigForm*>(iWindow);
        ASSERT_NE(form, nullptr);
        form->GetNameEdit()->setText(QStringLiteral("Mood"));
        form->GetKindBox()->setCurrentIndex(int(TAttributeKind::akCheck));
        form->GetOkButton()->click();
    }});
    // Blocks until the dialog is closed, which the script does. The count of finished steps
    // afterwards proves that the dialog really appeared.
    page.AddClicked();
    ASSERT_EQ(script.Done(), 1u);
    EXPECT_EQ(Names(page.GetClonedList()), QStringList({"Genre", "Mood"}));
    // Only the clone was edited: cancelling the window here leaves the instance as it was.
    EXPECT_EQ(fInstance->GetStandardAttributes()->FindByName("Mood"), nullptr);

    page.Save();
    // Looked up again after Save, since before it the instance had no such attribute. The missing
    // file shows that Save changes memory and leaves the disk alone.
    const IStandardAttributePtr mood = fInstance->GetStandardAttributes()->FindByName("Mood");
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(mood->GetKind(), TAttributeKind::akCheck);
    EXPECT_FALSE(QFile::exists(File()));

    // Puts an entry into the configuration section "Attributes". SavePermanently must empty that
    // section as well as write the file, so that the list is kept in one place.
    fConfig->Set("gui", "Attributes", "Old", "check:");
    page.SavePermanently();
    ASSERT_TRUE(QFile::exists(File()));
    EXPECT_EQ(fConfig->ReadSectionValues("gui", "Attributes")->GetCount(), 0);
    const auto reloaded = Reloaded();
    EXPECT_EQ(Names(reloaded), QStringList({"Genre", "Mood"}));
    EXPECT_EQ(reloaded->GetItem(0)->GetValues()->GetText(),
              fInstance->GetStandardAttributes()->GetItem(0)->GetValues()->GetText());
}

TEST_F(StandardAttributesConfigPageFormTest, TheStoredFileRoundTripsEveryKind) {
    const IStandardAttributeListPtr own = fInstance->GetStandardAttributes();
    // Walks the enum by number, which needs its values to run from 0 without gaps. Even kinds get
    // no values and odd kinds get two, for example kind 1 has "x y" and a text of two umlauts. The
    // names carry the characters that XML has to escape.
    for (int kind = 0; kind < EnumCount<TAttributeKind>(); ++kind)
        own->Add(Attribute(QStringLiteral("A%1 <&\"'>").arg(kind), TAttributeKind(kind),
                           kind % 2 ? QStringList{"x y", "\u00e4\u00f6"} : QStringList{}));
    TStandardAttributesConfigPageForm& page = OpenPage();
    page.Save();
    page.SavePermanently();
    const QByteArray first = ReadAll(File());
    const auto reloaded = Reloaded();
    ASSERT_EQ(reloaded->GetCount(), EnumCount<TAttributeKind>());
    for (int i = 0; i < reloaded->GetCount(); ++i) {
        EXPECT_EQ(reloaded->GetItem(i)->GetName(), own->GetItem(i)->GetName()) << i;
        EXPECT_EQ(reloaded->GetItem(i)->GetKind(), own->GetItem(i)->GetKind()) << i;
        EXPECT_EQ(reloaded->GetItem(i)->GetValues()->GetText(), own->GetItem(i)->GetValues()->GetText()) << i;
    }
    // Load, save, load gives the same file.
    reloaded->SaveToConfigFolder(ConfigFolder());
    // A byte comparison, so a change in order, escaping or layout between two saves fails here
    // even if the loaded lists are equal.
    EXPECT_EQ(ReadAll(File()), first);
}

TEST_F(StandardAttributesConfigPageFormTest, AnUnreadableFileIsReportedAndKeptAsideWhenTheListIsSaved) {
    // Cut off inside the start tag, so it is not well-formed XML and cannot be loaded.
    const QByteArray damaged = "<StandardAttributes><StandardAttribute Name=\"Genre\"";
    WriteFile(damaged);
    fInstance->GetStandardAttributes()->Add(Attribute("Mood", TAttributeKind::akSingleLine));
    TStandardAttributesConfigPageForm& page = OpenPage();
    EXPECT_FALSE(page.GetFileErrorLabel()->isHidden());
    EXPECT_TRUE(page.GetFileErrorLabel()->text().contains(File()))
        << page.GetFileErrorLabel()->text().toStdString();
    EXPECT_TRUE(page.GetFileErrorLabel()->text().contains("StandardAttributes.damaged.xml"));
    // Opening the page reports the damage but must not touch the file; it is moved aside no
    // earlier than the save.
    EXPECT_EQ(ReadAll(File()), damaged);

    page.Save();
    page.SavePermanently();
    EXPECT_EQ(ReadAll(ConfigFolder() + "/StandardAttributes.damaged.xml"), damaged);
    // The saved list comes from the instance, which held "Mood", and nothing is salvaged from the
    // damaged file.
    EXPECT_EQ(Names(Reloaded()), QStringList({"Mood"}));
    EXPECT_TRUE(page.GetFileErrorLabel()->isHidden());

    // A second damaged file does not replace the first one kept.
    WriteFile(damaged + "2");
    // The page is not reopened, so the damage has to be noticed during the save itself. The
    // different ending of the content shows which copy went into which file: the first name is
    // taken, so this one gets "-2".
    page.SavePermanently();
    EXPECT_EQ(ReadAll(ConfigFolder() + "/StandardAttributes.damaged.xml"), damaged);
    EXPECT_EQ(ReadAll(ConfigFolder() + "/StandardAttributes.damaged-2.xml"), damaged + "2");
}

TEST_F(StandardAttributesConfigPageFormTest, AutoSetupAddsTheCommonAttributesThatAreMissing) {
    // The lower-case name checks that the comparison ignores case: "genre" has to count as the
    // common field "Genre".
    fInstance->GetStandardAttributes()->Add(Attribute("genre", TAttributeKind::akCheck));
    TStandardAttributesConfigPageForm& page = OpenPage();
    // Triggering a disabled action does nothing, so without this check the question would simply
    // never appear.
    ASSERT_TRUE(page.GetAutoSetupAction()->isEnabled());
    QString question;
    TModalScript no({[&question](QWidget* iWindow) {
        // If some other window opens, question stays empty and the text check below fails.
        if (auto* message = dynamic_cast<TMessageForm*>(iWindow))
            question = message->Message->text();
        FindChildWithText<QPushButton>(iWindow, "No")->click();
    }});
    page.GetAutoSetupAction()->trigger();
    EXPECT_TRUE(
        question.startsWith("The following commonly used fields will be added to the attribute list:\n\n"
                            "Year, Album, Track, Genre, Composer, Label, Labelcode, ISRC, Language, Speed\n\n"
                            "You can delete or rearrange the fields at any time."))
        << question.toStdString();
    // Answering No leaves the clone with the one attribute it had.
    EXPECT_EQ(page.GetClonedList()->GetCount(), 1);

    TModalScript yes({[](QWidget* iWindow) { FindChildWithText<QPushButton>(iWindow, "Yes")->click(); }});
    page.GetAutoSetupAction()->trigger();
    // The question names all ten fields, but Genre is skipped when adding, so the nine others
    // follow the existing entry in the order of the question. The existing attribute keeps its own
    // name and kind.
    EXPECT_EQ(Names(page.GetClonedList()), QStringList({"genre", "Year", "Album", "Track", "Composer",
                                                        "Label", "Labelcode", "ISRC", "Language", "Speed"}));
    EXPECT_EQ(page.GetClonedList()->GetItem(0)->GetKind(), TAttributeKind::akCheck);
    // Speed arrives with its choices filled in; GetText ends each line, including the last, with a
    // carriage return and a line feed.
    EXPECT_EQ(page.GetClonedList()->FindByName("Speed")->GetValues()->GetText(),
              "Slow\r\nMedium\r\nFast\r\n");
    // As with Add, the instance's list does not change until Save is called.
    EXPECT_EQ(fInstance->GetStandardAttributes()->GetCount(), 1);
}

} // namespace
