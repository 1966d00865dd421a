#include "DB/Access/LineBasedDBExporter.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <optional>

void TLineBasedDBExporter::WriteHeader(const IDBConnectionPtr&, QStringList&) {}

void TLineBasedDBExporter::ExportAll(const IDBConnectionPtr& iConnection, const QString& iFilename,
                                     const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    const IStringsPtr ids = std::make_shared<TStringsAdapter>();
    {
        progress->SetTitle(Translate("Exporting..."));
        progress->StartProgress();
        struct TStop {
            IProgressIndicator& fProgress;
            ~TStop() { fProgress.StopProgress(); }
        } stop{*progress};
        progress->SetCurrentItem(Translate("Fetching list..."));
        const IPersistentStoragePtr answer = iConnection->ProcessRequest(
            QStringLiteral("GET"), QStringLiteral("/items/"), nullptr, nullptr, nullptr);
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
    ExportIDs(iConnection, ids, iFilename, progress);
}

void TLineBasedDBExporter::ExportIDs(const IDBConnectionPtr& iConnection, const IStringsPtr& iIDs,
                                     const QString& iFilename,
                                     const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    const QString encoding = GetEncoding();
    std::optional<QStringEncoder> encoder;
    if (!encoding.isEmpty()) {
        encoder.emplace(encoding.toUtf8().constData());
        if (!encoder->isValid())
            throw Exception(QStringLiteral("Unknown text encoding: %1").arg(encoding));
    }
    // Until the commit the lines go to a temporary file beside the target: a cancel or a
    // failure leaves no file, and an existing one as it was.
    QSaveFile file(iFilename);
    const auto fail = [&] {
        return Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw fail();
    const auto write = [&](const QString& iLine) {
        const QString text = iLine + QStringLiteral("\r\n");
        const QByteArray bytes = encoder ? QByteArray(encoder->encode(text)) : StringToAnsi(text);
        if (file.write(bytes) != bytes.size())
            throw fail();
    };
    QStringList header;
    WriteHeader(iConnection, header);
    for (const QString& line : header)
        write(line);
    progress->SetMax(iIDs->GetCount());
    progress->StartProgress();
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    for (int i = 0; i < iIDs->GetCount(); ++i) {
        const IPlaylistItemPtr item = iConnection->CreatePlaylistItem(iIDs->GetItem(i));
        progress->SetCurrentItem(item->GetTitle());
        write(FormatItemLine(iConnection, item));
        progress->StepIt();
        if (progress->WasCanceled())
            throw EAbort();
    }
    if (!file.commit())
        throw fail();
}
