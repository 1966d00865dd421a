/*
 * Connects to a music database through its HTTP server: it keeps the address settings, creates the
 * backend from them and maps "dbserver:" names to server addresses. MatchFilename splits such a
 * name into storage and path for both ResolveDBUrl and GetFileDate. File dates are asked for
 * through ProcessRequest, while uploads build a multipart body and call the backend's static
 * Exchange directly. Address and login are read under the connection's lock, which is released
 * before the upload starts.
 */
#include "modules/DBClient/DBClientDatabase.h"

#include "DB/Access/DBServerProtocol.h"
#include "modules/DBClient/DBClientBackend.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentJSON.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

TDBClientDatabase::TDBClientDatabase(IInstanceDataPtr iInstance)
    : TBaseDBConnection(std::move(iInstance)), fPort(cDBServerDefaultPort) {
    fUseDBUrls = true;
}

// This and the following accessors go through the base class's lock helpers, one field at a time;
// code that needs several fields to match takes the lock itself, as BaseURL does.
QString TDBClientDatabase::GetHost() {
    return GetLocked(fHost);
}

void TDBClientDatabase::SetHost(const QString& iValue) {
    SetLocked(fHost, iValue);
}

int TDBClientDatabase::GetPort() {
    return GetLocked(fPort);
}

void TDBClientDatabase::SetPort(int iValue) {
    SetLocked(fPort, iValue);
}

bool TDBClientDatabase::GetUseSSL() {
    return GetLocked(fUseSSL);
}

void TDBClientDatabase::SetUseSSL(bool iValue) {
    SetLocked(fUseSSL, iValue);
}

QString TDBClientDatabase::GetSSLCAFile() {
    return GetLocked(fSSLCAFile);
}

void TDBClientDatabase::SetSSLCAFile(const QString& iValue) {
    SetLocked(fSSLCAFile, iValue);
}

QString TDBClientDatabase::BaseURL() {
    TReadLocker lock(*this);
    return QStringLiteral("%1://%2:%3/db")
        .arg(fUseSSL ? QStringLiteral("https") : QStringLiteral("http"), fHost)
        .arg(fPort);
}

// The backend stores address, login and certificate file as constants, so later changes to the
// settings do not reach a backend already created. Uploads and download addresses read the current
// values on each call.
IDBBackendPtr TDBClientDatabase::CreateBackend(const QString& iUser, const QString& iPassword) {
    return CreateObject<TDBClientBackend>(fInstance, BaseURL(), iUser, iPassword, TDBBackendOptions{},
                                          GetSSLCAFile());
}

// The connection is its own permissions object, reached by a cast across its interfaces; it must
// be held by a shared pointer for this to work.
IDBPermissionsPtr TDBClientDatabase::GetPermissions() {
    return std::dynamic_pointer_cast<IDBPermissions>(shared_from_this());
}

void TDBClientDatabase::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TThreadMessageQueue>(fInstance, fMyClassName, TThreadPriority::tpLower);
}

