#pragma once

#include "Classes/Object/EnumKeys.h"

// What the import of an audio file takes from its tags and its name.
ONDALIS_ENUM(TFileImportOption, "fio",
             (fioImportComment, fioImportTags, fioImportArtwork, fioVorbisDateAsYear, fioMP2OutroAsFadeOut,
              fioTildeAsStartNext, fioTildeAsOutro, fioTildeAsFadeOut, fioStripWhitespace, fioImportReplayGain,
              fioReplayGainAlbum, fioReplayGainPreventClipping, fioArtistTitleFromFilename,
              fioFilenameAsExternalID, fioExtractExternalID, fioNormalize),
             ("Import description from file tags", "Import file tags as attributes",
              "Import album artwork from file tags", "Import Date field in Vorbis Comments as Year",
              "Import MusiFile Outro markers as Fade Out", "Import ~ in filename as Start Next",
              "Import ~ in filename as Outro", "Import ~ in filename as Fade Out",
              "Strip leading and trailing whitespace from tag data", "Import ReplayGain as Amplification",
              "Use Album ReplayGain values if available", "Prevent clipping when using ReplayGain amplification",
              "Import artist/title from filename if no tags exist",
              "Import filename (without path or extension) as External ID", "Import ## in filename as External ID",
              "Normalize files during import"))

// Stored as a 16-bit mask, bit n for the n-th option.
using TFileImportOptions = TEnumSet<TFileImportOption>;

// The options of a configuration that sets none of them (mask $1B83).
inline TFileImportOptions DefaultFileImportOptions() {
    using O = TFileImportOption;
    return {O::fioImportComment,     O::fioImportTags,       O::fioTildeAsFadeOut,
            O::fioStripWhitespace,   O::fioImportReplayGain, O::fioReplayGainPreventClipping,
            O::fioArtistTitleFromFilename};
}
