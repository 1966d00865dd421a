#include "GUI/Settings/Remotes/CommandGrid.h"

#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QHeaderView>
#include <QVBoxLayout>

TCommandGridModel::TCommandGridModel(const QStringList& iHeaders, int iRows,
                                     std::function<QString(int)> iRowLabel, QObject* iParent)
    : QAbstractTableModel(iParent), fHeaders(iHeaders), fRowLabel(std::move(iRowLabel)) {
    for (int i = 0; i < iRows; ++i) {
        fOn << QString();
        fOff << QString();
    }
}

void TCommandGridModel::SetCommands(int iRow, const QString& iOn, const QString& iOff) {
    fOn[iRow] = iOn;
    fOff[iRow] = iOff;
    Q_EMIT dataChanged(index(iRow, 1), index(iRow, 2));
}

int TCommandGridModel::rowCount(const QModelIndex& iParent) const {
    return iParent.isValid() ? 0 : int(fOn.size());
}

int TCommandGridModel::columnCount(const QModelIndex& iParent) const {
    return iParent.isValid() ? 0 : 3;
}

QVariant TCommandGridModel::data(const QModelIndex& iIndex, int iRole) const {
    if (!iIndex.isValid() || (iRole != Qt::DisplayRole && iRole != Qt::EditRole))
        return {};
    switch (iIndex.column()) {
    case 0:
        return fRowLabel(iIndex.row());
    case 1:
        return fOn.at(iIndex.row());
    default:
        return fOff.at(iIndex.row());
    }
}

bool TCommandGridModel::setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole) {
    if (!iIndex.isValid() || iRole != Qt::EditRole || iIndex.column() == 0)
        return false;
    (iIndex.column() == 1 ? fOn : fOff)[iIndex.row()] = iValue.toString();
    Q_EMIT dataChanged(iIndex, iIndex);
    return true;
}

Qt::ItemFlags TCommandGridModel::flags(const QModelIndex& iIndex) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(iIndex);
    if (iIndex.isValid() && iIndex.column() > 0)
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
    for (int i = 0; fCommands && i < fCommands->GetCount(); ++i)
        editor->addItem(fCommands->GetItem(i));
    return editor;
}

void TCommandCellDelegate::setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const {
    static_cast<QComboBox*>(iEditor)->setCurrentText(iIndex.data(Qt::EditRole).toString());
}

void TCommandCellDelegate::setModelData(QWidget* iEditor, QAbstractItemModel* iModel,
                                        const QModelIndex& iIndex) const {
    iModel->setData(iIndex, static_cast<QComboBox*>(iEditor)->currentText(), Qt::EditRole);
}

TCommandGridView::TCommandGridView(TCommandGridModel* iModel, const IStringsPtr& iCommands, QWidget* iParent)
    : QTableView(iParent), fModel(iModel) {
    setModel(iModel);
    setItemDelegate(new TCommandCellDelegate(iCommands, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Address 0000")));
}

void TCommandGridView::EndEdit() {
    // Leaving the cell commits and closes its editor.
    if (state() == QAbstractItemView::EditingState)
        setCurrentIndex(QModelIndex());
}

TCommandGridView* TCommandGridView::FillPage(QWidget* iPage, const QString& iNumberHeader, int iRows,
                                             int iFirst, const IStringsPtr& iCommands, const char* iName) {
    return FillPage(
        iPage, iNumberHeader, iRows, [iFirst](int iRow) { return QString::number(iRow + iFirst); }, iCommands,
        iName);
}

TCommandGridView* TCommandGridView::FillPage(QWidget* iPage, const QString& iLabelHeader, int iRows,
                                             std::function<QString(int)> iRowLabel,
                                             const IStringsPtr& iCommands, const char* iName) {
    auto* model = new TCommandGridModel({iLabelHeader, Translate("On"), Translate("Off")}, iRows,
                                        std::move(iRowLabel), iPage);
    auto* view = new TCommandGridView(model, iCommands, iPage);
    view->setObjectName(QString::fromLatin1(iName));
    auto* layout = new QVBoxLayout(iPage);
    layout->addWidget(view);
    return view;
}
