#pragma once

#include "DB/Access/DBConnection.h"
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

#include <QDate>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QTreeWidget;

// One play of a database item, as the play log answers it.
struct TDBHistoryEntry {
    TDateTime Time = 0;
    // Seconds on air; 0 or less when not recorded.
    double Duration = 0;
    QString Studio;
};

// The entries of a "/playlistlog/" answer in answer order.
std::vector<TDBHistoryEntry> ReadDBHistory(const IPersistentStoragePtr& iAnswer);
// "hh:nn:ss", preceded by "%d days, " from one day on.
QString HistoryTotalDurationText(double iSeconds);
// The lines of the play report: the item, the period (iAll, else the days iFirstDay to
// iLastDay), one line per play of the period and the totals.
QStringList HistoryReportLines(const QString& iID, const QString& iArtist, const QString& iTitle, bool iAll,
                               const QDate& iFirstDay, const QDate& iLastDay,
                               const std::vector<TDBHistoryEntry>& iEntries);

// The tab "History" of database items: when the item went on air, and a text report of the
// plays of a chosen period.
class TDBHistoryEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TDBHistoryEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm,
                 ClassIDAttribute("DBHistory"), ClassDescriptionAttribute("History"),
                 ClassPriorityAttribute(99))
public:
    TDBHistoryEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;
    // Asks for the period and writes the report into the page's private temporary folder;
    // the report's file name, or empty when the user cancelled.
    QString ExportReport();

    QTreeWidget* vstHistory;
    QPushButton* btnExport;

    // Opens the written report; the desktop's opener unless a test puts its own.
    std::function<void(const QString& iFilename)> OnOpenFile;
    // Shows the period chooser; OK, and its choice, unless a test answers for it.
    std::function<bool(bool& oAll, QDate& oFirstDay, QDate& oLastDay)> OnSelectPeriod;

protected:
    void DoLoadItem() override;
    void DoReleaseItem() override;

private:
    bool SelectPeriod(bool& oAll, QDate& oFirstDay, QDate& oLastDay);

    IDBConnectionPtr fDatabase;
    QString fDatabaseID;
    std::vector<TDBHistoryEntry> fHistory;
    // Made at the first export: the report never lies at a fixed name in a shared folder.
    std::unique_ptr<QTemporaryDir> fReportFolder;
};
