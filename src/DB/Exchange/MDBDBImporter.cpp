/*
 * Walks through one table of an Access file and hands each row to ImportRecord, which the concrete
 * class supplies. The file object is both the cursor and the row, so a row is valid only until the
 * next step.
 */
#include "DB/Exchange/MDBDBImporter.h"

#include "DB/Exchange/AccessDatabaseFile.h"

void TBaseMDBDBImporter::ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                                    const IProgressIndicatorPtr& iProgressIndicator,
                                    std::vector<IPlaylistItemPtr>& oNewItems,
                                    std::vector<IPlaylistItemPtr>& oModifiedItems) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    TAccessDatabaseFile file(iFilename);
    file.OpenTable(GetTableName());
    progress->SetMax(file.GetRowCount());
    progress->StartProgress();
    // Its destructor stops the progress even when a row throws. It comes after StartProgress, so a
    // table that cannot be opened stops nothing.
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    while (file.Next()) {
        const QString message = ImportRecord(iConnection, file, oModifiedItems, oNewItems);
        if (!message.isEmpty())
            progress->SetCurrentItem(message);
        progress->StepIt();
    }
}
