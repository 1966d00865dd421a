#pragma once

#include "Classes/Interfaces/Playlist/InlineDataInterface.h"

#include <QString>

// Finds the cover picture of a local audio file, from the file's own tags or from the cache of
// pictures found before. Called from worker threads; every call stands on its own.
class IAlbumArtService : public virtual IInterface {
public:
    // True with the picture and its MIME type ("image/jpeg", "image/png", or what the tag
    // names); false with both cleared when the file has none or is not a local file.
    virtual bool ExtractArtwork(const QString& iFilename, QString& oMimeType, IInlineDataPtr& oData) = 0;
};
using IAlbumArtServicePtr = std::shared_ptr<IAlbumArtService>;
