#pragma once

#include "Playlist/Actions/BaseAction.h"

class ISendEmailAction : public virtual IAction {
public:
    virtual QString GetRecipient() = 0;
    virtual void SetRecipient(const QString& iValue) = 0;
    virtual QString GetSubject() = 0;
    virtual void SetSubject(const QString& iValue) = 0;
    virtual QString GetBody() = 0;
    virtual void SetBody(const QString& iValue) = 0;
};

// Sends a short text message through the SMTP module's server. Subject and body may hold
// variables, expanded at the instance's time (the time offsets do not move it).
class TSendEmailAction : public TBaseAction, public virtual ISendEmailAction {
    ONDALIS_OBJECT(TSendEmailAction, TBaseAction, ClassIDAttribute("SendEmail"),
                   ClassDescriptionAttribute("Send e-mail"), ClassCategoryAttribute("Miscellaneous"))
    ONDALIS_PERSISTENT_FIELDS(TSendEmailAction, PersistentString(&TSendEmailAction::fRecipient, "Recipient"),
                              PersistentString(&TSendEmailAction::fSubject, "Subject"),
                              PersistentString(&TSendEmailAction::fBody, "Body"))
public:
    using TBaseAction::TBaseAction;

    QString GetRecipient() override { return GetLocked(fRecipient); }
    void SetRecipient(const QString& iValue) override { SetLocked(fRecipient, iValue); }
    QString GetSubject() override { return GetLocked(fSubject); }
    void SetSubject(const QString& iValue) override { SetLocked(fSubject, iValue); }
    QString GetBody() override { return GetLocked(fBody); }
    void SetBody(const QString& iValue) override { SetLocked(fBody, iValue); }

protected:
    // "SMTP error" when the server is not reached or refuses a step.
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    QString fRecipient;
    QString fSubject;
    QString fBody;
};
