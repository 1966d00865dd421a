#pragma once

#include "Classes/Storage/ConfigObject.h"

// The output format of every feature that writes audio files: mixdowns, aircheck
// recordings, conversions on import and the recording files of the streaming encoder.
class IFileEncoderSettings : public virtual IConfigObject {
public:
    // Without the dot; empty when the format has none of its own.
    virtual QString GetExtension() = 0;
    // The format in a few words, for lists and captions.
    virtual QString GetSummary() = 0;
    // Switches to linear 16-bit PCM, for callers that need a file they can edit.
    virtual void PreferLinear() = 0;
};
using IFileEncoderSettingsPtr = std::shared_ptr<IFileEncoderSettings>;
