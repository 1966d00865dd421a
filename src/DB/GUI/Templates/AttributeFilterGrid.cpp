/*
 * Shows attribute names beside editable filter values and keeps the filters as name-value lines in
 * step with the cells. Load() fills both lists and the rows; from then on a row number is an index
 * into fNames, so rows must not be reordered separately. An edit runs from the delegate's combo
 * box through SetFilter() into fFilters, while the suggestions come from the database through
 * FilterChoices() whenever an editor opens.
 */
#include "DB/GUI/Templates/AttributeFilterGrid.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "GUI/Forms/MessageDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Edits the filter column with a combo box. It writes through SetFilter() instead of the model,
// because a change to the cell alone would not reach fFilters.
class TAttributeValueDelegate : public QStyledItemDelegate {
public:
    explicit TAttributeValueDelegate(TAttributeFilterGrid* iGrid)
        : QStyledItemDelegate(iGrid), fGrid(iGrid) {}

    QWidget* createEditor(QWidget* iParent, const QStyleOptionViewItem&,
                          const QModelIndex& iIndex) const override {
        QStringList choices;
        // FilterChoices() sends a database request that may throw, and an exception must not
        // escape into Qt's event handling, which calls this method.
        try {
            choices = fGrid->FilterChoices(iIndex.row());
        } catch (const std::exception& e) {
            // No editor then, and the filter stays as it was.
            ShowErrorMessage(e);
            return nullptr;
        }
        auto* editor = new QComboBox(iParent);
        // Free text is allowed, so a filter can be typed when no choices came back, and clearing
        // the text removes the filter.
        editor->setEditable(true);
        editor->addItems(choices);
        return editor;
    }
    void setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const override {
        static_cast<QComboBox*>(iEditor)->setEditText(iIndex.data().toString());
    }
    void setModelData(QWidget* iEditor, QAbstractItemModel*, const QModelIndex& iIndex) const override {
        fGrid->SetFilter(iIndex.row(), static_cast<QComboBox*>(iEditor)->currentText());
    }

private:
    TAttributeFilterGrid* fGrid;
};

} // namespace

TAttributeFilterGrid::TAttributeFilterGrid(QWidget* iParent)
    : QTableWidget(0, 2, iParent), fNames(std::make_shared<TStringsAdapter>()),
      fFilters(std::make_shared<TStringsAdapter>()) {
    setHorizontalHeaderLabels({Translate("Attribute"), Translate("Filter")});
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    setItemDelegateForColumn(1, new TAttributeValueDelegate(this));
    // CurrentChanged opens the editor as soon as a filter cell becomes current, so moving through
    // the rows also requests the choices of each row passed.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked);
}

void TAttributeFilterGrid::Load(const IStringsPtr& iNames, const IStringsPtr& iFilters) {
    fNames = std::make_shared<TStringsAdapter>();
    if (iNames)
        fNames->Assign(iNames);
    fFilters = std::make_shared<TStringsAdapter>();
    if (iFilters)
        fFilters->Assign(iFilters);
    // Filters on attributes missing from the names get a row of their own, otherwise they would
    // stay in force unseen. Names A and B with a filter on C give three rows. This has to precede
    // setRowCount().
    for (int i = 0; i < fFilters->GetCount(); ++i)
        if (fNames->IndexOf(fFilters->GetName(i)) < 0)
            fNames->Add(fFilters->GetName(i));
    setRowCount(fNames->GetCount());
    for (int row = 0; row < fNames->GetCount(); ++row) {
        auto* name = new QTableWidgetItem(fNames->GetItem(row));
        // Leaving out ItemIsEditable keeps the name column read-only.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, 0, name);
        setItem(row, 1, new QTableWidgetItem(fFilters->GetValue(fNames->GetItem(row))));
    }
}

// Text in an editor still open is not yet in fFilters. Committing it runs the delegate's
// setModelData() and so SetFilter(); without an open editor nothing happens.
void TAttributeFilterGrid::CommitOpenEdit() {
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
}

QStringList TAttributeFilterGrid::FilterChoices(int iRow) {
    QStringList result;
    // Without a database the list is empty, yet the editor still opens for typing.
    if (iRow < 0 || iRow >= fNames->GetCount() || !fDatabase)
        return result;
    const IStringsPtr parameters = std::make_shared<TStringsAdapter>();
    parameters->AddValue(QStringLiteral("attribute"), fNames->GetItem(iRow));
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/attributevalues/"), nullptr, parameters, nullptr);
    // An answer that is no array gives no choices, and entries that are not strings are skipped.
    if (answer && answer->GetType() == TPersistentType::ptArray)
        for (int i = 0; i < answer->AsArray()->GetCount(); ++i)
            if (const IPersistentStoragePtr value = answer->AsArray()->GetItem(i);
                value && value->GetType() == TPersistentType::ptString)
                result << value->AsString()->GetValue();
    return result;
}

void TAttributeFilterGrid::SetFilter(int iRow, const QString& iValue) {
    if (iRow < 0 || iRow >= fNames->GetCount())
        return;
    const QString name = fNames->GetItem(iRow);
    // An empty value deletes the line instead of storing an empty filter: setting Rock and then an
    // empty text leaves no entry for that name.
    if (iValue.isEmpty()) {
        const int index = fFilters->IndexOfName(name);
        if (index >= 0)
            fFilters->Delete(index);
    } else {
        fFilters->SetValue(name, iValue);
    }
    if (QTableWidgetItem* cell = item(iRow, 1))
        cell->setText(iValue);
}

// The widgets belong to the page through their Qt parents, so both returned pointers are valid
// only as long as it lives. The type combo box comes back empty for the caller to fill, and the
// attribute grid shows no rows until Load().
QWidget* NewFiltersPage(QWidget* iParent, const IDBConnectionPtr& iDatabase, QComboBox*& oTypeFilter,
                        TAttributeFilterGrid*& oAttributes) {
    auto* page = new QWidget(iParent);
    auto* filters = new QVBoxLayout(page);
    auto* gbType = new QGroupBox(Translate("Type Filter"), page);
    auto* type = new QVBoxLayout(gbType);
    oTypeFilter = new QComboBox(gbType);
    type->addWidget(oTypeFilter);
    filters->addWidget(gbType);
    auto* gbAttributes = new QGroupBox(Translate("Attribute Filter"), page);
    auto* attributes = new QVBoxLayout(gbAttributes);
    oAttributes = new TAttributeFilterGrid(gbAttributes);
    oAttributes->SetDatabase(iDatabase);
    attributes->addWidget(oAttributes);
    filters->addWidget(gbAttributes, 1);
    return page;
}
