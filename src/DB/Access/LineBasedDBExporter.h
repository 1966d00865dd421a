#pragma once

#include "DB/Access/DBConnection.h"
#include "Playlist/Files/FileStorage.h"

// Writes items of the music database in another system's import format.
class IDBExporter : public virtual IFileStorage {
public:
    // Every item of the database, in the order the database lists them. A cancel ends with
    // EAbort and writes no file.
    virtual void ExportAll(const IDBConnectionPtr& iConnection, const QString& iFilename,
                           const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // The items of those database IDs, in their order. A cancel ends with EAbort before
    // the file is written.
    virtual void ExportIDs(const IDBConnectionPtr& iConnection, const IStringsPtr& iIDs,
                           const QString& iFilename, const IProgressIndicatorPtr& iProgressIndicator) = 0;
};
using IDBExporterPtr = std::shared_ptr<IDBExporter>;

// An export of one text line per item, after the lines of a header, saved (atomically) with
// CR LF line ends in the encoding that GetEncoding names (UTF-8 with its byte-order mark).
// The lines go to the file as they are made, so that a whole library is never held in
// memory, unless the format holds them for FinishExport; the file appears only once the
// last item is written.
class TLineBasedDBExporter : public TBaseFileStorage, public virtual IDBExporter {
    ONDALIS_OBJECT(TLineBasedDBExporter, TBaseFileStorage)
public:
    using TBaseFileStorage::TBaseFileStorage;

    void ExportAll(const IDBConnectionPtr& iConnection, const QString& iFilename,
                   const IProgressIndicatorPtr& iProgressIndicator) override;
    void ExportIDs(const IDBConnectionPtr& iConnection, const IStringsPtr& iIDs, const QString& iFilename,
                   const IProgressIndicatorPtr& iProgressIndicator) override;

    // The item's line in the file.
    virtual QString FormatItemLine(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem) = 0;

protected:
    // Before the header, with the number of items the export will write.
    virtual void PrepareExport(const IDBConnectionPtr& iConnection, int iCount);
    virtual void WriteHeader(const IDBConnectionPtr& iConnection, QStringList& ioLines);
    // Whether the items are taken in random order (each once) instead of the given one.
    virtual bool GetShuffled() { return false; }
    // A format whose first lines depend on every item holds all lines, the header's first,
    // and hands them to FinishExport before they are written.
    virtual bool HoldsLines() { return false; }
    virtual void FinishExport(QStringList& ioLines);
    // Empty for the system's 8-bit code page.
    virtual QString GetEncoding() { return QString(); }
};
