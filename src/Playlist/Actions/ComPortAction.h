#pragma once

#include "Playlist/Actions/BaseStringAction.h"

class IComPortAction : public virtual IBaseStringAction {
public:
    virtual QString GetPort() = 0;
    virtual void SetPort(const QString& iValue) = 0;
};

// Sends its data to a shared serial port, which it neither opens nor closes. Data that
// begins with "$" is hexadecimal byte pairs ("$0D0A"); "$$" stands for a literal "$".
class TComPortAction : public TBaseStringAction, public virtual IComPortAction {
    ONDALIS_OBJECT(TComPortAction, TBaseStringAction, ClassIDAttribute("ComPortSend"),
                   ClassDescriptionAttribute("Send data to serial port"),
                   ClassCategoryAttribute("Miscellaneous"))
    ONDALIS_PERSISTENT_FIELDS(TComPortAction, PersistentString(&TComPortAction::fPort, "Port"),
                              PersistentString(&TComPortAction::fData, "Data"))
public:
    using TBaseStringAction::TBaseStringAction;

    // "%s (%s, %s)": the description, the port and the data.
    QString GetCaption() override;
    QString GetPort() override { return GetLocked(fPort); }
    void SetPort(const QString& iValue) override { SetLocked(fPort, iValue); }

    // The bytes that the data stands for, in the ANSI code page; a pair that is not
    // hexadecimal raises EMessage.
    static QByteArray DataBytes(const QString& iData);

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    QString fPort;
};
