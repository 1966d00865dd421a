#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/Types.h"

#include <QDateTime>
#include <QString>

// A notification between objects: a type string, the sender's object ID, an ordered
// array of values and the time of creation. A message never changes after it is
// made, so any number of threads may read it at once.
class IBaseMessage : public virtual IInterface {
public:
    virtual TObjectID GetSender() const = 0;
    virtual const QString& GetMessageType() const = 0;
    virtual int GetDataCount() const = 0;
    // The value at iIndex, counted from 0; ERangeError outside 0..GetDataCount()-1.
    virtual const QVariant& GetData(int iIndex) const = 0;
    // One line for diagnostics: the type, the sender as 16 hex digits, then each value.
    virtual QString GetInfo() const = 0;
    virtual QDateTime GetCreated() const = 0;
};
using IBaseMessagePtr = std::shared_ptr<const IBaseMessage>;

class TBaseMessage final : public IBaseMessage {
public:
    TBaseMessage(TObjectID iSender, QString iMessageType, TVariantArray iData = {});

    static IBaseMessagePtr Create(TObjectID iSender, QString iMessageType, TVariantArray iData = {}) {
        return std::make_shared<TBaseMessage>(iSender, std::move(iMessageType), std::move(iData));
    }

    TObjectID GetSender() const override { return fSender; }
    const QString& GetMessageType() const override { return fMessageType; }
    int GetDataCount() const override { return static_cast<int>(fData.size()); }
    const QVariant& GetData(int iIndex) const override;
    QString GetInfo() const override;
    QDateTime GetCreated() const override { return QDateTime::fromMSecsSinceEpoch(fCreated); }

private:
    const TObjectID fSender;
    const QString fMessageType;
    const TVariantArray fData;
    // Milliseconds since the epoch: posting is a hot path, and the local time is only
    // worked out when somebody asks.
    const qint64 fCreated;
};

// The diagnostic text of one message value, as GetInfo writes it.
QString MessageValueInfo(const QVariant& iValue);
