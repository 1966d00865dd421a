/*
 * Drives an import in which a subclass understands the single line and this class does the rest.
 * Both ways of loading end in ImportLines, which reads the whole file, calls BeginImport once and
 * then ParseLine for each line in file order. The hour and block fields carry state from line to
 * line for the subclass.
 */
#include "Playlist/Files/LineBasedPlaylistImporter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/DateTime.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

// Resets the state kept between lines, so that one object can read several files in turn. An
// override that relies on these fields must call this method.
void TLineBasedPlaylistImporter::BeginImport(const IPlaylistPtr&, int, int, const IDatabasePtr&) {
    fLastHour = -1;
    fLastBlock = -1;
    fCurrentHour = 0;
    fCurrentBlock = 1;
    fHaveContent = false;
}

IPlaylistPtr
TLineBasedPlaylistImporter::LoadPlaylistFiltered(const QString& iFilename, int iHour, int iBlock,
                                                 const IDatabasePtr& iReferenceDatabase,
                                                 const IProgressIndicatorPtr& iProgressIndicator) {
    return ImportLines(iFilename, iHour, iBlock, iReferenceDatabase, iProgressIndicator);
}

IPlaylistPtr TLineBasedPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
                                                        const IDatabasePtr& iReferenceDatabase,
                                                        const IProgressIndicatorPtr& iProgressIndicator) {
    // -1 for hour and block stands for the whole file.
    return ImportLines(iFilename, -1, -1, iReferenceDatabase, iProgressIndicator);
}

IPlaylistPtr TLineBasedPlaylistImporter::ImportLines(const QString& iFilename, int iHour, int iBlock,
                                                     const IDatabasePtr& iReferenceDatabase,
                                                     const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress = ProgressOrDummy(iProgressIndicator);
    const IPlaylistPtr result = NewPlaylist();
    const QStringList lines = ReadTextFileLines(iFilename, GetEncoding());
    BeginImport(result, iHour, iBlock, iReferenceDatabase);
    progress->SetMax(lines.size());
    progress->StartProgress();
    // Ends the progress display on every way out: the normal return, a cancel or an exception.
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        progress->SetCurrentItem(line);
        try {
            ParseLine(line, result, iHour, iBlock, iReferenceDatabase, progress);
        } catch (const std::exception& e) {
            const IErrorPlaylistItemPtr error =
                TErrorPlaylistItem::CreateWithMessage(fInstance, ExceptionMessage(e));
            // All four texts go in with one arg call, so a "%1" inside the rejected line is kept
            // as text and not taken for a placeholder.
            error->SetComment(QStringLiteral("%1\r%2\r%3\r%4")
                                  .arg(fCurrentFilename,
                                       FormatDateTime(QStringLiteral("ddddd ttt"), fInstance->FakeNow()),
                                       QStringLiteral("Line %1").arg(n), line));
            result->Add(error);
        }
        progress->StepIt();
        // Checked outside the try block; inside it, the EAbort would be caught and become one more
        // error item.
        if (progress->WasCanceled())
            throw EAbort();
    }
    return result;
}
