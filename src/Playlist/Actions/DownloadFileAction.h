#pragma once

#include "Playlist/Actions/BaseAction.h"

class IDownloadFileAction : public virtual IAction {
public:
    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    virtual QString GetLocalFilename() = 0;
    virtual void SetLocalFilename(const QString& iValue) = 0;
    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
};

// Copies one file from an HTTP(S) or FTP server into a local file, with the action's user
// and password in place of any in the URL. The file arrives beside the local file and
// replaces it only once all of it is there, so a failed transfer leaves the old file.
class TDownloadFileAction : public TBaseAction, public virtual IDownloadFileAction {
    ONDALIS_OBJECT(TDownloadFileAction, TBaseAction, ClassIDAttribute("DownloadFile"),
                   ClassDescriptionAttribute("Download file"), ClassCategoryAttribute("Miscellaneous"))
    ONDALIS_PERSISTENT_FIELDS(TDownloadFileAction, PersistentString(&TDownloadFileAction::fURL, "URL"),
                              PersistentString(&TDownloadFileAction::fLocalFilename, "LocalFilename"),
                              PersistentString(&TDownloadFileAction::fUser, "User"),
                              PersistentPassword(&TDownloadFileAction::fPassword, "Password"))
public:
    using TBaseAction::TBaseAction;

    // "%s: %s": the description and the URL without its user information.
    QString GetCaption() override;
    QString GetURL() override { return GetLocked(fURL); }
    void SetURL(const QString& iValue) override { SetLocked(fURL, iValue); }
    QString GetLocalFilename() override { return GetLocked(fLocalFilename); }
    void SetLocalFilename(const QString& iValue) override { SetLocked(fLocalFilename, iValue); }
    QString GetUser() override { return GetLocked(fUser); }
    void SetUser(const QString& iValue) override { SetLocked(fUser, iValue); }
    QString GetPassword() override { return GetLocked(fPassword); }
    void SetPassword(const QString& iValue) override { SetLocked(fPassword, iValue); }

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

    QString fURL;
    QString fLocalFilename;
    QString fUser;
    QString fPassword;
};
