#pragma once

#include "DB/Access/DBConnection.h"
#include "Playlist/Files/FileStorage.h"

#include <vector>

// Reads another system's file into the music database.
class IDBImporter : public virtual IFileStorage {
public:
    // oNewItems receives items to add to the database, oModifiedItems existing items whose
    // data the file changed; the caller saves both.
    virtual void ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                            const IProgressIndicatorPtr& iProgressIndicator,
                            std::vector<IPlaylistItemPtr>& oNewItems,
                            std::vector<IPlaylistItemPtr>& oModifiedItems) = 0;
};
using IDBImporterPtr = std::shared_ptr<IDBImporter>;

// An import of a text file line by line: the progress steps for each line and shows the
// message that the line gave. The lists receive the items only once the whole file was
// read, so that a failure leaves the caller nothing to save.
class TLineBasedDBImporter : public TBaseFileStorage, public virtual IDBImporter {
    ONDALIS_OBJECT(TLineBasedDBImporter, TBaseFileStorage)
public:
    using TBaseFileStorage::TBaseFileStorage;

    void ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                    const IProgressIndicatorPtr& iProgressIndicator, std::vector<IPlaylistItemPtr>& oNewItems,
                    std::vector<IPlaylistItemPtr>& oModifiedItems) override;

protected:
    // Gives the line's message.
    virtual QString ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                              std::vector<IPlaylistItemPtr>& oNewItems,
                              std::vector<IPlaylistItemPtr>& oModifiedItems) = 0;
    // Empty: a byte-order mark decides, and a file without one is read in the system's
    // 8-bit code page. A name refuses text that is not in that encoding.
    virtual QString GetEncoding() { return QString(); }
    // Whether a damaged file (text not in its encoding, a last line cut off, a line that
    // fails) is refused as a whole with the number of its line, instead of passing over
    // what does not read.
    virtual bool RefusesDamagedFiles() { return false; }
    // Whether a line break inside double quotes belongs to the field, as in the CSV of
    // spreadsheets: such a record is handed to ParseLine as one line.
    virtual bool QuotedLineBreaks() { return false; }
};

// One record of an exchange file and the number of the line it begins on, counted from 1.
struct TExchangeFileLine {
    int Number = 0;
    QString Text;
};

// What a record of comma or tab separated fields holds outside its quoted fields: a double
// quote opens one only at the start of a field, and a doubled one inside stands for itself.
struct TQuotedFieldScan {
    bool EndsInsideQuotes = false;
    bool HasTabOutsideQuotes = false;
};
TQuotedFieldScan ScanQuotedFields(const QString& iRecord);

// The records of an exchange file for an import that refuses damaged files: a byte-order
// mark selects its encoding, else iEncoding (empty for the system's 8-bit code page). Text
// that is not in the encoding (a zero byte counts as such, since no text file holds one),
// and a file whose last line has no line end or ends inside quotes, raise EMessage naming
// the line.
std::vector<TExchangeFileLine> ReadExchangeFile(const QString& iFilename, const QString& iEncoding,
                                                bool iQuotedLineBreaks);
