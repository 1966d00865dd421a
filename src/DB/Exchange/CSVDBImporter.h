#pragma once

#include "DB/Access/LineBasedDBImporter.h"

// Reads the system's own exchange file back: the header names the columns, and each line
// finds its item by database ID, file name or external ID (in that order), or makes a new
// one, and sets the columns it holds. A field of only "-" leaves the item's value as it
// is. Lines are separated by tabs when they hold one outside quotes, else by commas; a
// quoted field may hold separators and line breaks. A line whose number of fields is not
// the header's refuses the file, as does a damaged file.
class TCSVDBImporter : public TLineBasedDBImporter {
    ONDALIS_OBJECT(TCSVDBImporter, TLineBasedDBImporter, ClassIDAttribute("CSV"),
                   ClassDescriptionAttribute("CSV file"), SupportsExtensionAttribute("csv"))
public:
    using TLineBasedDBImporter::TLineBasedDBImporter;

    void ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                    const IProgressIndicatorPtr& iProgressIndicator, std::vector<IPlaylistItemPtr>& oNewItems,
                    std::vector<IPlaylistItemPtr>& oModifiedItems) override;

protected:
    QString ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                      std::vector<IPlaylistItemPtr>& oNewItems,
                      std::vector<IPlaylistItemPtr>& oModifiedItems) override;
    QString GetEncoding() override { return QStringLiteral("UTF-8"); }
    bool RefusesDamagedFiles() override { return true; }
    bool QuotedLineBreaks() override { return true; }

private:
    QStringList fColumns;
    bool fHeaderNext = true;
};

// The fields of one record: split at tabs when it holds one outside quotes, else at commas;
// a field that begins with a double quote runs to the closing one, a doubled one standing
// for itself.
QStringList SplitCSVRecord(const QString& iRecord);
