#pragma once

#include "Classes/Lists/Strings.h"
#include "DB/Access/DBConnection.h"

#include <QTableWidget>

class QComboBox;

// The attribute filter of a folder pick: one row per attribute name ("Attribute"), the
// value the picked items must have beside it ("Filter"). Only the filter can be edited, in an
// editable list of the values the database has of the row's attribute, asked for each time
// the editor opens; an empty text drops the row's filter.
class TAttributeFilterGrid : public QTableWidget {
public:
    explicit TAttributeFilterGrid(QWidget* iParent);

    void SetDatabase(IDBConnectionPtr iDatabase) { fDatabase = std::move(iDatabase); }
    // The rows: iNames, then every name of iFilters that they lack; the filters are copied.
    void Load(const IStringsPtr& iNames, const IStringsPtr& iFilters);
    // Hands the text of an open editor over.
    void CommitOpenEdit();
    const IStringsPtr& GetFilters() const { return fFilters; }

    void SetFilter(int iRow, const QString& iValue);
    // "/attributevalues/" of the row's attribute; errors of the request propagate.
    QStringList FilterChoices(int iRow);

private:
    IDBConnectionPtr fDatabase;
    IStringsPtr fNames;
    IStringsPtr fFilters;
};

// The tab "Filters" of a folder pick: the group "Type Filter" with its list and the group
// "Attribute Filter" with the grid, which asks iDatabase for the values.
QWidget* NewFiltersPage(QWidget* iParent, const IDBConnectionPtr& iDatabase, QComboBox*& oTypeFilter,
                        TAttributeFilterGrid*& oAttributes);
