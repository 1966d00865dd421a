/*
 * Builds the settings page shared by the GET and POST logs and copies values between its widgets
 * and the log interface. DoLoad fills the widgets and DoSave writes them back, both through the
 * common interface, so neither needs to know which kind of log it edits. Only
 * MoveBaseQueryIntoParameters tells them apart: it runs when editing of the base URL ends and
 * again before saving. The parameter table is kept with one empty row at its end, which DoSave
 * skips.
 */
#include "modules/HTTP/HTTPLogInterfaceConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A cell that was never filled has no item, as in a row that insertRow has just added; it reads as
// empty text.
QString CellText(const QTableWidget* iTable, int iRow, int iColumn) {
    const QTableWidgetItem* cell = iTable->item(iRow, iColumn);
    return cell ? cell->text() : QString();
}

} // namespace

THTTPLogInterfaceConfigForm::THTTPLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QVBoxLayout* layout = AddGeneralPage(Translate("General"));
    auto* gbBaseURL = new QGroupBox(Translate("Base URL"));
    edBaseURL = new QLineEdit(gbBaseURL);
    edBaseURL->setObjectName(QStringLiteral("edBaseURL"));
    auto* baseURL = new QVBoxLayout(gbBaseURL);
    baseURL->addWidget(edBaseURL);
    lblQueryMoved = new QLabel(
        Translate("A GET request sends the parameters below as its query: the query of the base URL was "
                  "moved into them."),
        gbBaseURL);
    lblQueryMoved->setObjectName(QStringLiteral("lblQueryMoved"));
    lblQueryMoved->setWordWrap(true);
    // Hidden explicitly, so that it stays out of sight when the dialog is shown, until a query has
    // been moved.
    lblQueryMoved->hide();
    baseURL->addWidget(lblQueryMoved);
    layout->addWidget(gbBaseURL);
    connect(edBaseURL, &QLineEdit::editingFinished, this, [this] { MoveBaseQueryIntoParameters(); });

    auto* gbParameters = new QGroupBox(Translate("Parameters"));
    vleParameters = new QTableWidget(0, 2, gbParameters);
    vleParameters->setObjectName(QStringLiteral("vleParameters"));
    vleParameters->setHorizontalHeaderLabels({Translate("Parameter"), Translate("Value")});
    vleParameters->horizontalHeader()->setStretchLastSection(true);
    vleParameters->verticalHeader()->hide();
    (new QVBoxLayout(gbParameters))->addWidget(vleParameters);
    layout->addWidget(gbParameters, 1);
    // Filling in the last row makes KeepEmptyLastRow add the next one. Code that fills the table
    // itself blocks this signal and calls the method once at the end.
    connect(vleParameters, &QTableWidget::cellChanged, this, [this] { KeepEmptyLastRow(); });

    cbUTF8Encoding = new QCheckBox(Translate("Use UTF-8 encoding"));
    cbUTF8Encoding->setObjectName(QStringLiteral("cbUTF8Encoding"));
    layout->addWidget(cbUTF8Encoding);

    auto* gbAuthentication = new QGroupBox(Translate("Authentication"));
    auto* authentication = new QFormLayout(gbAuthentication);
    edUser = new QLineEdit(gbAuthentication);
    edUser->setObjectName(QStringLiteral("edUser"));
    authentication->addRow(Translate("User:"), edUser);
    edPassword = new QLineEdit(gbAuthentication);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    authentication->addRow(Translate("Password:"), edPassword);
    layout->addWidget(gbAuthentication);

    auto* gbScope = new QGroupBox(Translate("Scope"));
    clbScope = new QListWidget(gbScope);
    clbScope->setObjectName(QStringLiteral("clbScope"));
    // The order matters: DoLoad and DoSave address the start line as item 0 and the stop line as
    // item 1.
    for (const QString& caption :
         {Translate("Execute when starting an item"), Translate("Execute when stopping an item")}) {
        auto* line = new QListWidgetItem(caption, clbScope);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once a check state has been set.
        line->setCheckState(Qt::Unchecked);
    }
    // Sized for exactly two lines, measured on the first, so the items must have been added
    // before.
    clbScope->setFixedHeight(clbScope->sizeHintForRow(0) * 2 + 2 * clbScope->frameWidth() + 4);
    (new QVBoxLayout(gbScope))->addWidget(clbScope);
    layout->addWidget(gbScope);
}

// Tests for the interface that both kinds of log share, so one form serves GET and POST. A null
// object gives 0.
int THTTPLogInterfaceConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IBaseHTTPLogInterface>(iObject) ? 1 : 0;
}

// Throws instead of returning null, so DoLoad and DoSave use the result without a check.
IBaseHTTPLogInterfacePtr THTTPLogInterfaceConfigForm::HTTPLogInterface() const {
    auto logInterface = std::dynamic_pointer_cast<IBaseHTTPLogInterface>(fObject);
    if (!logInterface)
        throw EIntfCastError();
    return logInterface;
}

// Looks at the last row only: empty rows further up stay where they are. A table without rows gets
// its first one here.
void THTTPLogInterfaceConfigForm::KeepEmptyLastRow() {
    const int rows = vleParameters->rowCount();
    if (rows > 0 && CellText(vleParameters, rows - 1, 0).isEmpty() &&
        CellText(vleParameters, rows - 1, 1).isEmpty())
        return;
    vleParameters->insertRow(rows);
}

