/*
 * Holds a table of commands in a model, edits its cells through combo boxes and puts the grid on a
 * dialog page. The model owns copies of the texts, which the dialog sets before editing and reads
 * back when it saves. An edit travels from the delegate's combo box through setData into
 * SetCommand. Text in an open editor is not in the model yet, so EndEdit has to run before the
 * commands are read.
 */
#include "GUI/Settings/Remotes/CommandGrid.h"

#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QHeaderView>
#include <QVBoxLayout>

TCommandGridModel::TCommandGridModel(const QStringList& iHeaders, int iRows, int iLabelColumns, TLabel iLabel,
                                     QObject* iParent)
    : QAbstractTableModel(iParent), fHeaders(iHeaders), fRows(iRows), fLabelColumns(iLabelColumns),
      fLabel(std::move(iLabel)) {
    // The texts are stored by column: one list per command column, each with iRows empty strings.
    // Three headers with one label column give two lists, command 0 for model column 1 and command
    // 1 for model column 2.
    for (qsizetype c = iLabelColumns; c < iHeaders.size(); ++c) {
        QStringList& column = fCommands.emplace_back();
        for (int i = 0; i < iRows; ++i)
            column << QString();
    }
}

// For the usual table with a single label column, so the column number passed to the label
// function can be ignored.
TCommandGridModel::TCommandGridModel(const QStringList& iHeaders, int iRows,
                                     std::function<QString(int)> iRowLabel, QObject* iParent)
    : TCommandGridModel(
          iHeaders, iRows, 1, [iRowLabel = std::move(iRowLabel)](int iRow, int) { return iRowLabel(iRow); },
          iParent) {}

// Both the dialog's loading and the user's edits end here, and dataChanged makes attached views
// repaint the cell. iRow has to be below fRows, and a command column that does not exist raises
// std::out_of_range.
void TCommandGridModel::SetCommand(int iRow, int iCommand, const QString& iValue) {
    fCommands.at(std::size_t(iCommand))[iRow] = iValue;
    const QModelIndex cell = index(iRow, fLabelColumns + iCommand);
    Q_EMIT dataChanged(cell, cell);
}

// Needs a table with at least two command columns.
void TCommandGridModel::SetCommands(int iRow, const QString& iOn, const QString& iOff) {
    SetCommand(iRow, 0, iOn);
    SetCommand(iRow, 1, iOff);
}

int TCommandGridModel::rowCount(const QModelIndex& iParent) const {
    // Qt asks with a valid parent for the children of a cell; a table has none.
    return iParent.isValid() ? 0 : fRows;
}

int TCommandGridModel::columnCount(const QModelIndex& iParent) const {
    return iParent.isValid() ? 0 : int(fHeaders.size());
}

QVariant TCommandGridModel::data(const QModelIndex& iIndex, int iRole) const {
    // EditRole returns the same text as DisplayRole, which is where the delegate gets the editor's
    // starting text.
    if (!iIndex.isValid() || (iRole != Qt::DisplayRole && iRole != Qt::EditRole))
        return {};
    if (iIndex.column() < fLabelColumns)
        return fLabel(iIndex.row(), iIndex.column());
    return GetCommand(iIndex.row(), iIndex.column() - fLabelColumns);
}

bool TCommandGridModel::setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole) {
    // Label cells are computed by fLabel and have no storage, so a write to them is refused.
    if (!iIndex.isValid() || iRole != Qt::EditRole || iIndex.column() < fLabelColumns)
        return false;
    SetCommand(iIndex.row(), iIndex.column() - fLabelColumns, iValue.toString());
    return true;
}

Qt::ItemFlags TCommandGridModel::flags(const QModelIndex& iIndex) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(iIndex);
    if (iIndex.isValid() && iIndex.column() >= fLabelColumns)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TCommandGridModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const {
    if (iOrientation == Qt::Horizontal && iRole == Qt::DisplayRole && iSection < fHeaders.size())
        return fHeaders.at(iSection);
    return QAbstractTableModel::headerData(iSection, iOrientation, iRole);
}

