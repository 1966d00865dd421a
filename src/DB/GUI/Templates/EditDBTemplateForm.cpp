/*
 * Runs the editor page of an hour template: a grid of positions, a column of buttons from which
 * new positions are dragged into it, and import and export of the list as a file. A drag is
 * accepted in TreeViewDragOver by its source button; TreeViewDragDrop turns that button's place in
 * fClassButtons into an index into fAddClasses, so both must keep the same order.
 * InsertItemOfClass then creates the item and puts it into the list. CanEdit decides whether the
 * template may be changed, while export works without it. fEditData is shared with the item
 * dialogs, so the clicked column is set before one opens.
 */
#include "DB/GUI/Templates/EditDBTemplateForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "DB/GUI/Templates/DBTemplateTreeView.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A drag needs some data to start, so the class index travels under this format. The drop handlers
// below go by the source button and do not read it.
const QString cClassButtonFormat = QStringLiteral("application/x-ondalis-templateitemclass");
const QString cTemplateFileFilter = QStringLiteral("XML file (*.xml)");

// A button of a kind of position: pressing and moving drags it; a click alone adds nothing.
class TClassButton : public QPushButton {
public:
    TClassButton(const QString& iCaption, int iIndex, QWidget* iParent)
        : QPushButton(iCaption, iParent), fIndex(iIndex) {}

protected:
    void mousePressEvent(QMouseEvent* iEvent) override {
        // The press position is the origin from which mouseMoveEvent measures the distance.
        if (iEvent->button() == Qt::LeftButton)
            fPressedAt = iEvent->position().toPoint();
        QPushButton::mousePressEvent(iEvent);
    }
    void mouseMoveEvent(QMouseEvent* iEvent) override {
        // The distance is the sum of both axes. With a drag distance of 10, a move by 4 and 5
        // pixels (9) is still a click, one by 6 and 5 (11) starts the drag.
        if (!(iEvent->buttons() & Qt::LeftButton) ||
            (iEvent->position().toPoint() - fPressedAt).manhattanLength() <
                QApplication::startDragDistance()) {
            QPushButton::mouseMoveEvent(iEvent);
            return;
        }
        // The drag takes over the mouse, so the button would not see the release and would stay
        // pressed. Raising it before grab() also gives the drag picture the normal look.
        setDown(false);
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setData(cClassButtonFormat, QByteArray::number(fIndex));
        drag->setMimeData(data);
        drag->setPixmap(grab());
        // Returns only when the drag has ended. The drag object owns the data set on it.
        drag->exec(Qt::CopyAction);
    }

private:
    int fIndex;
    QPoint fPressedAt;
};

// Untranslated, this gives "XML file (*.xml);;All files (*)"; the double semicolon separates the
// filters.
QString FileFilter() {
    return Translate(cTemplateFileFilter) + QStringLiteral(";;") + Translate("All files") +
           QStringLiteral(" (*)");
}

// "%s" of the format: first the file name, then the message.
void ShowFileError(QString iFormat, const QString& iFilename, const std::exception& iError) {
    // "Error loading %s: %s" with "a.xml" and "no access" becomes "Error loading a.xml: no
    // access". A format without a placeholder is shown as it is.
    const int first = int(iFormat.indexOf(QStringLiteral("%s")));
    if (first >= 0)
        iFormat.replace(first, 2, iFilename);
    MessageDlgEx(iFormat.replace(QStringLiteral("%s"), QString::fromUtf8(iError.what())),
                 TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
}

} // namespace

