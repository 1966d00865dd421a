/*
 * Writes database items to a text file, one line each, through hooks that a format fills in.
 * ExportAll only fetches the IDs and passes them to ExportIDs, which calls PrepareExport,
 * WriteHeader, FormatItemLine for each item and, if the format holds its lines, FinishExport.
 * Lines are encoded on their way to a temporary file, which takes the target's place at the final
 * commit.
 */
#include "DB/Access/LineBasedDBExporter.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"

#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <optional>
#include <random>

void TLineBasedDBExporter::PrepareExport(const IDBConnectionPtr&, int) {}

void TLineBasedDBExporter::WriteHeader(const IDBConnectionPtr&, QStringList&) {}

void TLineBasedDBExporter::FinishExport(QStringList&) {}

void TLineBasedDBExporter::ExportAll(const IDBConnectionPtr& iConnection, const QString& iFilename,
                                     const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    const IStringsPtr ids = std::make_shared<TStringsAdapter>();
    {
        progress->SetTitle(Translate("Exporting..."));
        progress->StartProgress();
        // Stopping in a destructor ends the progress also when the request throws.
        struct TStop {
            IProgressIndicator& fProgress;
            ~TStop() { fProgress.StopProgress(); }
        } stop{*progress};
        progress->SetCurrentItem(Translate("Fetching list..."));
        const IPersistentStoragePtr answer = iConnection->ProcessRequest(
            QStringLiteral("GET"), QStringLiteral("/items/"), nullptr, nullptr, nullptr);
        // An answer that is not an array leaves the list empty, and the export then has no item
        // lines.
        if (answer && answer->GetType() == TPersistentType::ptArray) {
            const IPersistentArrayPtr items = answer->AsArray();
            for (int i = 0; i < items->GetCount(); ++i) {
                const IPersistentStoragePtr item = items->GetItem(i);
                ids->Add(item && item->GetType() == TPersistentType::ptObject
                             ? item->AsObject()->FindString(QStringLiteral("_id"), QString())
                             : QString());
            }
        }
        progress->SetCurrentItem(Translate("Processing items..."));
    }
    // The fetching phase has stopped its progress by now; ExportIDs starts its own, with the
    // number of items as its maximum.
    ExportIDs(iConnection, ids, iFilename, progress);
}

void TLineBasedDBExporter::ExportIDs(const IDBConnectionPtr& iConnection, const IStringsPtr& iIDs,
                                     const QString& iFilename,
                                     const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    const QString encoding = GetEncoding();
    // One encoder serves the whole file: it puts the mark before the first text only, where an
    // encoder per line would repeat it.
    std::optional<QStringEncoder> encoder;
    if (!encoding.isEmpty()) {
        // Readers that guess the encoding of a file take UTF-8 without its mark for the code page.
        encoder.emplace(encoding.toUtf8().constData(), QStringConverter::Flag::WriteBom);
        if (!encoder->isValid())
            throw Exception(QStringLiteral("Unknown text encoding: %1").arg(encoding));
    }
    // Until the commit the lines go to a temporary file beside the target: a cancel or a
    // failure leaves no file, and an existing one as it was.
    QSaveFile file(iFilename);
    // Builds the exception when called, so that errorString tells of the failure that just
    // happened.
    const auto fail = [&] {
        return Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
    };
    // Opened without the Text flag: write adds CR LF itself, and on Windows that flag would turn
    // the LF into another CR LF, giving CR CR LF.
    if (!file.open(QIODevice::WriteOnly))
        throw fail();
    const auto write = [&](const QString& iLine) {
        const QString text = iLine + QStringLiteral("\r\n");
        const QByteArray bytes = encoder ? QByteArray(encoder->encode(text)) : StringToAnsi(text);
        if (file.write(bytes) != bytes.size())
            throw fail();
    };
    // Asked once, so that header and items surely go the same way.
    const bool hold = HoldsLines();
    QStringList held;
    PrepareExport(iConnection, iIDs->GetCount());
    QStringList header;
    WriteHeader(iConnection, header);
    for (const QString& line : header)
        hold ? held.append(line) : write(line);
    // A copy, so that shuffling leaves the caller's list in its order.
    QStringList ids;
    for (int i = 0; i < iIDs->GetCount(); ++i)
        ids.append(iIDs->GetItem(i));
    if (GetShuffled()) {
        // Every order equally likely, so that no item keeps a favoured place from one export
        // to the next.
        std::mt19937_64 random(QRandomGenerator::securelySeeded().generate64());
        std::shuffle(ids.begin(), ids.end(), random);
    }
    {
        progress->SetMax(int(ids.size()));
        progress->StartProgress();
        struct TStop {
            IProgressIndicator& fProgress;
            ~TStop() { fProgress.StopProgress(); }
        } stop{*progress};
        for (const QString& id : std::as_const(ids)) {
            const IPlaylistItemPtr item = iConnection->CreatePlaylistItem(id);
            progress->SetCurrentItem(item->GetTitle());
            const QString line = FormatItemLine(iConnection, item);
            hold ? held.append(line) : write(line);
            progress->StepIt();
            // Asked after the last item too, so a cancel there still prevents the commit.
            if (progress->WasCanceled())
                throw EAbort();
        }
    }
    if (hold) {
        // The list now has the header's lines first, then the items' in export order: 2 and 5 make
        // 7, for example. Nothing is written yet, so FinishExport may still change the first line.
        FinishExport(held);
        for (const QString& line : std::as_const(held))
            write(line);
    }
    // The result counts even after every write succeeded, since the data may still fail to reach
    // the disk or the target may refuse to be replaced.
    if (!file.commit())
        throw fail();
}
