#include "DB/Access/LineBasedDBExporter.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"

#include <QSaveFile>
#include <QStringEncoder>

void TLineBasedDBExporter::WriteHeader(const IDBConnectionPtr&, QStringList&) {}

void TLineBasedDBExporter::ExportIDs(const IDBConnectionPtr& iConnection, const IStringsPtr& iIDs,
                                     const QString& iFilename,
                                     const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    QStringList lines;
    WriteHeader(iConnection, lines);
    progress->SetMax(iIDs->GetCount());
    progress->StartProgress();
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    for (int i = 0; i < iIDs->GetCount(); ++i) {
        const IPlaylistItemPtr item = iConnection->CreatePlaylistItem(iIDs->GetItem(i));
        progress->SetCurrentItem(item->GetTitle());
        lines.append(FormatItemLine(iConnection, item));
        progress->StepIt();
        if (progress->WasCanceled())
            throw EAbort();
    }

    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes;
    const QString encoding = GetEncoding();
    if (encoding.isEmpty()) {
        bytes = StringToAnsi(text);
    } else {
        QStringEncoder encoder(encoding.toUtf8().constData());
        if (!encoder.isValid())
            throw Exception(QStringLiteral("Unknown text encoding: %1").arg(encoding));
        bytes = encoder.encode(text);
    }
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}
