#pragma once

#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"

class IAudioSource;

// The control that plays one item's audio source and reports its start-next point, its
// fade and its end. Only what its users need so far is declared here.
class ISourceControl : public virtual IUpdateObject {
public:
    // The monotonic millisecond tick count of the last start.
    virtual qint64 GetStartTickCount() = 0;
    // The source it plays; none before the source is built.
    virtual std::shared_ptr<IAudioSource> GetAudioSource() = 0;
    // The source has a time line; GetPosition is 0 for one that has none.
    virtual bool IsCueable() = 0;
    // Seconds from the start of the file.
    virtual TTimeValue GetPosition() = 0;
    // Plays over and over until told to leave the loop.
    virtual bool GetLoop() = 0;
};
using ISourceControlPtr = std::shared_ptr<ISourceControl>;
