#pragma once

#include "Classes/Interfaces/Playlist/InlineDataInterface.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>

class TInlineData : public TUpdateObject, public virtual IInlineData {
    ONDALIS_OBJECT(TInlineData, TUpdateObject)
public:
    explicit TInlineData(IInstanceDataPtr iInstance);

    void Assign(const IInlineDataPtr& iOther) override;
    void Clear() override;
    bool HasData() override;
    QString GetBase64String() override;
    std::int64_t GetSize() override;
    QString GetHash() override;
    QByteArray AsString() override;
    void SetBase64String(const QString& iValue) override;
    void Write(const void* iBuffer, std::int64_t iCount) override;
    void WriteToStream(QIODevice& iStream) override;
    void SaveToFile(const QString& iFilename) override;
    void LoadFromFile(const QString& iFilename) override;
    void LoadFromStream(QIODevice& iStream) override;
    void LoadFromStreamPersist(IStreamPersist& iObject) override;

protected:
    // Recomputes the hash after an update that marked a change.
    void IncUpdateState() override;

private:
    // Replaces the bytes (position 0) and marks all change bits; inside an update.
    void ReplaceData(QByteArray iBytes);

    QByteArray fBytes;
    QBuffer fData; // over fBytes, always open
    QString fHash;
};
