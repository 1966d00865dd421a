#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Logging/LogInterface.h"

// The settings of the log interfaces that report started and stopped items to a web
// server.
class IBaseHTTPLogInterface : public virtual IInterface {
public:
    virtual QString GetBaseURL() = 0;
    virtual void SetBaseURL(const QString& iValue) = 0;
    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
    virtual bool GetOnStart() = 0;
    virtual void SetOnStart(bool iValue) = 0;
    virtual bool GetOnStop() = 0;
    virtual void SetOnStop(bool iValue) = 0;
    virtual bool GetUTF8Encoding() = 0;
    virtual void SetUTF8Encoding(bool iValue) = 0;
    // The parameters as name=value lines; the values may hold %-variables. The list
    // itself, not a copy.
    virtual IStringsPtr GetParameters() = 0;
    // POST only: each value travels form-encoded once, so that the server reads the text
    // itself. Off, the value is percent-encoded before the form encoding, and the server
    // reads it with its escapes (a blank as "%20"), as peers of older versions expect.
    virtual bool GetEncodeOnce() = 0;
    virtual void SetEncodeOnce(bool iValue) = 0;
};
using IBaseHTTPLogInterfacePtr = std::shared_ptr<IBaseHTTPLogInterface>;

// At each start and stop that it is set to report, sends one request with every
// parameter's value expanded for the item. The request runs on the HTTP module's threads;
// the user name and password go as the request's credentials.
class TBaseHTTPLogInterface : public TBaseLogInterface, public virtual IBaseHTTPLogInterface {
    ONDALIS_OBJECT(TBaseHTTPLogInterface, TBaseLogInterface)
    ONDALIS_PERSISTENT_FIELDS(TBaseHTTPLogInterface,
                              PersistentString(&TBaseHTTPLogInterface::fBaseURL, "BaseURL"),
                              PersistentString(&TBaseHTTPLogInterface::fUser, "User"),
                              PersistentPassword(&TBaseHTTPLogInterface::fPassword, "Password"),
                              PersistentOnOff(&TBaseHTTPLogInterface::fOnStart, "OnStart", true),
                              PersistentOnOff(&TBaseHTTPLogInterface::fOnStop, "OnStop", false),
                              PersistentOnOff(&TBaseHTTPLogInterface::fUTF8Encoding, "UTF8Encoding", true),
                              PersistentOnOff(&TBaseHTTPLogInterface::fEncodeOnce, "EncodeOnce", false),
                              PersistentStringsMap(&TBaseHTTPLogInterface::fParameters, "Parameters",
                                                   "Parameter", "Name", "Value", true))
public:
    explicit TBaseHTTPLogInterface(const IInstanceDataPtr& iInstance);

    QString GetBaseURL() override { return GetLocked(fBaseURL); }
    void SetBaseURL(const QString& iValue) override { SetLocked(fBaseURL, iValue); }
    QString GetUser() override { return GetLocked(fUser); }
    void SetUser(const QString& iValue) override { SetLocked(fUser, iValue); }
    QString GetPassword() override { return GetLocked(fPassword); }
    void SetPassword(const QString& iValue) override { SetLocked(fPassword, iValue); }
    bool GetOnStart() override { return GetLocked(fOnStart); }
    void SetOnStart(bool iValue) override { SetLocked(fOnStart, iValue); }
    bool GetOnStop() override { return GetLocked(fOnStop); }
    void SetOnStop(bool iValue) override { SetLocked(fOnStop, iValue); }
    bool GetUTF8Encoding() override { return GetLocked(fUTF8Encoding); }
    void SetUTF8Encoding(bool iValue) override { SetLocked(fUTF8Encoding, iValue); }
    IStringsPtr GetParameters() override { return fParameters; }
    bool GetEncodeOnce() override { return GetLocked(fEncodeOnce); }
    void SetEncodeOnce(bool iValue) override { SetLocked(fEncodeOnce, iValue); }

protected:
    // "description - base URL".
    QString DoGetCaption() override;
    void DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                    const QString& iUniqueID) override;
    void DoStopLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion, TTimeValue iDuration,
                   const QString& iUniqueID) override;
    // The parameters follow as "Param0"/"Value0", "Param1"/"Value1" ...; reading stops at
    // the first missing or empty name. A section without "UTF8Encoding" is one of a version
    // before the switch, which encoded in the 8-bit code page: it reads as off.
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

    // Builds and sends the request of one start (iDuration 0) or stop.
    virtual void SendLogRequest(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                                TTimeValue iDuration, const QString& iUniqueID) = 0;
    // The parameters in order with their values expanded for the item.
    std::vector<std::pair<QString, QString>> ExpandedParameters(const std::vector<IPlaylistItemPtr>& iItems,
                                                                TTimeValue iDuration,
                                                                const QString& iUniqueID);

    QString fBaseURL;
    QString fUser;
    QString fPassword;
    bool fOnStart = true;
    bool fOnStop = false;
    bool fUTF8Encoding = true;
    bool fEncodeOnce = false;
    IStringsPtr fParameters;
};

// The values in the query of a GET: form-encoded UTF-8 with the UTF-8 switch on, else
// percent-encoded in the 8-bit code page. A query written into the base URL is replaced,
// and the system log says so once for each base URL.
class THTTPGetLogInterface : public TBaseHTTPLogInterface {
    ONDALIS_OBJECT(THTTPGetLogInterface, TBaseHTTPLogInterface, ClassIDAttribute("HTTPGET"),
                   ClassDescriptionAttribute("HTTP GET"))
public:
    using TBaseHTTPLogInterface::TBaseHTTPLogInterface;

protected:
    void SendLogRequest(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion, TTimeValue iDuration,
                        const QString& iUniqueID) override;

private:
    // The base URL whose dropped query was last reported; under the update lock.
    QString fReportedBaseURL;
};

// The values in the body of a form POST; the base URL keeps its query.
class THTTPPostLogInterface : public TBaseHTTPLogInterface {
    ONDALIS_OBJECT(THTTPPostLogInterface, TBaseHTTPLogInterface, ClassIDAttribute("HTTPPOST"),
                   ClassDescriptionAttribute("HTTP POST"))
public:
    using TBaseHTTPLogInterface::TBaseHTTPLogInterface;

protected:
    void SendLogRequest(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion, TTimeValue iDuration,
                        const QString& iUniqueID) override;
};
