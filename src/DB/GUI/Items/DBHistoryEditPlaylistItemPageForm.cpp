/*
 * Shows the plays that a database has logged for one playlist item and exports them as a text
 * report. Loading an item requests its log over the item's database connection, turns the answer
 * into entries and keeps them in fHistory, which fills the list and later feeds the export.
 * ExportReport therefore sends no new request: it asks for a period, has HistoryReportLines filter
 * and lay out the entries, writes the file and hands it to OnOpenFile. A duration of zero or less
 * means unknown throughout.
 */
#include "DB/GUI/Items/DBHistoryEditPlaylistItemPageForm.h"

#include "DB/GUI/Items/SelectPeriodForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/ShellExecute.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "GUI/Forms/MessageDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Holds the raw number behind a formatted cell, as the displayed text of dates and durations would
// not sort in time order.
constexpr int cSortRole = Qt::UserRole + 1;

// Sorts by the number behind the time and duration columns, the studio by its characters.
class THistoryNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& iOther) const override {
        // A node outside a tree has no sort column, so it compares by the first one.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // The studio column never gets a cSortRole value, so comparing by number would make all
        // its rows equal.
        if (column == 2)
            return text(2) < iOther.text(2);
        return data(column, cSortRole).toDouble() < iOther.data(column, cSortRole).toDouble();
    }
};

QString Label(const char* iText) {
    return Translate(iText) + QLatin1Char(':');
}

// Pads but does not cut: a longer text keeps its full length and pushes the rest of its line to
// the right.
QString PadRight(const QString& iText, int iWidth) {
    return iText.leftJustified(iWidth, QLatin1Char(' '));
}

} // namespace

// An absent answer, or one that is not an array, gives an empty history instead of an error.
// Elements that are not objects are skipped, and the order of the answer is kept.
std::vector<TDBHistoryEntry> ReadDBHistory(const IPersistentStoragePtr& iAnswer) {
    std::vector<TDBHistoryEntry> result;
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptArray)
        return result;
    const IPersistentArrayPtr entries = iAnswer->AsArray();
    for (int i = 0; i < entries->GetCount(); ++i) {
        const IPersistentStoragePtr element = entries->GetItem(i);
        if (element->GetType() != TPersistentType::ptObject)
            continue;
        const IPersistentObjectPtr entry = element->AsObject();
        result.push_back({ISOToDateTime(entry->FindString("Time", QString()), 0),
                          entry->FindNumber("Duration", 0), entry->FindString("Studio", QString())});
    }
    return result;
}

// Fractions of a second are dropped, and days appear only from 86400 seconds on. For example,
// 90061.7 becomes 90061, which is 1 day and a rest of 3661 seconds, shown as one hour, one minute
// and one second.
QString HistoryTotalDurationText(double iSeconds) {
    const qint64 seconds = qint64(std::floor(iSeconds));
    QString time = FormatTimeValue(QStringLiteral("hh:nn:ss"), false, double(seconds % 86400));
    if (seconds < 86400)
        return time;
    return QStringLiteral("%1 %2, %3").arg(seconds / 86400).arg(Translate("days"), time);
}

