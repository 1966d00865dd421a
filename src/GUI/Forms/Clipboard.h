#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Storage/XMLDocument.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QMimeData;
class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// A clipboard format: a MIME type. Text goes under cfUnicodeText, which every program
// reads; formats of the program's own are registered by name.
using TClipboardFormat = QString;
inline const TClipboardFormat cfUnicodeText = QStringLiteral("text/plain");
// The name of the format of playlist items, shared by the program's instances.
inline const QString cPlaylistClipboardFormatName = QStringLiteral("Ondalis Playlist");

// The MIME type of a format name of the program: "application/x-" and the name in lower
// case with its blanks as "-" ("Ondalis Playlist": "application/x-ondalis-playlist").
TClipboardFormat ClipboardRegisterFormat(const QString& iName);

// What goes on the clipboard together: the formats are collected, then handed over at once
// by Close, replacing what the clipboard held. GUI thread only.
class TClipboardWriter {
public:
    TClipboardWriter();
    ~TClipboardWriter();
    TClipboardWriter(const TClipboardWriter&) = delete;
    TClipboardWriter& operator=(const TClipboardWriter&) = delete;

    // Drops what was collected so far.
    void Empty();
    void SetAnsiText(const TClipboardFormat& iFormat, const QByteArray& iText);
    void SetUnicodeText(const TClipboardFormat& iFormat, const QString& iText);
    // The files as a list of URIs ("text/uri-list"), names kept whole; nothing for an
    // empty list.
    void SetFileList(const IStringsPtr& iFiles);
    // Puts the collected formats on the clipboard; a writer that was never given any
    // leaves the clipboard alone.
    void Close();
    // Hands the collected formats over instead, as the data of a drag; none when none was
    // given.
    std::unique_ptr<QMimeData> Release();

private:
    std::unique_ptr<QMimeData> fData;
};

bool ClipboardHasFormat(const TClipboardFormat& iFormat);
// The text of the format, up to its first zero character. "Cannot read clipboard data: %s"
// with the format when the clipboard holds none.
QString ClipboardGetUnicodeText(const TClipboardFormat& iFormat);
ISXMLDocumentPtr ClipboardGetXMLDocument(const TClipboardFormat& iFormat);
bool ClipboardHasFileList();
// The files of the clipboard's list of URIs, in order: local paths, other URIs as written.
IStringsPtr ClipboardGetFileList();

// The files of the data's list of URIs, in order: local paths, other URIs as written.
IStringsPtr MimeDataFileList(const QMimeData& iData);

// The playlist as its indented XML under "Ondalis Playlist" and as text, and the files of
// its file items as a file list, into what the writer collects (replacing it).
void WritePlaylistClipboardData(TClipboardWriter& ioWriter, const IPlaylistPtr& iPlaylist);
// The playlist as its indented XML under "Ondalis Playlist" and as text, and the files of
// its file items, in playlist order, as a file list when there is any.
void CopyPlaylistToClipboard(const IPlaylistPtr& iPlaylist);
// The same formats as the data of a drag.
std::unique_ptr<QMimeData> CreatePlaylistMimeData(const IPlaylistPtr& iPlaylist);
// Adds what the data offers to the playlist: the items of "Ondalis Playlist" when it holds
// that format, else the files of its list of URIs through the file import with every
// import task. Raises when the playlist XML cannot be read.
void AddMimeDataToPlaylist(const QMimeData& iData, const IPlaylistPtr& ioPlaylist);
