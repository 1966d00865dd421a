#include "modules/PlaylistExport/KXPEPlaylistExporter.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/Routines/Translation.h"
#include "modules/PlaylistExport/ExportedItems.h"
#include "Playlist/Model/Playlist.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <map>
#include <set>
#include <vector>

namespace {

QString FolderOf(const QString& iFilename) {
    return QFileInfo(iFilename).absolutePath() + QLatin1Char('/');
}

// "name (2).mp3", "name (3).mp3", ... for the n-th file of that name.
QString NumberedName(const QString& iName, int iNumber) {
    const qsizetype dot = iName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? iName.left(dot) : iName;
    const QString suffix = dot > 0 ? iName.mid(dot) : QString();
    return QStringLiteral("%1 (%2)%3").arg(base).arg(iNumber).arg(suffix);
}

// Copies through a temporary file, so that an interrupted copy never leaves half a file
// under the target's name. Empty on success, else the system's text of the error.
QString CopyFile(const QString& iSource, const QString& iTarget) {
    QFile source(iSource);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    QSaveFile target(iTarget);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    constexpr qint64 cChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(cChunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return source.errorString();
        if (target.write(chunk) != chunk.size())
            return target.errorString();
    }
    if (!target.commit())
        return target.errorString();
    return QString();
}

// Each "%s" in turn by the next value; a value is never read as a place of its own.
QString FillFormat(const QString& iFormat, const QStringList& iValues) {
    const QStringList parts = iFormat.split(QStringLiteral("%s"));
    QString result = parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i)
        result += iValues.value(i - 1) + parts[i];
    return result;
}

struct TFileUse {
    IFilePlaylistItemPtr Item;
    QString Source;
};

} // namespace

void TKXPEPlaylistExporter::SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                                         const IProgressIndicatorPtr& iProgressIndicator) {
    const QString targetFolder = FolderOf(iFilename);
    const auto clone = std::dynamic_pointer_cast<TPlaylist>(iPlaylist->Clone());
    if (!clone)
        throw EIntfCastError();

    std::vector<TFileUse> uses;
    ForEachExportedItem(clone, [&](const IPlaylistItemPtr& iItem) {
        DropDatabaseLink(iItem);
        const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
        if (file && GetLocationKind(file->GetFilename()) == TLocationKind::lkLocalFile)
            uses.push_back({file, file->GetFilename()});
    });

    // Two different files of the same name would otherwise land on one copy and one item
    // would play the other's audio: each source gets a name of its own in the target
    // folder, files already there keeping theirs.
    std::set<QString> toCopy;
    std::map<QString, QString> targetOf;
    std::map<QString, QString> sourceOf;
    for (const TFileUse& use : uses) {
        if (FolderOf(use.Source) == targetFolder) {
            const QString name = QFileInfo(use.Source).fileName();
            targetOf[use.Source] = name;
            sourceOf[name] = use.Source;
        } else {
            toCopy.insert(use.Source);
        }
    }
    for (const QString& source : toCopy) {
        const QString bare = QFileInfo(source).fileName();
        QString name = bare;
        for (int n = 2; sourceOf.contains(name); ++n)
            name = NumberedName(bare, n);
        targetOf[source] = name;
        sourceOf[name] = source;
    }
    for (const TFileUse& use : uses)
        use.Item->SetFilename(targetOf[use.Source]);

    const IProgressIndicatorPtr progress =
        iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    progress->SetMax(static_cast<std::int64_t>(toCopy.size()));
    progress->SetTitle(Translate("Copy files..."));
    progress->StartProgress();
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    for (const QString& source : toCopy) {
        progress->SetCurrentItem(source);
        const QString target = targetFolder + targetOf[source];
        for (;;) {
            const QString error = CopyFile(source, target);
            if (error.isEmpty())
                break;
            const QString message =
                FillFormat(Translate("Error copying %s to %s: %s"), {source, target, error});
            const TSkipRetryAbort answer = progress->SkipRetryAbort(message);
            if (answer == TSkipRetryAbort::srtSkip)
                break;
            if (answer == TSkipRetryAbort::srtAbort)
                throw EAbort();
        }
        progress->StepIt();
    }
    clone->SaveToXMLFile(iFilename);
}