// With iAll set, both days are ignored and may be invalid, as they are when ExportReport passes
// them on unset. Otherwise both belong to the period.
QStringList HistoryReportLines(const QString& iID, const QString& iArtist, const QString& iTitle, bool iAll,
                               const QDate& iFirstDay, const QDate& iLastDay,
                               const std::vector<TDBHistoryEntry>& iEntries) {
    QStringList lines;
    const auto labelled = [&](const char* iLabel, const QString& iValue) {
        lines << PadRight(Label(iLabel), 15) + QLatin1Char(' ') + iValue;
    };
    labelled("ID", iID);
    labelled("Artist", iArtist);
    labelled("Title", iTitle);
    lines << QString();
    labelled("Period", iAll ? Translate("Entire period")
                            : QStringLiteral("%1 to %2")
                                  .arg(FormatDateTime(QStringLiteral("ddddd"), EncodeDateTime(iFirstDay)),
                                       FormatDateTime(QStringLiteral("ddddd"), EncodeDateTime(iLastDay))));
    lines << QString() << QString();
    const auto row = [](const QString& iDay, const QString& iStart, const QString& iDuration,
                        const QString& iStudio) {
        return PadRight(iDay, 30) + QLatin1Char(' ') + PadRight(iStart, 15) + QLatin1Char(' ') +
               PadRight(iDuration, 20) + QLatin1Char(' ') + iStudio;
    };
    lines << row(Translate("Day"), Translate("Start Time"), Translate("On Air Duration"),
                 Translate("Studio"));
    lines << QString();
    int plays = 0;
    double total = 0;
    for (const TDBHistoryEntry& entry : iEntries) {
        if (!iAll) {
            // Only the calendar day of the start counts, so a play that starts just before
            // midnight on iLastDay is included even if it ends on the next day.
            const QDate day = DateTimeToQDateTime(entry.Time).date();
            if (day < iFirstDay || day > iLastDay)
                continue;
        }
        ++plays;
        // A play of unknown duration still counts as a play but adds nothing to the total:
        // durations of 200, 0 and 100 give 3 plays and 300 seconds, with a question mark in the
        // second row.
        if (entry.Duration > 0)
            total += entry.Duration;
        lines << row(FormatDateTime(QStringLiteral("ddddd (dddd)"), entry.Time),
                     FormatDateTime(QStringLiteral("tt"), entry.Time),
                     entry.Duration > 0 ? FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, entry.Duration)
                                        : QStringLiteral("?"),
                     entry.Studio);
    }
    lines << QString() << QString();
    lines << PadRight(Label("Total plays"), 15) + QLatin1Char(' ') + QString::number(plays);
    labelled("Total duration", HistoryTotalDurationText(total));
    return lines;
}

TDBHistoryEditPlaylistItemPageForm::TDBHistoryEditPlaylistItemPageForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(Translate("Playback History"), this);
    auto* groupLayout = new QVBoxLayout(group);
    vstHistory = new QTreeWidget(group);
    vstHistory->setObjectName(QStringLiteral("vstHistory"));
    vstHistory->setHeaderLabels({Translate("Date/Time"), Translate("Duration"), Translate("Studio")});
    vstHistory->setRootIsDecorated(false);
    vstHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstHistory->header()->setSectionsMovable(true);
    // A click on another column sorts it ascending; on the sort column it reverses.
    for (int column = 0; column < 3; ++column)
        vstHistory->headerItem()->setData(column, Qt::InitialSortOrderRole, int(Qt::AscendingOrder));
    vstHistory->setSortingEnabled(true);
    // The latest plays come first until the user picks another order.
    vstHistory->sortByColumn(0, Qt::DescendingOrder);
    groupLayout->addWidget(vstHistory);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnExport = new QPushButton(Translate("Export..."), group);
    buttons->addWidget(btnExport);
    groupLayout->addLayout(buttons);
    layout->addWidget(group);
    // ExportReport throws when the folder or the file fails, so the click runs it inside
    // ReportingErrors.
    connect(btnExport, &QPushButton::clicked, this, [this] { ReportingErrors([this] { ExportReport(); }); });
    OnOpenFile = [](const QString& iFilename) { ShellOpen(iFilename, QString()); };
}

// The page needs a connected database of the IDBConnection kind whose options do not disable the
// history tab. The cast gives null for any other kind of database, which rules the item out.
bool TDBHistoryEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr& iItem,
                                                      const ISerializablePtr&) {
    if (!iItem)
        return false;
    const auto connection = std::dynamic_pointer_cast<IDBConnection>(
        fInstance->GetDatabases()->FindByUniqueID(iItem->GetDatabase()));
    return connection && connection->GetState() == TDatabaseState::dsConnected &&
           !connection->GetOptions().Contains(TDBOption::dboDisableHistoryTab);
}

void TDBHistoryEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    // Cleared before the request, so that a missing database or a failing request cannot leave the
    // previous item's plays on the page.
    vstHistory->clear();
    fHistory.clear();
    fDatabase = std::dynamic_pointer_cast<IDBConnection>(
        fInstance->GetDatabases()->FindByUniqueID(fItem->GetDatabase()));
    fDatabaseID = fItem->GetDatabaseID();
    if (!fDatabase)
        return;
    const IStringsPtr parameters = fInstance->GetFactory().CreateStrings();
    parameters->Add(QStringLiteral("item=") + fDatabaseID);
    fHistory = ReadDBHistory(fDatabase->ProcessRequest("GET", "/playlistlog/", nullptr, parameters, nullptr));
    // With sorting on, the tree could move rows while their cells are still being filled, so it is
    // off until all nodes are complete.
    vstHistory->setSortingEnabled(false);
    for (const TDBHistoryEntry& entry : fHistory) {
        // Passing the tree as parent appends the node and gives the tree ownership; clear()
        // deletes it.
        auto* node = new THistoryNode(vstHistory);
        node->setText(0, FormatDateTime(QStringLiteral("ddddd tt"), entry.Time));
        node->setData(0, cSortRole, entry.Time);
        node->setText(1, entry.Duration > 0
                             ? FormatTimeValue(QStringLiteral("hh:n!n:ss.zzz"), true, entry.Duration)
                             : QString());
        // Stored even when the cell stays blank, so plays of unknown duration sort before the
        // others in ascending order.
        node->setData(1, cSortRole, entry.Duration);
        node->setText(2, entry.Studio);
    }
    vstHistory->setSortingEnabled(true);
    // Reuses the column and direction the header shows, so the user's choice carries over from
    // item to item.
    vstHistory->sortByColumn(vstHistory->sortColumn(), vstHistory->header()->sortIndicatorOrder());
}

// The report folder is left alone here, so an exported file that may still be open in a viewer
// outlives the item.
void TDBHistoryEditPlaylistItemPageForm::DoReleaseItem() {
    TBaseEditPlaylistItemPageForm::DoReleaseItem();
    fDatabase.reset();
    fHistory.clear();
    vstHistory->clear();
}

// A set OnSelectPeriod replaces the dialog entirely. False means cancelled; the dialog's path then
// leaves the output values untouched.
bool TDBHistoryEditPlaylistItemPageForm::SelectPeriod(bool& oAll, QDate& oFirstDay, QDate& oLastDay) {
    if (OnSelectPeriod)
        return OnSelectPeriod(oAll, oFirstDay, oLastDay);
    std::unique_ptr<TSelectPeriodForm> form(CreateInstanceForm<TSelectPeriodForm>(this, fInstance));
    if (form->exec() != QDialog::Accepted)
        return false;
    oAll = form->GetIsAll();
    oFirstDay = form->GetFirstDay();
    oLastDay = form->GetLastDay();
    return true;
}

// Returns the path of the written report, or an empty string if there is no item or the period was
// cancelled. The rows follow the order of fHistory, not the sorting of the list.
QString TDBHistoryEditPlaylistItemPageForm::ExportReport() {
    bool all = false;
    QDate first;
    QDate last;
    if (!fItem || !SelectPeriod(all, first, last))
        return {};
    // The folder is created at the first export and reused afterwards; one that turned out invalid
    // is replaced at the next try. QTemporaryDir removes it with its contents when it is
    // destroyed.
    if (!fReportFolder || !fReportFolder->isValid()) {
        fReportFolder = std::make_unique<QTemporaryDir>();
        if (!fReportFolder->isValid())
            throw Exception(fReportFolder->errorString());
    }
    // The name is fixed, so each export replaces the one before.
    QString filename = fReportFolder->filePath(QStringLiteral("logexport.txt"));
    const QStringList lines =
        HistoryReportLines(fDatabaseID, fItem->GetArtist(), fItem->GetTitle(), all, first, last, fHistory);
    QSaveFile file(filename);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(file.errorString());
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // QSaveFile puts the file in place only here, and commit also fails if an earlier write did,
    // which is why the write itself needs no check. Opening must come after it.
    if (!file.commit())
        throw Exception(file.errorString());
    if (OnOpenFile)
        OnOpenFile(filename);
    return filename;
}
