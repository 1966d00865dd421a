/*
 * Packs text, playlists and file lists into one QMimeData and reads them back, for the system
 * clipboard and for drags alike. WritePlaylistClipboardData does the packing for both:
 * CopyPlaylistToClipboard then ends with Close, CreatePlaylistMimeData with Release. In the other
 * direction AddMimeDataToPlaylist takes a QMimeData from either source. Writer and reader both
 * derive the playlist format from the same name through ClipboardRegisterFormat, so the two must
 * change together.
 */
#include "GUI/Forms/Clipboard.h"

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Playlist/Model/Playlist.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

// The clipboard keeps ownership of the result, and the pointer can go stale when the contents
// change, so the readers below fetch it anew on every call instead of storing it.
const QMimeData* ClipboardData() {
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

QString UpToZero(const QString& iText) {
    const qsizetype zero = iText.indexOf(QChar(0));
    return zero < 0 ? iText : iText.left(zero);
}

QUrl FileUrl(const QString& iName) {
    // Absolute paths are settled first, so that a "#" or "%" in a file name is not read as URL
    // syntax.
    if (QDir::isAbsolutePath(iName))
        return QUrl::fromLocalFile(iName);
    QUrl url(iName, QUrl::StrictMode);
    // A scheme of one letter is taken for a drive: "c:song.mp3" becomes a local file, while a name
    // that starts with "http:" stays a URL. A relative name without a scheme ends as a local file
    // too.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(iName);
}

} // namespace

TClipboardFormat ClipboardRegisterFormat(const QString& iName) {
    QString name = iName.trimmed().toLower();
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return QStringLiteral("application/x-") + name;
}

TClipboardWriter::TClipboardWriter() = default;
TClipboardWriter::~TClipboardWriter() = default;

void TClipboardWriter::Empty() {
    fData = std::make_unique<QMimeData>();
}

void TClipboardWriter::SetAnsiText(const TClipboardFormat& iFormat, const QByteArray& iText) {
    if (!fData)
        Empty();
    fData->setData(iFormat, iText);
}

void TClipboardWriter::SetUnicodeText(const TClipboardFormat& iFormat, const QString& iText) {
    if (!fData)
        Empty();
    // Plain text goes through setText and is read back with text(); other formats travel as UTF-8
    // bytes, which ClipboardGetUnicodeText decodes. Both sides must keep to the same split.
    if (iFormat == cfUnicodeText)
        fData->setText(iText);
    else
        fData->setData(iFormat, iText.toUtf8());
}

void TClipboardWriter::SetFileList(const IStringsPtr& iFiles) {
    if (!iFiles || iFiles->GetCount() == 0)
        return;
    if (!fData)
        Empty();
    QList<QUrl> urls;
    for (int i = 0; i < iFiles->GetCount(); ++i)
        urls.append(FileUrl(iFiles->GetItem(i)));
    fData->setUrls(urls);
}

void TClipboardWriter::Close() {
    // The clipboard takes ownership of the released data. fData is null afterwards, so a second
    // Close does nothing and a later Set call starts a new collection.
    if (fData)
        QGuiApplication::clipboard()->setMimeData(fData.release(), QClipboard::Clipboard);
}

std::unique_ptr<QMimeData> TClipboardWriter::Release() {
    return std::move(fData);
}

bool ClipboardHasFormat(const TClipboardFormat& iFormat) {
    const QMimeData* data = ClipboardData();
    return data && data->hasFormat(iFormat);
}

QString ClipboardGetUnicodeText(const TClipboardFormat& iFormat) {
    const QMimeData* data = ClipboardData();
    if (!data || !data->hasFormat(iFormat))
        throw Exception(QStringLiteral("Cannot read clipboard data: %1").arg(iFormat));
    return UpToZero(iFormat == cfUnicodeText ? data->text() : QString::fromUtf8(data->data(iFormat)));
}

ISXMLDocumentPtr ClipboardGetXMLDocument(const TClipboardFormat& iFormat) {
    return CreateXMLDocFromXML(ClipboardGetUnicodeText(iFormat));
}

bool ClipboardHasFileList() {
    const QMimeData* data = ClipboardData();
    return data && data->hasUrls();
}

IStringsPtr ClipboardGetFileList() {
    const QMimeData* data = ClipboardData();
    if (!data || !data->hasUrls())
        throw Exception(
            QStringLiteral("Cannot read clipboard data: %1").arg(QStringLiteral("text/uri-list")));
    return MimeDataFileList(*data);
}

IStringsPtr MimeDataFileList(const QMimeData& iData) {
    auto result = std::make_shared<TStringsAdapter>();
    for (const QUrl& url : iData.urls())
        result->Add(url.isLocalFile() ? url.toLocalFile() : url.toString());
    return result;
}

void WritePlaylistClipboardData(TClipboardWriter& ioWriter, const IPlaylistPtr& iPlaylist) {
    auto files = std::make_shared<TStringsAdapter>();
    QString xml;
    {
        // The XML and the file names are read under one lock, so both describe the same state of
        // the playlist; the lock is released before the writer is filled.
        TUpdateObject::TReadLocker lock(*iPlaylist);
        xml = iPlaylist->GetXML(true);
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            if (const auto item = std::dynamic_pointer_cast<IFilePlaylistItem>(iPlaylist->GetItem(i)))
                files->Add(item->GetFilename());
    }
    // SetFileList ignores an empty list, so without this call a file list collected earlier would
    // stay beside the new XML.
    ioWriter.Empty();
    ioWriter.SetUnicodeText(ClipboardRegisterFormat(cPlaylistClipboardFormatName), xml);
    ioWriter.SetUnicodeText(cfUnicodeText, xml);
    ioWriter.SetFileList(files);
}

void CopyPlaylistToClipboard(const IPlaylistPtr& iPlaylist) {
    TClipboardWriter clipboard;
    WritePlaylistClipboardData(clipboard, iPlaylist);
    clipboard.Close();
}

std::unique_ptr<QMimeData> CreatePlaylistMimeData(const IPlaylistPtr& iPlaylist) {
    TClipboardWriter writer;
    WritePlaylistClipboardData(writer, iPlaylist);
    return writer.Release();
}

void AddMimeDataToPlaylist(const QMimeData& iData, const IPlaylistPtr& ioPlaylist) {
    const TClipboardFormat format = ClipboardRegisterFormat(cPlaylistClipboardFormatName);
    // Data written by WritePlaylistClipboardData can hold the playlist XML and file URLs side by
    // side. The XML is tried first, and the return keeps the same files from being added a second
    // time.
    if (iData.hasFormat(format)) {
        ioPlaylist->LoadFromXML(
            CreateXMLDocFromXML(UpToZero(QString::fromUtf8(iData.data(format))))->GetDocumentElement());
        return;
    }
    if (!iData.hasUrls())
        return;
    ioPlaylist->InsertFiles(ioPlaylist->GetCount(), MimeDataFileList(iData), TFileImportTasks::All());
}
