#pragma once

#include "Classes/Audio/BaseFileTypeHandler.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace TagLib::MPEG {
class File;
}

// MPEG properties of a file as its first frames tell them.
struct TMPEGFrameInfo {
    int BitRate = 0;     // kbit/s
    int FrameLength = 0; // bytes, without padding
};

// The handler of MP3 files: duration, ID3v1 and ID3v2 tags, the cue comment and cover
// picture, and the item itself kept as XML in a user-defined text frame "Ondalis", which
// WriteTags writes and ReadTags reads back.
class TMP3FileTypeHandler : public TBaseFileTypeHandler {
    ONDALIS_OBJECT(TMP3FileTypeHandler, TBaseFileTypeHandler)
public:
    using TBaseFileTypeHandler::TBaseFileTypeHandler;

    static int ClassSupportsItem(const IFilePlaylistItemPtr& iItem);
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFileTypeHandlerClassAdapter>(iClass, &ClassSupportsItem);
    }

    // A larger ID3v2 tag is not read: tags are read whole into memory, and a file from
    // outside may declare up to 256 MB.
    static constexpr std::int64_t cMaxTagBytes = std::int64_t(16) << 20;

    void SetItem(const IFilePlaylistItemPtr& iItem) override;
    TFileTypeHandlerCapabilities GetCapabilities() override;
    void ReadDuration() override;
    bool ReadTags() override;
    void WriteTags() override;
    // iTag: an ID3v2 frame ID, and for comments and lyrics "," and the description.
    QString GetTagData(const QString& iTag) override;
    void ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) override;

protected:
    // The file name the handler was given; empty before SetItem.
    QString FileName();
    // Opens the file's tags and properties read-only; raises on a file that cannot be
    // opened or whose ID3v2 tag is too large.
    std::unique_ptr<TagLib::MPEG::File> OpenFile(bool iReadProperties);
    // The MP3 reading of the native tags. Runs under the handler's lock.
    void ReadMP3Tags(bool& oCueMarkersFound, bool& oAmplificationFound);
    TMPEGFrameInfo ReadFrameInfo();

    std::recursive_mutex fLock;

private:
    QString fFileName;
};
