// The M3U reader over files that other programs and people write: a file must load or be
// refused with an error, whatever its directives, nesting and includes; what it loaded must
// be written by every exporter.

#include "FuzzInstance.h"
#include "FuzzSupport.h"

#include "Playlist/Model/Playlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const auto list = FuzzLoadList<TPlaylist>(QStringLiteral("playlist.m3u"), FuzzBytes(iData, iSize));
    if (!list)
        return 0;
    for (int i = 0; i < list->GetCount(); ++i)
        list->GetStartTime(i, TStartTimeType::sttCalculated);
    for (const char* filter : {"M3U", "ExtM3U", "HTML", "CustomText", "KXP"})
        try {
            list->SaveToFileWithFilter(FuzzWriteFile(QStringLiteral("saved.out"), QByteArray()),
                                       QString::fromLatin1(filter));
        } catch (const Exception& error) {
            FuzzFailure("a loaded playlist could not be saved", error.Message());
        }
    return 0;
}
