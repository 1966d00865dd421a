// The cover reader of the album art service over M4A files of any origin: a cover is found or
// not, or refused with an error for its size; a cover found is a picture of the file's bytes,
// never larger than the file or the service's bound.

#include "FuzzSupport.h"

#include "modules/CoreGUI/AlbumArtService.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    QByteArray input = FuzzBytes(iData, iSize);
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    QString mimeType;
    QByteArray picture;
    bool found = false;
    try {
        found = ReadMP4Cover(buffer, mimeType, picture);
    } catch (const Exception& error) {
        FuzzRejected(error);
        return 0;
    }
    if (!found)
        return 0;
    if (mimeType != QLatin1String("image/png") && mimeType != QLatin1String("image/jpeg"))
        FuzzFailure("a cover of another MIME type", mimeType);
    if (picture.isEmpty() || picture.size() > input.size() - 16 ||
        picture.size() > TAlbumArtService::cMaxPictureSize)
        FuzzFailure("a cover of an impossible size", QString::number(picture.size()));
    if (!input.contains(picture))
        FuzzFailure("a cover that is not the file's bytes");
    return 0;
}
