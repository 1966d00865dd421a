/*
 * Writes a numbered list of file names. PrepareExport has to run first, as it sets the count for
 * WriteHeader and restarts the numbering of FormatItemLine.
 */
#include "DB/Exchange/RadugaRotationDBExporter.h"

#include "DB/Exchange/RadugaAlbumDBExporter.h"

void TBaseRadugaRotationDBExporter::PrepareExport(const IDBConnectionPtr&, int iCount) {
    fCount = iCount;
    fEntries = 0;
}

void TBaseRadugaRotationDBExporter::WriteHeader(const IDBConnectionPtr&, QStringList& ioLines) {
    ioLines << QStringLiteral("[playlist]") << QStringLiteral("NumberOfEntries=%1").arg(fCount)
            << QStringLiteral("NextIndex=1");
}

QString TBaseRadugaRotationDBExporter::FormatItemLine(const IDBConnectionPtr&,
                                                      const IPlaylistItemPtr& iItem) {
    const QString filename = RadugaExportedFilename(iItem);
    // The file name is put in last, so that a "%1" within it stays as it is.
    return QStringLiteral("File%1=%2").arg(++fEntries).arg(filename);
}