TEditDBTemplateForm::TEditDBTemplateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                         IDBConnectionPtr iDatabase)
    : TBaseListConfigPageForm(iOwner, iInstance, true), fDatabase(std::move(iDatabase)) {
    fAddClasses = fInstance->GetFactory().GetClasses<IDBTemplateItem>();
    // The view comes before the dialog data, because it reads the folders and sub-playlists that
    // fEditData passes on.
    auto* view = new TDBTemplateTreeView(this, fDatabase, fInstance);
    fTreeView = view;
    fEditData.Database = fDatabase;
    fEditData.Folders = view->GetFolders();
    fEditData.SubPlaylists = view->GetSubPlaylists();
    // The dialogs get a pointer to this member, so later changes of ClickedColumn need no second
    // call.
    SetConfigData(&fEditData);

    acImport = new QAction(Translate("Import"), this);
    acImport->setObjectName(QStringLiteral("acImport"));
    acExport = new QAction(Translate("Export"), this);
    acExport->setObjectName(QStringLiteral("acExport"));
    tbToolbar->addSeparator();
    tbToolbar->addAction(acImport);
    tbToolbar->addAction(acExport);
    connect(acImport, &QAction::triggered, this, [this] { ImportClicked(); });
    connect(acExport, &QAction::triggered, this, [this] { ExportClicked(); });

    // The kinds' buttons to the right of the grid.
    auto* buttonColumn = new QWidget(pnlTreeView);
    buttonColumn->setObjectName(QStringLiteral("pnlClassButtons"));
    auto* buttons = new QVBoxLayout(buttonColumn);
    buttons->setContentsMargins(4, 0, 0, 0);
    for (std::size_t i = 0; i < fAddClasses.size(); ++i) {
        auto* button = new TClassButton(fAddClasses[i]->GetClassDescription(), int(i), buttonColumn);
        const TColor color = fAddClasses[i]->GetClassColor();
        // A class without a colour keeps the normal button style.
        if (color != ColorNone)
            button->setStyleSheet(
                QStringLiteral(
                    "QPushButton { background-color: %1; border: 1px solid #808080; padding: 3px; }")
                    .arg(ColorOfTColor(color).name()));
        buttons->addWidget(button);
        // The button's position here equals its class's index in fAddClasses; the drop handler
        // relies on that.
        fClassButtons.push_back(button);
    }
    buttons->addStretch(1);
    // The column is in no layout yet; FormCreate places it.
    fButtonColumn = buttonColumn;
}

void TEditDBTemplateForm::FormCreate() {
    TBaseListConfigPageForm::FormCreate();
    // The grid and the buttons side by side.
    auto* viewLayout = static_cast<QVBoxLayout*>(pnlTreeView->layout());
    // The grid leaves the panel's own layout before it joins the row. Its stretch of 1 gives it
    // the spare width, while the buttons keep theirs.
    viewLayout->removeWidget(fTreeView);
    auto* row = new QHBoxLayout;
    row->addWidget(fTreeView, 1);
    row->addWidget(fButtonColumn);
    viewLayout->addLayout(row);
}

TDBTemplateTreeView* TEditDBTemplateForm::GetTemplateView() const {
    return static_cast<TDBTemplateTreeView*>(fTreeView);
}

bool TEditDBTemplateForm::CanEdit() const {
    return fDatabase->GetUserLevel() >= TDBUserLevel::ulManager;
}

// The base class sets the states first; for users below manager this then only takes Add and
// Remove away. Import needs a list and a manager, export just a list, since it changes nothing in
// the template.
void TEditDBTemplateForm::UpdateActions() {
    TBaseListConfigPageForm::UpdateActions();
    const bool manager = CanEdit();
    if (!manager) {
        acAdd->setEnabled(false);
        acRemove->setEnabled(false);
    }
    acImport->setEnabled(GetList() && manager);
    acExport->setEnabled(GetList() != nullptr);
}

void TEditDBTemplateForm::AddListItem(const IInterfacePtr& iItem) {
    if (CanEdit())
        TBaseListConfigPageForm::AddListItem(iItem);
}

void TEditDBTemplateForm::ConfigureFocusedItem() {
    // This path has no clicked cell, so a column left over from an earlier double-click is reset.
    fEditData.ClickedColumn = TDBTemplateTreeViewColumn::colNumber;
    if (CanEdit())
        TBaseListConfigPageForm::ConfigureFocusedItem();
}

void TEditDBTemplateForm::TreeViewDblClick() {
    // The column is -1 when there is no current cell; anything outside 0 (colNumber) to 5
    // (colFilters) falls back to colNumber.
    const int column = fTreeView->currentIndex().column();
    fEditData.ClickedColumn = column >= 0 && column <= int(TDBTemplateTreeViewColumn::colFilters)
                                  ? TDBTemplateTreeViewColumn(column)
                                  : TDBTemplateTreeViewColumn::colNumber;
    // Calls the base method directly, because this class's own ConfigureFocusedItem would reset
    // the column just stored.
    if (CanEdit())
        TBaseListConfigPageForm::ConfigureFocusedItem();
}

