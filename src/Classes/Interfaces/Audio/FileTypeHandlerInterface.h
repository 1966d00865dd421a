#pragma once

#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/FactoryClass.h"

#include <QString>

class IFilePlaylistItem;
using IFilePlaylistItemPtr = std::shared_ptr<IFilePlaylistItem>;

// What a file type handler can do with the file of its item.
ONDALIS_ENUM(TFileTypeHandlerCapability, "fthc",
             (fthcReadDuration, fthcReadTags, fthcWriteTags, fthcReadNativeTags, fthcGetTagData), ())
using TFileTypeHandlerCapabilities = TEnumSet<TFileTypeHandlerCapability>;

// The tag reader and writer for the format of one file item's file. The audio modules
// register their handler classes under this interface.
class IFileTypeHandler : public virtual IInterface {
public:
    // Binds the handler to its item, without keeping the item alive.
    virtual void SetItem(const IFilePlaylistItemPtr& iItem) = 0;
    // Callers ask only for what the handler reports.
    virtual TFileTypeHandlerCapabilities GetCapabilities() = 0;
    // The value of a named tag of the file.
    virtual QString GetTagData(const QString& iTagName) = 0;
    // Measures the file's playback duration into the item.
    virtual void ReadDuration() = 0;
    // Reads the system's own item data kept in the file into the item; true when the file
    // carried it, and the item is then complete.
    virtual bool ReadTags() = 0;
    // Writes the item's data into the file's tags.
    virtual void WriteTags() = 0;
    // Reads the format's own tags into the item, telling whether they held cue markers and
    // an amplification.
    virtual void ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) = 0;
};
using IFileTypeHandlerPtr = std::shared_ptr<IFileTypeHandler>;

// The factory record of a handler class.
class IFileTypeHandlerClass : public virtual IFactoryClass {
public:
    // How well the class fits the item's file; 0 or less: not at all.
    virtual int SupportsItem(const IFilePlaylistItemPtr& iItem) = 0;
};
using IFileTypeHandlerClassPtr = std::shared_ptr<IFileTypeHandlerClass>;
