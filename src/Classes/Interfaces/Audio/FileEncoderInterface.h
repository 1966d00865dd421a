#pragma once

#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "Classes/Object/UpdateObject.h"

class IFileData;
using IFileDataPtr = std::shared_ptr<IFileData>;
class IProgressIndicator;
using IProgressIndicatorPtr = std::shared_ptr<IProgressIndicator>;

// Writes audio into files in the format of a settings object.
class IFileEncoder : public virtual IUpdateObject {
public:
    // Converts the whole audio of iData into the file ioFilename, which gains the format's
    // extension when it has none. Blocks until the file is written or iProgress (may be
    // empty) is cancelled, which leaves a partial file.
    virtual void EncodeFileData(const IFileEncoderSettingsPtr& iSettings, const IFileDataPtr& iData,
                                QString& ioFilename, const IProgressIndicatorPtr& iProgress) = 0;
};
using IFileEncoderPtr = std::shared_ptr<IFileEncoder>;
