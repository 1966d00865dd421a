#pragma once

#include "DB/Access/LineBasedDBExporter.h"

#include <QHash>

#include <vector>

// The system's own exchange file of database items, comma-separated UTF-8: a header of
// column names, then one line per item with its fixed fields, its cue positions, the
// database's standard attributes and every further attribute that any item has. A column
// that a later item brings is appended to the header, and the lines before it are padded.
class TBaseCSVDBExporter : public TLineBasedDBExporter {
    ONDALIS_OBJECT(TBaseCSVDBExporter, TLineBasedDBExporter)
public:
    using TLineBasedDBExporter::TLineBasedDBExporter;

    QString FormatItemLine(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem) override;

protected:
    void PrepareExport(const IDBConnectionPtr& iConnection, int iCount) override;
    bool HoldsLines() override { return true; }
    void FinishExport(QStringList& ioLines) override;
    QString GetEncoding() override { return QStringLiteral("UTF-8"); }
    // The value of the "ID" column.
    virtual QString ExportedID(const IPlaylistItemPtr& iItem) = 0;

private:
    QStringList fColumns;
    QHash<QString, int> fColumnIndex;
    QStringList fStandardAttributes;
    // The number of fields of each item's line as it was made.
    std::vector<qsizetype> fLineFields;
};

// With the database IDs, by which the import finds the items again.
class TCSVDBExporter : public TBaseCSVDBExporter {
    ONDALIS_OBJECT(TCSVDBExporter, TBaseCSVDBExporter, ClassIDAttribute("CSV"),
                   ClassDescriptionAttribute("CSV file"), SupportsExtensionAttribute("csv"))
public:
    using TBaseCSVDBExporter::TBaseCSVDBExporter;

protected:
    QString ExportedID(const IPlaylistItemPtr& iItem) override;
};

// The "ID" column left empty, for another database that finds the items by file name or
// external ID.
class TCSVNoIDsDBExporter : public TBaseCSVDBExporter {
    ONDALIS_OBJECT(TCSVNoIDsDBExporter, TBaseCSVDBExporter, ClassIDAttribute("CSVNoIDs"),
                   ClassDescriptionAttribute("CSV file (without IDs)"), SupportsExtensionAttribute("csv"))
public:
    using TBaseCSVDBExporter::TBaseCSVDBExporter;

protected:
    QString ExportedID(const IPlaylistItemPtr&) override { return QString(); }
};

// The fixed columns of the exchange file, in their order, before the cue positions.
QStringList CSVFixedColumns();
// The column of a cue position type: its key ("CueIn").
QString CSVCueColumn(TCuePositionType iType);
