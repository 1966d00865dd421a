#include "DB/GUI/Templates/DBAdminTemplateEditForm.h"
#include "DB/GUI/Templates/DBAdminTemplateGridForm.h"
#include "DB/GUI/Templates/DBAdminTemplatesForm.h"
#include "DB/GUI/Templates/TemplateAssignmentFile.h"
#include "TemplateEditorFixtures.h"

#include "Classes/Storage/PersistentJSON.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Forms/MessageDialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace {

class TemplateListsTest : public TemplateEditorFixture {
protected:
    // The documents of the requests of that method and path since the last clear.
    QStringList DocumentsOf(const QString& iRequest) {
        QStringList result;
        for (const TPassedRequest& request : fLevelConnection->Requests())
            if (request.Text() == iRequest)
                result << request.Document;
        return result;
    }
    std::unique_ptr<TDBAdminTemplateGridForm> Grid() {
        return std::unique_ptr<TDBAdminTemplateGridForm>(
            CreateInstanceForm<TDBAdminTemplateGridForm>(nullptr, fInstance, fConnection));
    }
    static void Select(TDBAdminTemplateGridForm& iGrid, int iFirstDay, int iLastDay, int iFirstHour,
                       int iLastHour) {
        iGrid.sgAssignments->clearSelection();
        iGrid.sgAssignments->setRangeSelected(
            QTableWidgetSelectionRange(iFirstHour + 1, iFirstDay + 1, iLastHour + 1, iLastDay + 1), true);
    }
    static int AssignedCells(const TTemplateAssignmentGrid& iGrid) {
        int count = 0;
        for (const auto& day : iGrid)
            for (const QString& cell : day)
                count += cell.isEmpty() ? 0 : 1;
        return count;
    }
    QString WriteFile(const QByteArray& iXML) {
        const QString name = fDir.filePath("assignments.xml");
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iXML);
        return name;
    }
};

TEST_F(TemplateListsTest, CopyAddsTheTemplateUnderItsCopyName) {
    const QString morning = AddHourTemplate(NewHourTemplate("Morning"));
    std::unique_ptr<TDBAdminTemplatesForm> form(
        CreateInstanceForm<TDBAdminTemplatesForm>(nullptr, fInstance, fConnection));
    QListWidget* list = form->List(TTemplateListKind::tlkHour);
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    fLevelConnection->ClearRequests();
    QString editorName;
    TModalScript script({[&](QWidget* iWindow) {
        auto* editor = dynamic_cast<TDBAdminTemplateEditForm*>(iWindow);
        ASSERT_NE(editor, nullptr);
        editorName = editor->edName->text();
        editor->OkClicked();
    }});
    form->CopyTemplate(TTemplateListKind::tlkHour);
    EXPECT_EQ(editorName, "Morning (Copy)");
    const QStringList posted = DocumentsOf("POST /hourtemplates/");
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(ParsePersistentJSON(posted[0])->AsObject()->FindString("Name", QString()), "Morning (Copy)");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    EXPECT_EQ(names, QStringList({"Morning", "Morning (Copy)"}));
    EXPECT_EQ(fConnection->LoadTemplate(morning)->GetName(), "Morning");
}

TEST_F(TemplateListsTest, DeleteAsksFirstAndNoSendsNothing) {
    AddMusicTemplate("Pop");
    std::unique_ptr<TDBAdminTemplatesForm> form(
        CreateInstanceForm<TDBAdminTemplatesForm>(nullptr, fInstance, fConnection));
    form->List(TTemplateListKind::tlkMusic)->setCurrentRow(0);
    fLevelConnection->ClearRequests();
    QString question;
    TModalScript no({[&](QWidget* iWindow) {
        auto* box = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(box, nullptr);
        question = box->Message->text();
        box->GetButtons().back()->click();
    }});
    form->DeleteTemplate(TTemplateListKind::tlkMusic);
    EXPECT_EQ(question, "Delete template? This cannot be undone.");
    EXPECT_TRUE(Passed().isEmpty()) << Passed().join("\n").toStdString();

    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulDJ);
    form->UpdateButtons();
    EXPECT_FALSE(form->DeleteAction(TTemplateListKind::tlkMusic)->isEnabled());
    EXPECT_FALSE(form->NewAction(TTemplateListKind::tlkMusic)->isEnabled());
    EXPECT_TRUE(form->EditAction(TTemplateListKind::tlkMusic)->isEnabled());
}