bool TEditDBTemplateForm::TreeViewDragOver(QObject* iSource, TListTreeNode* /*iTarget*/,
                                           TDropMode /*iMode*/) {
    // Only this form's class buttons are accepted as a source, compared by address.
    return CanEdit() && std::find(fClassButtons.begin(), fClassButtons.end(), iSource) != fClassButtons.end();
}

void TEditDBTemplateForm::TreeViewDragDrop(QObject* iSource, const QMimeData* /*iData*/,
                                           TListTreeNode* iTarget, TDropMode iMode) {
    const auto found = std::find(fClassButtons.begin(), fClassButtons.end(), iSource);
    if (found != fClassButtons.end())
        ReportingErrors([&] { InsertItemOfClass(int(found - fClassButtons.begin()), iTarget, iMode); });
}

void TEditDBTemplateForm::InsertItemOfClass(int iClassIndex, TListTreeNode* iTarget, TDropMode iMode) {
    // The right to edit and the index are checked here again, so the method does not depend on a
    // preceding drag-over.
    if (!CanEdit() || iClassIndex < 0 || std::size_t(iClassIndex) >= fAddClasses.size())
        return;
    IBaseListPtr list;
    int index = -1;
    TListTreeNode* nodeOfList = nullptr;
    if (!fTreeView->GetInsertionPoint(iTarget, iMode, list, index, nodeOfList) || !list)
        return;
    const IInterfacePtr item = fAddClasses[std::size_t(iClassIndex)]->CreateInstance(fInstance);
    // In a list of 5 items, index 2 inserts before the third one, while -1 or 5 appends at the
    // end.
    if (index < 0 || index >= list->GetCount())
        list->Add(item);
    else
        list->Insert(index, item);
}

void TEditDBTemplateForm::ImportFromFile(const QString& iFilename) {
    const auto list = std::dynamic_pointer_cast<IPersistentList>(GetList());
    // Does nothing, without a message, when there is no list, when it cannot be loaded from a file
    // or when the user may not edit.
    if (!list || !CanEdit())
        return;
    try {
        list->LoadFromFile(iFilename);
    } catch (const std::exception& e) {
        ShowFileError(Translate("Error loading %s: %s"), iFilename, e);
    }
}

void TEditDBTemplateForm::ExportToFile(const QString& iFilename) {
    const auto list = std::dynamic_pointer_cast<IPersistentList>(GetList());
    if (!list)
        return;
    try {
        list->SaveToFile(iFilename);
    } catch (const std::exception& e) {
        ShowFileError(Translate("Error writing %s: %s"), iFilename, e);
    }
}

void TEditDBTemplateForm::ImportClicked() {
    // Refreshes the action first, so that the check below uses the current list and user level.
    UpdateActions();
    if (!acImport->isEnabled())
        return;
    QFileDialog* dialog = NewFileDialog(this, "odLoadHourTemplate", Translate("Load Hour Template"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(FileFilter());
    dialog->setDefaultSuffix(QStringLiteral("xml"));
    // Without a configuration the dialog keeps its own starting directory.
    if (const IConfigurationPtr config = fInstance->GetConfig())
        dialog->setDirectory(GetDefaultDirectory(config, TDefaultDirectory::ddLoadHourTemplate, QString()));
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        ImportFromFile(dialog->selectedFiles().first());
    // Each click makes a new dialog, so it is released here whether a file was chosen or not.
    dialog->deleteLater();
}

void TEditDBTemplateForm::ExportClicked() {
    UpdateActions();
    if (!acExport->isEnabled())
        return;
    QFileDialog* dialog = NewFileDialog(this, "sdSaveHourTemplate", Translate("Save Hour Template"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(FileFilter());
    // A name typed without a suffix gets this one: "morning" is saved as "morning.xml".
    dialog->setDefaultSuffix(QStringLiteral("xml"));
    if (const IConfigurationPtr config = fInstance->GetConfig())
        dialog->setDirectory(GetDefaultDirectory(config, TDefaultDirectory::ddSaveHourTemplate, QString()));
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        ExportToFile(dialog->selectedFiles().first());
    dialog->deleteLater();
}
