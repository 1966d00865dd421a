#pragma once

#include "Classes/Audio/BaseFileTypeHandler.h"
#include "Classes/FileData/FileData.h"

#include <mutex>

// The kinds of file whose own tags the handler reads.
enum class TTaggedStreamType { tstOther, tstOggVorbis, tstFLAC, tstOggFLAC, tstMP4, tstWMA, tstWAV };

// The handler of every file the decoder opens: its duration from the decoder, and the tags of
// Ogg Vorbis, FLAC, MP4 and AAC, WMA and WAV files (Vorbis comments, MP4 and WMA tags, the
// RIFF INFO list, the broadcast extension and the DISP chunk). More particular handlers
// (MP3, MP2) win over it by their higher score.
class TBassFileTypeHandler : public TBaseFileTypeHandler {
    ONDALIS_OBJECT(TBassFileTypeHandler, TBaseFileTypeHandler)
public:
    using TBaseFileTypeHandler::TBaseFileTypeHandler;
    ~TBassFileTypeHandler() override;

    static int ClassSupportsItem(const IFilePlaylistItemPtr&) { return 1; }
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFileTypeHandlerClassAdapter>(iClass, &ClassSupportsItem);
    }

    // Opens the item's file data for decoding; a file the decoder cannot open leaves the
    // handler without capabilities.
    void SetItem(const IFilePlaylistItemPtr& iItem) override;
    TFileTypeHandlerCapabilities GetCapabilities() override;
    void ReadDuration() override;
    // The value of the tag line iTagName ("" when there is none).
    QString GetTagData(const QString& iTagName) override;
    void ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) override;

    TTaggedStreamType GetStreamType();

private:
    // The tag lines of the file, read once.
    TTagList Tags();
    void ReadTagList();
    void ReadVorbisComments(const TTagList& iTags, bool& oAmplificationFound);
    void ReadMP4Tags(const TTagList& iTags, bool& oAmplificationFound);
    void ReadWMATags(const TTagList& iTags);
    void ReadWAVTags(const TTagList& iTags);

    std::mutex fLock;
    IFileDataPtr fData;
    bool fOpened = false; // the decoder opened the file
    double fDuration = 0; // seconds, as the decoder told
    TTaggedStreamType fType = TTaggedStreamType::tstOther;
    bool fWavName = false;
    bool fTagsRead = false;
    TTagList fTags;
    QString fBextDescription;
    QString fBextOriginator;
    QString fDisplayText;
};
