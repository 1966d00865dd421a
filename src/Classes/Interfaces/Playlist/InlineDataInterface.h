#pragma once

#include "Classes/Object/UpdateObject.h"
#include "Classes/Storage/StreamPersist.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>

class IInlineData;
using IInlineDataPtr = std::shared_ptr<IInlineData>;

// A block of bytes held inside an object (an item's icon, a cover picture), with the MD5
// hash of its bytes. Its owner stores it as Base64 text. Readers take the read lock; every
// other operation runs inside an update, so stream positions never move under a reader.
class IInlineData : public virtual IUpdateObject {
public:
    // A copy of the other's bytes; marks all change bits.
    virtual void Assign(const IInlineDataPtr& iOther) = 0;
    virtual void Clear() = 0;
    virtual bool HasData() = 0;
    // Standard alphabet with "=" padding, without line breaks.
    virtual QString GetBase64String() = 0;
    virtual std::int64_t GetSize() = 0;
    // 32 upper-case hexadecimal digits; empty before the first change.
    virtual QString GetHash() = 0;
    // All bytes, as an 8-bit string of the same length.
    virtual QByteArray AsString() = 0;
    // Characters outside the Base64 alphabet are skipped.
    virtual void SetBase64String(const QString& iValue) = 0;
    // Writes at the current position and advances it, without marking a change: the hash
    // stays as it was and nothing is announced.
    virtual void Write(const void* iBuffer, std::int64_t iCount) = 0;
    // All bytes, from the first, appended to iStream.
    virtual void WriteToStream(QIODevice& iStream) = 0;
    // Creates or overwrites the file; file errors raise.
    virtual void SaveToFile(const QString& iFilename) = 0;
    virtual void LoadFromFile(const QString& iFilename) = 0;
    // The whole content of iStream, read from its start.
    virtual void LoadFromStream(QIODevice& iStream) = 0;
    // What iObject writes when it saves itself to a stream.
    virtual void LoadFromStreamPersist(IStreamPersist& iObject) = 0;
};