// For "h/a?x=1&y#f" the base URL becomes "h/a#f", and the rows x with value 1 and y with an empty
// value are put before the existing ones. A POST log returns at once, since its base URL keeps its
// query.
bool THTTPLogInterfaceConfigForm::MoveBaseQueryIntoParameters() {
    if (!std::dynamic_pointer_cast<THTTPGetLogInterface>(fObject))
        return false;
    const QString url = edBaseURL->text();
    const qsizetype question = url.indexOf(u'?');
    if (question < 0)
        return false;
    const qsizetype hash = url.indexOf(u'#', question);
    // With "?" at 3 and "#" at 9 this takes 5 characters from position 4; a length of -1 takes
    // everything up to the end.
    const QString query = url.mid(question + 1, hash < 0 ? -1 : hash - question - 1);
    // Done before the pairs are counted, so a bare "?" is removed as well, yet the method then
    // returns false and a save goes on. Calling setText does not emit editingFinished, so this
    // does not start the method again.
    edBaseURL->setText(url.left(question) + (hash < 0 ? QString() : url.mid(hash)));
    const QStringList pairs = query.split(u'&', Qt::SkipEmptyParts);
    if (pairs.isEmpty())
        return false;
    // Counts up from the top, which keeps the pairs in their written order and pushes the existing
    // rows down.
    int row = 0;
    {
        const QSignalBlocker block(vleParameters);
        for (const QString& pair : pairs) {
            // Split at the first "=" only: "a=b=c" becomes the name a with the value "b=c".
            const qsizetype equals = pair.indexOf(u'=');
            vleParameters->insertRow(row);
            vleParameters->setItem(row, 0, new QTableWidgetItem(equals < 0 ? pair : pair.left(equals)));
            vleParameters->setItem(row, 1,
                                   new QTableWidgetItem(equals < 0 ? QString() : pair.mid(equals + 1)));
            ++row;
        }
    }
    KeepEmptyLastRow();
    lblQueryMoved->show();
    return true;
}

void THTTPLogInterfaceConfigForm::CanSave(bool& ioCanSave) {
    TBaseLogInterfaceConfigForm::CanSave(ioCanSave);
    // The move is tried only if the base class allows saving. It takes the "?" out of the URL, so
    // the next attempt finds nothing to move and is not held back by it.
    if (ioCanSave && MoveBaseQueryIntoParameters())
        ioCanSave = false;
}

void THTTPLogInterfaceConfigForm::DoLoad() {
    TBaseLogInterfaceConfigForm::DoLoad();
    const IBaseHTTPLogInterfacePtr logInterface = HTTPLogInterface();
    // Shown as stored: setText does not emit editingFinished, so a query in a stored GET URL stays
    // until the field is edited or the dialog is saved.
    edBaseURL->setText(logInterface->GetBaseURL());
    const IStringsPtr parameters = logInterface->GetParameters();
    {
        const QSignalBlocker block(vleParameters);
        vleParameters->setRowCount(0);
        for (int i = 0; i < parameters->GetCount(); ++i) {
            vleParameters->insertRow(i);
            vleParameters->setItem(i, 0, new QTableWidgetItem(parameters->GetName(i)));
            vleParameters->setItem(i, 1, new QTableWidgetItem(parameters->GetValueFromIndex(i)));
        }
    }
    KeepEmptyLastRow();
    cbUTF8Encoding->setChecked(logInterface->GetUTF8Encoding());
    edUser->setText(logInterface->GetUser());
    edPassword->setText(logInterface->GetPassword());
    clbScope->item(0)->setCheckState(logInterface->GetOnStart() ? Qt::Checked : Qt::Unchecked);
    clbScope->item(1)->setCheckState(logInterface->GetOnStop() ? Qt::Checked : Qt::Unchecked);
}

void THTTPLogInterfaceConfigForm::DoSave() {
    TBaseLogInterfaceConfigForm::DoSave();
    const IBaseHTTPLogInterfacePtr logInterface = HTTPLogInterface();
    logInterface->SetBaseURL(edBaseURL->text());
    const IStringsPtr parameters = logInterface->GetParameters();
    // This is the log interface's own list and not a copy, so the rows below go straight into it.
    parameters->Clear();
    // Rows as they are, in order: a row without a name ends the list when it is read again.
    for (int i = 0; i < vleParameters->rowCount(); ++i) {
        const QString name = CellText(vleParameters, i, 0);
        const QString value = CellText(vleParameters, i, 1);
        // Skips rows that are blank in both columns, among them the one kept at the end. A value
        // without a name is still stored.
        if (!name.isEmpty() || !value.isEmpty())
            parameters->AddValue(name, value);
    }
    // EncodeOnce has no control in this dialog, so this method does not set it.
    logInterface->SetUTF8Encoding(cbUTF8Encoding->isChecked());
    logInterface->SetUser(edUser->text());
    logInterface->SetPassword(edPassword->text());
    logInterface->SetOnStart(clbScope->item(0)->checkState() == Qt::Checked);
    logInterface->SetOnStop(clbScope->item(1)->checkState() == Qt::Checked);
}
