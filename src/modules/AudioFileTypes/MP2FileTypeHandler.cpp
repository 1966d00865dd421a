/*
 * Extends the MP3 handler to MPEG layer 2 files by adding cue positions from MusiFile markers.
 * ReadNativeTagsEx runs the inherited tag import first, then places the markers, and reads the
 * sidecar cue file last. Markers count MPEG frames, so ReadFrameInfo has to supply the bit rate
 * and frame length that turn them into seconds.
 */
#include "modules/AudioFileTypes/MP2FileTypeHandler.h"

#include "Classes/Config/FileImportOption.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"

#include <QFile>
#include <QFileInfo>

// The suffix after the last dot decides, in upper or lower case: both spot.mus and SPOT.01 give 2.
int TMP2FileTypeHandler::ClassSupportsItem(const IFilePlaylistItemPtr& iItem) {
    static const QStringList cSuffixes = {QStringLiteral("MP2"), QStringLiteral("MUS"), QStringLiteral("MPG"),
                                          QStringLiteral("00"),  QStringLiteral("01"),  QStringLiteral("02"),
                                          QStringLiteral("03")};
    return cSuffixes.contains(QFileInfo(iItem->GetFilename()).suffix().toUpper()) ? 2 : 0;
}

void TMP2FileTypeHandler::ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) {
    using T = TCuePositionType;
    oCueMarkersFound = false;
    oAmplificationFound = false;
    std::lock_guard lock(fLock);
    ReadMP3Tags(oCueMarkersFound, oAmplificationFound);
    oCueMarkersFound = false;
    const QString name = FileName();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw EMessage(QStringLiteral("Cannot open %1: %2").arg(name, file.errorString()));
    const TMusifileData data = ReadMusifileData(file);
    file.close();
    const IFilePlaylistItemPtr item = GetItem();
    if (item && !data.Markers.empty()) {
        const TMPEGFrameInfo frames = ReadFrameInfo();
        // Both values enter the conversion below, and a bit rate of 0 would be a divisor.
        if (frames.BitRate <= 0 || frames.FrameLength <= 0)
            throw EMessage(QStringLiteral("The MPEG frames of %1 cannot be measured").arg(name));
        const bool outroAsFade =
            fInstance->GetFactory().GetFileImportOptions().Contains(TFileImportOption::fioMP2OutroAsFadeOut);
        TUpdateObject::TUpdateLocker update(*item);
        for (const TMusifileMarker& marker : data.Markers) {
            // BitRate / 8 is bytes per millisecond. At 192 kbit/s and 576 bytes a frame, 1000
            // frames are 576000 / 24 / 1000 = 24 seconds.
            const double seconds =
                double(marker.Frames) * frames.FrameLength / (frames.BitRate / 8.0) / 1000.0;
            switch (marker.Kind) {
            case 1:
                item->SetCuePosition(T::ptRamp1, seconds);
                break;
            case 2:
                item->SetCuePosition(T::ptRamp2, seconds);
                break;
            case 3:
                item->SetCuePosition(T::ptRamp3, seconds);
                break;
            case 4:
                item->SetCuePosition(outroAsFade ? T::ptFadeOut : T::ptOutro, seconds);
                break;
            default:
                break;
            }
        }
    }
    // Read even when markers were set above; the MP3 handler does so only without cue markers.
    oCueMarkersFound = ReadSidecarCueFile();
}