TCommandCellDelegate::TCommandCellDelegate(IStringsPtr iCommands, QObject* iParent)
    : QStyledItemDelegate(iParent), fCommands(std::move(iCommands)) {}

QWidget* TCommandCellDelegate::createEditor(QWidget* iParent, const QStyleOptionViewItem&,
                                            const QModelIndex&) const {
    auto* editor = new QComboBox(iParent);
    editor->setObjectName(QStringLiteral("cbCommand"));
    editor->setEditable(true);
    editor->setInsertPolicy(QComboBox::NoInsert);
    // Without a command list the box has no entries but still takes free text.
    for (int i = 0; fCommands && i < fCommands->GetCount(); ++i)
        editor->addItem(fCommands->GetItem(i));
    return editor;
}

void TCommandCellDelegate::setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const {
    // On an editable box this sets the edit text even if no entry matches, so a command outside
    // the list survives being opened.
    static_cast<QComboBox*>(iEditor)->setCurrentText(iIndex.data(Qt::EditRole).toString());
}

void TCommandCellDelegate::setModelData(QWidget* iEditor, QAbstractItemModel* iModel,
                                        const QModelIndex& iIndex) const {
    iModel->setData(iIndex, static_cast<QComboBox*>(iEditor)->currentText(), Qt::EditRole);
}

// The view does not take ownership of the model; whoever creates it gives it a parent or deletes
// it.
TCommandGridView::TCommandGridView(TCommandGridModel* iModel, const IStringsPtr& iCommands, QWidget* iParent)
    : QTableView(iParent), fModel(iModel) {
    setModel(iModel);
    setItemDelegate(new TCommandCellDelegate(iCommands, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as a cell becomes current, by mouse or by keyboard.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Label columns get a width measured from a sample text; the command columns share what is
    // left.
    for (int c = 0; c < iModel->columnCount(); ++c)
        if (c < iModel->LabelColumns())
            setColumnWidth(c, fontMetrics().horizontalAdvance(QStringLiteral("Address 0000")));
        else
            horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
}

void TCommandGridView::EndEdit() {
    // Leaving the cell commits and closes its editor.
    if (state() == QAbstractItemView::EditingState)
        setCurrentIndex(QModelIndex());
}

// Row 0 shows iFirst: with iFirst 1 the rows 0, 1 and 2 are labelled 1, 2 and 3.
TCommandGridView* TCommandGridView::FillPage(QWidget* iPage, const QString& iNumberHeader, int iRows,
                                             int iFirst, const IStringsPtr& iCommands, const char* iName) {
    return FillPage(
        iPage, iNumberHeader, iRows, [iFirst](int iRow) { return QString::number(iRow + iFirst); }, iCommands,
        iName);
}

TCommandGridView* TCommandGridView::FillPage(QWidget* iPage, const QString& iLabelHeader, int iRows,
                                             std::function<QString(int)> iRowLabel,
                                             const IStringsPtr& iCommands, const char* iName) {
    // The page is the model's parent, so the model is deleted with it.
    return FillPage(iPage,
                    new TCommandGridModel({iLabelHeader, Translate("On"), Translate("Off")}, iRows,
                                          std::move(iRowLabel), iPage),
                    iCommands, iName);
}

TCommandGridView* TCommandGridView::FillPage(QWidget* iPage, TCommandGridModel* iModel,
                                             const IStringsPtr& iCommands, const char* iName) {
    auto* view = new TCommandGridView(iModel, iCommands, iPage);
    view->setObjectName(QString::fromLatin1(iName));
    // The layout is installed on iPage itself, so the page must not have one yet.
    auto* layout = new QVBoxLayout(iPage);
    layout->addWidget(view);
    return view;
}
