#pragma once

#include "Classes/FileData/FileData.h"

#include <QByteArray>
#include <QString>

#include <taglib/tiostream.h>

// TagLib reads an item's file through its file data: local, cached or downloaded alike. The
// stream is read-only; tags are written by other handlers.
class TTagLibFileDataStream final : public TagLib::IOStream {
public:
    TTagLibFileDataStream(IFileDataPtr iData, const QString& iName);

    TagLib::FileName name() const override { return fName.constData(); }
    TagLib::ByteVector readBlock(unsigned long iLength) override;
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long iOffset, Position iPosition) override;
    long tell() const override { return long(fPosition); }
    long length() override { return long(fData->GetSize()); }
    void truncate(long) override {}

private:
    const IFileDataPtr fData;
    const QByteArray fName;
    std::int64_t fPosition = 0;
};
