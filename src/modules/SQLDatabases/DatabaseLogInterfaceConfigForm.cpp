/*
 * Adds the page "Database" to the base log dialog: a connection string and the two SQL statements.
 * The constructor just creates the editors, and the form links in the header tie them to "URL",
 * "StartStatement" and "StopStatement".
 */
#include "modules/SQLDatabases/DatabaseLogInterfaceConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TDatabaseLogInterfaceConfigForm::TDatabaseLogInterfaceConfigForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance,
                                                                 void* iData, IInterfacePtr iObject)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QVBoxLayout* page = AddGeneralPage(Translate("Database"));
    // Created without a parent; adding the group to the page's layout below gives it one, which
    // then owns it.
    auto* gbConnection = new QGroupBox(Translate("Connection"));
    auto* connection = new QFormLayout(gbConnection);
    // The text is readable while it is being edited and masked otherwise.
    edURL = new QLineEdit(gbConnection);
    edURL->setObjectName(QStringLiteral("edURL"));
    // The connection string holds the password.
    edURL->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    connection->addRow(Translate("Connection string:"), edURL);
    page->addWidget(gbConnection);
    auto* gbStatements = new QGroupBox(Translate("SQL Statements"));
    auto* statements = new QFormLayout(gbStatements);
    // Both statements get editors of several lines, so that longer SQL can be laid out as its
    // writer likes.
    edStartStatement = new QPlainTextEdit(gbStatements);
    edStartStatement->setObjectName(QStringLiteral("edStartStatement"));
    edStopStatement = new QPlainTextEdit(gbStatements);
    edStopStatement->setObjectName(QStringLiteral("edStopStatement"));
    statements->addRow(Translate("On start:"), edStartStatement);
    statements->addRow(Translate("On stop:"), edStopStatement);
    page->addWidget(gbStatements);
}
