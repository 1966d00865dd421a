#pragma once

#include "modules/AudioFileTypes/MP3FileTypeHandler.h"
#include "modules/AudioFileTypes/MusifileMarkers.h"

// The handler of MPEG layer 2 files: the MP3 handler's tags, and the markers of files that
// begin with a MusiFile header.
class TMP2FileTypeHandler : public TMP3FileTypeHandler {
    ONDALIS_OBJECT(TMP2FileTypeHandler, TMP3FileTypeHandler)
public:
    using TMP3FileTypeHandler::TMP3FileTypeHandler;

    static int ClassSupportsItem(const IFilePlaylistItemPtr& iItem);
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFileTypeHandlerClassAdapter>(iClass, &ClassSupportsItem);
    }

    // Raises when the file cannot be opened or its MusiFile data is damaged.
    void ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) override;
};
