/*
 * Takes pictures of four database dialogs, each created, filled, saved and destroyed in a block of
 * its own. The first and third work on one real database file in a temporary folder, through a
 * shared connection. The converter and the server settings are filled with sample values instead,
 * so no conversion is run and no server has to be there. What iSave returns is joined with |=, so
 * the final value tells whether a save failed but not how many did.
 */
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/Admin/DBAdminDumpForm.h"
#include "DB/GUI/Admin/DBLiteConfigForm.h"
#include "DB/GUI/Admin/DBLiteUnicodeConverterForm.h"
#include "DB/GUI/Admin/DBProConfigForm.h"
#include "DB/Schema/DBMaintenance.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// The settings of the local mode's database file, on its "Upgrade" page after a check, the
// converter of older files after a conversion, the clone of the database, and the settings of
// a database on a PostgreSQL server with its own setup login, on the pages of the server, the
// setup and the security roles.
int DBFileSettingsScene(const IInstanceDataPtr& iInstance,
                        const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // Declared first and so destroyed last, after the connection and the dialogs that use files in
    // it.
    QTemporaryDir dir;
    const QString filename = dir.filePath(QStringLiteral("station.kxdb"));
    const auto connection = CreateObject<TDBConnectionLite>(iInstance);
    connection->SetFilename(filename);
    // SetupDatabaseFile sets up the file and returns the ID of the database, which the connection
    // needs to match the file it points to.
    connection->SetDatabaseID(SetupDatabaseFile(filename));
    connection->SetSynchronousMode(QStringLiteral("NORMAL"));
    int result = 0;
    {
        std::unique_ptr<TDBLiteConfigForm> form(
            CreateInstanceForm<TDBLiteConfigForm>(nullptr, iInstance, nullptr, connection));
        form->show();
        result |= iSave({form.get()});
        // Calls the button's handler directly, so the check has run before its page is brought to
        // the front and saved.
        form->btnUpgradeCheckClick();
        // The pages are chosen by their widget and not by index, so a change in the order of the
        // tabs does not matter.
        form->GetPages()->setCurrentWidget(form->tsUpgrade);
        result |= iSave({form.get()});
        form->GetPages()->setCurrentWidget(form->tsMaintenance);
        result |= iSave({form.get()});
    }
    {
        TDBLiteUnicodeConverterForm converter;
        converter.SetInputFilename(dir.filePath(QStringLiteral("station.db")));
        // The messages are added to the list by hand. The second one takes its path from the input
        // field, so the file name must be set before this loop.
        for (const QString& line :
             {QStringLiteral("Conversion process started"),
              QStringLiteral("Creating text dump of %1 to /tmp/xyz/ondalisdb-dump.txt")
                  .arg(converter.edInput->text()),
              QStringLiteral(
                  "Converting dump from  /tmp/xyz/ondalisdb-dump.txt to /tmp/xyz/ondalisdb-dump-unicode.txt"),
              QStringLiteral("500 lines..."), QStringLiteral("1000 lines...")})
            converter.lbMessages->addItem(line);
        converter.show();
        result |= iSave({&converter});
    }
    {
        TDBAdminDumpForm form(nullptr, iInstance, connection);
        form.edFilename->setText(dir.filePath(QStringLiteral("clone.kxdb")));
        form.show();
        result |= iSave({&form});
    }
    {
        const auto server = CreateObject<TDBConnectionProPG>(iInstance);
        server->SetHost(QStringLiteral("studio-db:5432"));
        server->SetDatabase(QStringLiteral("music"));
        server->SetUser(QStringLiteral("studio1"));
        server->SetDatabaseID(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
        std::unique_ptr<TDBProPGConfigForm> form(
            CreateInstanceForm<TDBProPGConfigForm>(nullptr, iInstance, nullptr, server));
        // click() toggles the box and runs its handlers as a user's click would, whereas
        // setChecked() would not emit clicked(). It comes before the setup user is entered, since
        // that login is separate from the default one.
        form->cbSetupLoginIsDefaultLogin->click();
        form->edSetupUser->setText(QStringLiteral("postgres"));
        form->show();
        result |= iSave({form.get()});
        form->GetPages()->setCurrentWidget(form->tsSetup);
        result |= iSave({form.get()});
        form->GetPages()->setCurrentWidget(form->tsSecurity);
        result |= iSave({form.get()});
    }
    return result;
}
