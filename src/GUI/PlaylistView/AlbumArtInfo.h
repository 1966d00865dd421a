#pragma once

#include "Classes/Interfaces/Playlist/InlineDataInterface.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// One file of the playlist view's album art work: waiting for its lookup, or looked up with
// what was found, until the rows of the file have taken it over.
struct TAlbumArtInfo {
    bool WorkDone = false;
    bool HasAlbumArt = false;
    QString MimeType;
    IInlineDataPtr Data;
    // The picture decoded by the thread at the rows' icon height (or the thumbnail height before
    // the rows were measured), so that the GUI thread has little or nothing to scale; empty
    // when it cannot be decoded.
    QImage Thumbnail;
};

// The height at which the album art thread decodes pictures while it knows no icon height.
inline constexpr int cAlbumArtThumbnailHeight = 128;

// The picture of that MIME type ("image/png"; "image/jpeg" or "jpeg") at about iHeight, or
// its own height when it is smaller: a JPEG is decoded at the reduced size directly, which
// costs a fraction of its full decoding. Other types, and bytes that do not decode, give none.
QImage DecodeAlbumArt(const QString& iMimeType, QByteArray iBytes, int iHeight);
