/*
 * Decodes PNG and JPEG cover pictures from memory, shrinking tall ones while reading.
 */
#include "GUI/PlaylistView/AlbumArtInfo.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

QImage DecodeAlbumArt(const QString& iMimeType, QByteArray iBytes, int iHeight) {
    QByteArray format;
    if (iMimeType == QLatin1String("image/png"))
        format = "png";
    else if (iMimeType == QLatin1String("image/jpeg") || iMimeType == QLatin1String("jpeg"))
        format = "jpg";
    else
        return {};
    QBuffer buffer(&iBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // Pictures are never enlarged. At a height of 128, 1500 x 1000 becomes 192 x 128; a very
    // narrow picture keeps a width of at least 1.
    if (size.isValid() && iHeight > 0 && size.height() > iHeight)
        reader.setScaledSize(
            QSize(std::max(1, int(std::lround(double(size.width()) * iHeight / size.height()))), iHeight));
    return reader.read();
}
