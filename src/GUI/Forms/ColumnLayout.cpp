/*
 * Turns a header's column widths, order and sorting into configuration entries and back. Widths
 * are listed by logical column and the order by display position, so moving a column changes the
 * order entry but not the place of its width. LoadColumnLayout takes a non-empty widths entry as
 * the sign that a layout exists, then applies widths, order and sorting in turn.
 */
#include "GUI/Forms/ColumnLayout.h"

#include <QHeaderView>

namespace {

const QString cWidths = QStringLiteral("ColumnWidths");
const QString cOrder = QStringLiteral("ColumnOrder");
const QString cSortColumn = QStringLiteral("SortColumn");
const QString cSortDirection = QStringLiteral("SortDirection");
const QString cAscending = QStringLiteral("Ascending");
const QString cDescending = QStringLiteral("Descending");

} // namespace

void SaveColumnLayout(const IConfigurationPtr& iConfig, const QString& iCategory, const QString& iSection,
                      const QString& iPrefix, const QHeaderView& iHeader) {
    QStringList widths;
    QStringList order;
    // Three columns of which the middle one is hidden, with widths 80 and 120 for the others, give
    // "80,0,120".
    for (int column = 0; column < iHeader.count(); ++column)
        widths.append(QString::number(iHeader.isSectionHidden(column) ? 0 : iHeader.sectionSize(column)));
    // With the last of three columns dragged to the front, the entry is "2,0,1".
    for (int position = 0; position < iHeader.count(); ++position)
        order.append(QString::number(iHeader.logicalIndex(position)));
    iConfig->WriteString(iCategory, iSection, iPrefix + cWidths, widths.join(QLatin1Char(',')));
    iConfig->WriteString(iCategory, iSection, iPrefix + cOrder, order.join(QLatin1Char(',')));
    // Without a shown indicator the sort keys are not written, and those stored earlier stay as
    // they are.
    if (iHeader.isSortIndicatorShown()) {
        iConfig->WriteInteger(iCategory, iSection, iPrefix + cSortColumn, iHeader.sortIndicatorSection());
        iConfig->WriteString(iCategory, iSection, iPrefix + cSortDirection,
                             iHeader.sortIndicatorOrder() == Qt::AscendingOrder ? cAscending : cDescending);
    }
}

bool LoadColumnLayout(const IConfigurationPtr& iConfig, const QString& iCategory, const QString& iSection,
                      const QString& iPrefix, QHeaderView& ioHeader) {
    const QString storedWidths = iConfig->ReadString(iCategory, iSection, iPrefix + cWidths, QString());
    if (storedWidths.isEmpty())
        return false;
    const QStringList widths = storedWidths.split(QLatin1Char(','));
    const int columns = ioHeader.count();
    for (int column = 0; column < std::min(int(widths.size()), columns); ++column) {
        bool ok = false;
        const int width = widths[column].trimmed().toInt(&ok);
        if (ok && width == 0) {
            ioHeader.setSectionHidden(column, true);
            continue;
        }
        // Reached for every entry but a valid zero, so an entry that is no number also brings a
        // hidden column back, at the width it had.
        if (ioHeader.isSectionHidden(column))
            ioHeader.setSectionHidden(column, false);
        if (ok)
            ioHeader.resizeSection(column, width);
    }

    // A missing order entry splits into one empty text, which fails the number check below, so the
    // columns stay where they are.
    const QStringList order =
        iConfig->ReadString(iCategory, iSection, iPrefix + cOrder, QString()).split(QLatin1Char(','));
    for (int position = 0; position < std::min(int(order.size()), columns); ++position) {
        bool ok = false;
        const int column = order[position].trimmed().toInt(&ok);
        // moveSection expects display positions, hence the lookup of where the column stands now.
        // Filling positions from the left leaves those already settled in place: for "2,1,0" the
        // columns go from 0,1,2 to 2,0,1 and then to 2,1,0.
        if (ok && column >= 0 && column < columns)
            ioHeader.moveSection(ioHeader.visualIndex(column), position);
    }

    if (ioHeader.isSortIndicatorShown()) {
        const int sortColumn =
            iConfig->ReadInteger(iCategory, iSection, iPrefix + cSortColumn, ioHeader.sortIndicatorSection());
        // A missing direction reads as descending, while a stored text that is neither of the two
        // words keeps the header's present direction.
        const QString direction =
            iConfig->ReadString(iCategory, iSection, iPrefix + cSortDirection, cDescending);
        Qt::SortOrder sortOrder = ioHeader.sortIndicatorOrder();
        if (direction == cAscending)
            sortOrder = Qt::AscendingOrder;
        else if (direction == cDescending)
            sortOrder = Qt::DescendingOrder;
        ioHeader.setSortIndicator(sortColumn, sortOrder);
    }
    return true;
}

void DeleteColumnLayout(const IConfigurationPtr& iConfig, const QString& iCategory, const QString& iSection,
                        const QString& iPrefix) {
    for (const QString& key : {cWidths, cOrder, cSortColumn, cSortDirection})
        iConfig->DeleteKey(iCategory, iSection, iPrefix + key);
}