// For a database with the ID "X", "dbserver:X:music:news/a.mp3" gives storage "music" and path
// "news/a.mp3". The storage may not be empty or contain white space, the path may be empty. The
// outputs are left alone when the name does not match.
bool TDBClientDatabase::MatchFilename(const QString& iFilename, QString& oStorage, QString& oPath) {
    // The database ID comes from the configuration: it is matched as text, not as a pattern.
    const QRegularExpression pattern(QStringLiteral("^dbserver:") +
                                         QRegularExpression::escape(GetDatabaseID()) +
                                         QStringLiteral(":(\\S+):(.*)$"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(iFilename);
    if (!match.hasMatch())
        return false;
    oStorage = match.captured(1);
    oPath = match.captured(2);
    return true;
}

bool TDBClientDatabase::ResolveDBUrl(const QString& iFilename, QString& oURL) {
    QString storage, path;
    if (!MatchFilename(iFilename, storage, path))
        return false;
    QUrl url(BaseURL() + QStringLiteral("/files/") + storage + QLatin1Char('/') + DBEncodeStoragePath(path),
             QUrl::TolerantMode);
    {
        // A second, short lock: BaseURL above has already taken and released its own.
        TReadLocker lock(*this);
        url.setUserName(fUser);
        url.setPassword(fPassword);
    }
    // Full encoding keeps the login from breaking the address: an "@" in the user name becomes
    // "%40" and is not taken for the start of the host.
    oURL = url.toString(QUrl::FullyEncoded);
    return true;
}

// False means that the name belongs elsewhere or the server gave no usable date; a failed request
// raises an exception instead.
bool TDBClientDatabase::GetFileDate(const QString& iFilename, TDateTime& oDate) {
    QString storage, path;
    if (!MatchFilename(iFilename, storage, path))
        return false;
    const IPersistentStoragePtr answer =
        ProcessRequest(QStringLiteral("GET"),
                       QStringLiteral("/filedate/") + storage + QLatin1Char('/') + DBEncodeStoragePath(path),
                       nullptr, nullptr, nullptr);
    // An empty answer arrives as a null document, not a null pointer, and is turned away here.
    if (answer->GetType() != TPersistentType::ptString)
        return false;
    const QDateTime date = DBFileDateFromText(answer->AsString()->GetValue());
    if (!date.isValid())
        return false;
    oDate = QDateTimeToDateTime(date);
    // Zero counts as no date, although oDate has been written by then.
    return oDate != 0;
}

IFilePlaylistItemPtr TDBClientDatabase::DoUploadFile(QIODevice& iStream, qint64 iLength,
                                                     const IFilePlaylistItemPtr& iItem,
                                                     const QString& iStorage, const QString& iFilename,
                                                     const QString& iFolder, const QString& iReplaceID,
                                                     TDBOverwritePolicy iPolicy,
                                                     const IProgressIndicatorPtr& iProgressIndicator) {
    // A positive length reads that many bytes from the current position, and a short read is an
    // error; zero or less rewinds the stream and takes all of it. The data is held in memory as a
    // whole.
    const QByteArray data = iLength > 0 ? iStream.read(iLength) : (iStream.seek(0), iStream.readAll());
    if (iLength > 0 && data.size() != iLength)
        throw EMessage(Translate("Cannot read the file to upload"));

    // The boundary must not occur in the file's data, so four random 32-bit numbers, up to 32 hex
    // digits, make a clash practically impossible.
    QByteArray boundary = "----OndalisDBUpload";
    for (int i = 0; i < 4; ++i)
        boundary += QByteArray::number(QRandomGenerator::global()->generate(), 16);
    QByteArray body;
    // iHeaders is appended directly to the Content-Disposition line, so it must start with ";" to
    // extend that line or with a line break to add a header. The blank line after it separates
    // headers from content.
    const auto part = [&](const QByteArray& iName, const QByteArray& iHeaders, const QByteArray& iContent) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + iName + "\"" + iHeaders +
                "\r\n\r\n" + iContent + "\r\n";
    };
    // The part's file name is not read back: it only names the data.
    QString name = QFileInfo(QString(iFilename).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // A quote would end the quoted file name early, and a line break would start a new header.
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Matched by extension alone, since the bare name does not lead to a file that could be
    // opened.
    const QString mime = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
    part("file",
         "; filename=\"" + name.toUtf8() + "\"\r\nContent-Type: " + mime.toUtf8() +
             "\r\nContent-Transfer-Encoding: binary",
         data);
    // Without an item the part is still sent, with empty content.
    const QByteArray item = iItem ? iItem->Save(0)->AsJSon(false, true).toUtf8() : QByteArray();
    part("item", "\r\nContent-Type: application/json; charset=UTF8\r\nContent-Transfer-Encoding: binary",
         item);
    part("storage", {}, iStorage.toUtf8());
    part("filename", {}, iFilename.toUtf8());
    part("folder", {}, iFolder.toUtf8());
    part("replaceID", {}, iReplaceID.toUtf8());
    part("overwritePolicy", {}, TEnum<TDBOverwritePolicy>::ToKey(iPolicy).toUtf8());
    // The two trailing dashes mark the end of the whole body.
    body += "--" + boundary + "--\r\n";

    TDBClientBackend::TExchange exchange;
    exchange.Method = "POST";
    exchange.URL = QUrl(BaseURL() + QStringLiteral("/files/")).toEncoded();
    exchange.Body = body;
    exchange.ContentType = "multipart/form-data; boundary=" + boundary;
    exchange.SendVersion = false;
    exchange.ReportUpload = true;
    // The login is copied so that the lock is not held for the length of the upload.
    QString user, password;
    {
        TReadLocker lock(*this);
        user = fUser;
        password = fPassword;
    }
    const TDBClientBackend::TAnswer answer =
        TDBClientBackend::Exchange(fInstance, exchange, user, password, GetSSLCAFile(), iProgressIndicator);
    // Exchange returns error statuses like any other answer, so they are turned into an exception
    // here, in the same form as in ProcessRequest.
    if (answer.Status < 200 || answer.Status >= 300)
        throw EMessage(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(answer.Body).trimmed(), answer.StatusLine));
    IPersistentStoragePtr stored;
    try {
        stored = ParsePersistentJSON(QString::fromUtf8(answer.Body));
    } catch (const std::exception&) {
        throw EMessage(QStringLiteral("Invalid upload reply"));
    }
    if (stored->GetType() != TPersistentType::ptObject)
        throw EMessage(QStringLiteral("Invalid upload reply"));
    // The cast gives null when the stored item is not a file item.
    return std::dynamic_pointer_cast<IFilePlaylistItem>(ItemFromAnswer(stored));
}

void TDBClientDatabase::DoDeleteFile(const QString&) {
    throw EMessage(QStringLiteral("Not implemented."));
}

void TDBClientDatabase::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseDBConnection::DoGetConfig(iValues);
    iValues->WriteString(QStringLiteral("Host"), fHost);
    iValues->WriteInteger(QStringLiteral("Port"), fPort);
    iValues->WriteOnOff(QStringLiteral("UseSSL"), fUseSSL);
    // Written only when set, so a configuration without the entry reads back as an empty name.
    if (!fSSLCAFile.isEmpty())
        iValues->WriteString(QStringLiteral("SSLCAFile"), fSSLCAFile);
}

// A missing entry resets its field to the default and does not keep the previous value: without
// "Port" the port returns to cDBServerDefaultPort.
void TDBClientDatabase::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseDBConnection::DoSetConfig(iValues);
    fHost = iValues->ReadString(QStringLiteral("Host"), QString());
    fPort = iValues->ReadInteger(QStringLiteral("Port"), cDBServerDefaultPort);
    fUseSSL = iValues->ReadOnOff(QStringLiteral("UseSSL"), false);
    fSSLCAFile = iValues->ReadString(QStringLiteral("SSLCAFile"), QString());
}
