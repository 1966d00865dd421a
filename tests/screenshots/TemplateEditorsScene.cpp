// The template editors on a small station database: an hour template with a gap before its
// fixed news, the dialog of one position on its restriction grid, the template lists, the
// week of assignments, the music template editor and the dialogs of a block entry and of a
// transition rule.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/Templates/DBAdminMusicTemplateEditForm.h"
#include "DB/GUI/Templates/DBAdminTemplateEditForm.h"
#include "DB/GUI/Templates/DBAdminTemplateGridForm.h"
#include "DB/GUI/Templates/DBAdminTemplatesForm.h"
#include "DB/GUI/Templates/DBMusicBlockConfigItemConfigForm.h"
#include "DB/GUI/Templates/DBTemplateItemConfigForms.h"
#include "DB/GUI/Templates/DBTransitionRuleConfigForm.h"
#include "DB/GUI/Templates/EditDBTemplateForm.h"
#include "DB/Schema/DBSchema.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "DB/Templates/DBTransitionRule.h"
#include "DB/Templates/TemplateItemClasses.h"
#include "Playlist/Files/PlaylistStorages.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Builds a station database in a temporary folder, fills it with folders, hour templates and a
// music template, and then opens the editors and dialogs one after another. The classes are
// registered first, since template items are created by class ID, and the connection is active
// before anything is stored. Each form has a block of its own and is destroyed before the next one
// opens. Some forms are saved more than once, on different pages. The connection is closed at the
// end, before the temporary folder is removed.
int TemplateEditorsScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // Deletes the folder and its contents when the function returns. It is declared before the
    // connection, so it outlives it.
    QTemporaryDir dir;
    const QString filename = dir.filePath(QStringLiteral("station.kxdb"));
    QString databaseID;
    {
        // This connection serves only to create the tables and is released at the end of the
        // block; the scene then works through the one made below.
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(filename, QString(), QString());
        databaseID = SetupDatabase(sql, TDBDialect::ddLite);
    }
    IFactory& factory = iInstance->GetFactory();
    RegisterDBTemplateItemClasses(factory);
    RegisterDBTemplateItemConfigForms(factory);
    factory.RegisterClass<IDBMusicBlockConfigItem>(TDBMusicBlockConfigItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IDBTransitionRule>(TDBTransitionRule::ClassType().CreateAdapter(), 0);
    RegisterPlaylistStorages(factory);
    const auto connection = CreateObject<TDBConnectionLite>(iInstance);
    connection->SetFilename(filename);
    connection->SetDatabaseID(databaseID);
    // The connection has to be active here, because the next lines already create folders through
    // it.
    connection->SetActiveSync();
    // The returned ID serves as the parent of the two folders below and later as the folder of the
    // fill item and of the block entry.
    const QString music = connection->CreateFolder(QStringLiteral("Music"), QStringLiteral("root"));
    connection->CreateFolder(QStringLiteral("Current Hits"), music);
    connection->CreateFolder(QStringLiteral("Gold"), music);
    const QString jingles = connection->CreateFolder(QStringLiteral("Jingles"), QStringLiteral("root"));
    connection->CreateFolder(QStringLiteral("News Beds"), QStringLiteral("root"));

    // Creates an item by its class ID and sets its length in seconds. The IDs must be among the
    // classes registered above.
    const auto item = [&](const char* iClassID, double iSeconds) {
        const auto result = factory.CreateObjectByClassID<IDBTemplateItem>(QString::fromUtf8(iClassID));
        result->SetDuration(iSeconds);
        return result;
    };
    const auto hour = CreateObject<TDBTemplate>(iInstance);
    hour->SetName(QStringLiteral("Weekday Morning"));
    hour->Add(item("StartOfHour", 0));
    // The cast is needed for the folder and item type, which the general item interface used by
    // the lambda does not offer here. The pointer is kept because the same item is opened in its
    // own dialog later.
    const auto jingle = std::dynamic_pointer_cast<IBaseRandomDBTemplateItem>(item("Random", 8));
    jingle->SetFolder(jingles);
    jingle->SetItemType(TPlaylistItemType::pitJingle);
    hour->Add(jingle);
    hour->Add(item("MusicBlock", 600));
    const auto news = item("Dummy", 180);
    news->SetTiming(TTiming::timHard);
    // The fixed time is a fraction of a day: 1800 / 86400 is half an hour. The items before it
    // last 0 + 8 + 600 = 608 seconds, which leaves a gap of 1192 seconds before the news.
    news->SetFixTime(1800.0 / 86400);
    news->SetField(QStringLiteral("ItemTitle"), QStringLiteral("News"));
    hour->Add(news);
    const auto fill = std::dynamic_pointer_cast<IBaseRandomDBTemplateItem>(item("RandomFill", 0));
    fill->SetFolder(music);
    fill->GetAttributes()->SetValue(QStringLiteral("Tempo"), QStringLiteral("fast"));
    hour->Add(fill);
    hour->Add(item("EndOfHour", 0));
    // Stores the template through the same kind of request as the ones below. The object itself
    // stays in use, as the first editor is opened on it.
    connection->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/hourtemplates/"), hour->Save(0),
                               nullptr, nullptr);
    // These two have a name and no items. They are there so that the template list has several
    // entries and the week can be given different templates.
    for (const char* name : {"Weekday Evening", "Weekend"}) {
        const auto other = CreateObject<TDBTemplate>(iInstance);
        other->SetName(QString::fromUtf8(name));
        connection->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/hourtemplates/"), other->Save(0),
                                   nullptr, nullptr);
    }
    const auto musicTemplate = CreateObject<TDBMusicTemplate>(iInstance);
    musicTemplate->SetField(QStringLiteral("Name"), QStringLiteral("Hit Rotation"));
    connection->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/musictemplates/"),
                               musicTemplate->Save(0), nullptr, nullptr);

    // The results are combined with a bitwise OR, so anything other than 0 means that at least one
    // save reported a problem; it is not a count.
    int result = 0;
    {
        std::unique_ptr<TDBAdminTemplateEditForm> form(
            CreateInstanceForm<TDBAdminTemplateEditForm>(nullptr, iInstance, connection, false, hour));
        form->show();
        // Lets Qt handle the pending events, such as layout and painting, before the form is
        // saved.
        QCoreApplication::processEvents();
        result |= iSave({form.get()});
    }
    {
        // The form gets the address of this structure, so it is declared first and thus outlives
        // the form.
        TEditDBTemplateData data{connection, connection->GetFolders(true), connection->GetSubPlaylists(),
                                 TDBTemplateTreeViewColumn::colNumber};
        std::unique_ptr<TRandomDBTemplateItemConfigForm> form(
            CreateInstanceForm<TRandomDBTemplateItemConfigForm>(nullptr, iInstance, &data,
                                                                IInterfacePtr(jingle)));
        form->show();
        result |= iSave({form.get()});
        // The handler is called directly instead of sending mouse events. The first call passes
        // the Shift modifier and the second passes none, so both ways of clicking are used.
        form->RestrictionCellClicked(7, 0, Qt::ShiftModifier);
        form->RestrictionCellClicked(8, 6, {});
        // The grid was changed while its page was not yet selected; switching now makes the second
        // save show the result.
        form->pcPages->setCurrentWidget(form->tsRestrictions);
        result |= iSave({form.get()});
    }
    {
        std::unique_ptr<TDBAdminTemplatesForm> form(
            CreateInstanceForm<TDBAdminTemplatesForm>(nullptr, iInstance, connection));
        // Rows count from 0, and the list is sorted by name, so row 2 is "Weekend".
        form->List(TTemplateListKind::tlkHour)->setCurrentRow(2);
        form->show();
        result |= iSave({form.get()});
    }
    {
        std::unique_ptr<TDBAdminTemplateGridForm> form(
            CreateInstanceForm<TDBAdminTemplateGridForm>(nullptr, iInstance, connection));
        form->show();
        // Gives one template to a block of hours, both ends included, on the first iDays days. The
        // offset of 1 leaves out the first row and column: hours 5 to 11 on 5 days are rows 6 to
        // 12 and columns 1 to 5.
        const auto assign = [&](int iDays, int iFirst, int iLast, int iTemplate) {
            // Without this the cells of the call before would still be selected and would get the
            // new template as well.
            form->sgAssignments->clearSelection();
            form->sgAssignments->setRangeSelected(QTableWidgetSelectionRange(iFirst + 1, 1, iLast + 1, iDays),
                                                  true);
            form->AssignSelection(iTemplate);
        };
        // The list is by name: 0 "Weekday Evening", 1 "Weekday Morning", 2 "Weekend".
        assign(7, 0, 23, 2);
        // The order matters: the call before filled the whole week with "Weekend", and these two
        // replace parts of it from the first to the fifth day. The hours they do not cover keep
        // "Weekend".
        assign(5, 5, 11, 1);
        assign(5, 16, 21, 0);
        // Removes the highlight, so that the picture shows the assignments and not the last
        // selection.
        form->sgAssignments->clearSelection();
        result |= iSave({form.get()});
    }
    {
        std::unique_ptr<TDBAdminMusicTemplateEditForm> form(CreateInstanceForm<TDBAdminMusicTemplateEditForm>(
            nullptr, iInstance, connection, false, musicTemplate));
        form->AddFolderOfLine(1);
        form->AddFolderOfLine(2);
        form->show();
        QCoreApplication::processEvents();
        result |= iSave({form.get()});
        // Moves to the third page; the form keeps the folders added above for the second save.
        form->pcPages->setCurrentIndex(2);
        result |= iSave({form.get()});
    }
    {
        TEditDBMusicBlockConfigData data{connection, connection->GetFolders(true)};
        // This entry is not stored in the database. It exists only as the object that the dialog
        // edits.
        const auto entry = CreateObject<TDBMusicBlockConfigItem>(iInstance);
        entry->SetField(QStringLiteral("Folder"), music);
        entry->SetField(QStringLiteral("Recursive"), true);
        entry->GetAttributes()->SetValue(QStringLiteral("Tempo"), QStringLiteral("fast"));
        std::unique_ptr<TDBMusicBlockConfigItemConfigForm> form(
            CreateInstanceForm<TDBMusicBlockConfigItemConfigForm>(nullptr, iInstance, &data,
                                                                  IInterfacePtr(entry)));
        form->show();
        result |= iSave({form.get()});
        // The attribute set above belongs to this page, so the second save shows the filter filled
        // in.
        form->pcPages->setCurrentWidget(form->tsFilters);
        result |= iSave({form.get()});
    }
    {
        TEditDBTransitionRuleListConfigData data{connection, connection->GetFolders(true)};
        const auto rule = CreateObject<TDBTransitionRule>(iInstance);
        // The count of 2 goes with the two attribute conditions below: a fast item first and a
        // slow one second, with the jingle folder as the rule's folder.
        rule->SetField(QStringLiteral("MusicItemCount"), 2);
        rule->SetField(QStringLiteral("Folder"), jingles);
        rule->SetField(QStringLiteral("Item1AttributeName"), QStringLiteral("Tempo"));
        rule->SetField(QStringLiteral("Item1AttributeValue"), QStringLiteral("fast"));
        rule->SetField(QStringLiteral("Item2AttributeName"), QStringLiteral("Tempo"));
        rule->SetField(QStringLiteral("Item2AttributeValue"), QStringLiteral("slow"));
        std::unique_ptr<TDBTransitionRuleConfigForm> form(
            CreateInstanceForm<TDBTransitionRuleConfigForm>(nullptr, iInstance, &data, IInterfacePtr(rule)));
        form->show();
        result |= iSave({form.get()});
    }
    // Closes the database before the temporary folder is deleted; on Windows a file that is still
    // open could not be removed.
    connection->SetActive(false);
    return result;
}