TEST_F(TemplateListsTest, AssignmentsOfASelectionAreSavedExportedAndImported) {
    QStringList ids;
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        ids << AddHourTemplate(NewHourTemplate(name));
    auto grid = Grid();
    EXPECT_EQ(grid->tcSubPlaylists->isHidden(), grid->tcSubPlaylists->count() < 2);
    EXPECT_EQ(grid->CellColor(0, 0), ColorNone);

    Select(*grid, 0, 4, 6, 9);
    grid->AssignSelection(0);
    EXPECT_EQ(AssignedCells(grid->GetAssignments(0, TAssignmentKind::akHour)), 20);
    EXPECT_EQ(grid->CellText(4, 9), "A");
    EXPECT_EQ(grid->CellText(5, 9), "");
    Select(*grid, 6, 6, 23, 23);
    grid->AssignSelection(5);
    EXPECT_EQ(grid->CellColor(6, 23), grid->CellColor(0, 6))
        << "the sixth template has the first one's colour";

    const QString exported = fDir.filePath("week.xml");
    grid->ExportToFile(exported);
    fLevelConnection->ClearRequests();
    ASSERT_TRUE(grid->SaveAssignments());
    const QStringList put = DocumentsOf("PUT /hourtemplateassignments/0");
    ASSERT_EQ(put.size(), 1);
    EXPECT_TRUE(put[0].startsWith(QStringLiteral(R"([{"Day":1,"Hour":6,"Template":"%1"},)").arg(ids[0])))
        << put[0].toStdString();
    EXPECT_EQ(DocumentsOf("PUT /musictemplateassignments/0"), QStringList({"[]"}));

    // A new dialog reads back what was saved; the file reproduces the same grid.
    auto reopened = Grid();
    EXPECT_EQ(reopened->GetAssignments(0, TAssignmentKind::akHour),
              grid->GetAssignments(0, TAssignmentKind::akHour));
    Select(*reopened, 0, 6, 0, 23);
    reopened->AssignSelection(-1);
    EXPECT_EQ(AssignedCells(reopened->GetAssignments(0, TAssignmentKind::akHour)), 0);
    reopened->ImportFromFile(exported);
    EXPECT_EQ(reopened->GetAssignments(0, TAssignmentKind::akHour),
              grid->GetAssignments(0, TAssignmentKind::akHour));
}

TEST_F(TemplateListsTest, ImportSkipsCellsOutsideTheWeekAndUnknownTemplates) {
    const QString a = AddHourTemplate(NewHourTemplate("A"));
    auto grid = Grid();
    Select(*grid, 0, 0, 0, 0);
    grid->AssignSelection(0);

    // An empty export empties the grid it is imported into.
    TTemplateAssignmentGrid empty;
    const QString emptyFile = fDir.filePath("empty.xml");
    SaveTemplateAssignmentFile(empty, emptyFile);
    EXPECT_EQ(CreateXMLDocFromFile(emptyFile)->GetXML(false), "<TemplateAssignments/>");
    grid->ImportFromFile(emptyFile);
    EXPECT_EQ(AssignedCells(grid->GetAssignments(0, TAssignmentKind::akHour)), 0);

    QStringList messages;
    const auto close = [&](QWidget* iWindow) {
        auto* box = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(box, nullptr);
        messages << box->Message->text();
        box->GetButtons().front()->click();
    };
    TModalScript answer({close, close});
    grid->ImportFromFile(WriteFile(QStringLiteral(R"(<TemplateAssignments>
        <TemplateAssignment Day="8" Hour="1" Template="%1"/><TemplateAssignment Day="1" Hour="24" Template="%1"/>
        <TemplateAssignment Day="x" Hour="2" Template="%1"/><TemplateAssignment Day="2" Hour="3" Template="%1"/>
        </TemplateAssignments>)")
                                       .arg(a)
                                       .toUtf8()));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(AssignedCells(grid->GetAssignments(0, TAssignmentKind::akHour)), 1);
    EXPECT_EQ(grid->GetAssignments(0, TAssignmentKind::akHour)[1][3], a);

    grid->ImportFromFile(WriteFile(
        R"(<TemplateAssignments><TemplateAssignment Day="1" Hour="1" Template="999"/></TemplateAssignments>)"));
    grid->ImportFromFile(WriteFile(R"(<Other/>)"));
    EXPECT_EQ(messages,
              QStringList(
                  {"The import file contained one or more references to templates that don't exist anymore.",
                   "Invalid input file."}));
    EXPECT_EQ(AssignedCells(grid->GetAssignments(0, TAssignmentKind::akHour)), 0);
}

TEST_F(TemplateListsTest, BelowAManagerTheGridCanOnlyBeLookedAt) {
    AddHourTemplate(NewHourTemplate("A"));
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulDJ);
    auto looking = Grid();
    EXPECT_FALSE(looking->btnOk->isEnabled());
    EXPECT_EQ(looking->KindMenu(TAssignmentKind::akHour), nullptr);
}

} // namespace
