#include "DB/Access/LineBasedDBImporter.h"

#include "Classes/Object/Exceptions.h"

void TLineBasedDBImporter::ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                                      const IProgressIndicatorPtr& iProgressIndicator,
                                      std::vector<IPlaylistItemPtr>& oNewItems,
                                      std::vector<IPlaylistItemPtr>& oModifiedItems) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    const QStringList lines = ReadTextFileLines(iFilename);
    progress->SetMax(lines.size());
    progress->StartProgress();
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    for (const QString& line : lines) {
        progress->StepIt();
        progress->SetCurrentItem(ParseLine(iConnection, line, oNewItems, oModifiedItems));
        if (progress->WasCanceled())
            throw EAbort();
    }
}
