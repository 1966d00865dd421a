// The cue sheet reader over .cue files that burning and mixing programs write: a sheet must
// load or be refused with an error, every marker must stand at a position the playlist can
// use, and the markers must save and load back as themselves.

#include "FuzzInstance.h"
#include "FuzzSupport.h"

#include "Playlist/Cues/CueData.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const QByteArray input = FuzzBytes(iData, iSize);
    const auto list = CreateObject<TCueData>(FuzzInstance());
    try {
        list->LoadFromCueSheet(FuzzWriteFile(QStringLiteral("sheet.cue"), input));
    } catch (const Exception& error) {
        FuzzRejected(error);
        return 0;
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        const double position = list->GetItem(i)->GetPosition();
        if (!std::isfinite(position) || position < 0)
            FuzzFailure("a marker at no usable position", QString::number(position));
    }
    FuzzCheckRoundTrip(*list, [] { return CreateObject<TCueData>(FuzzInstance()); });
    return 0;
}
