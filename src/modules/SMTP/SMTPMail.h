#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One short text message.
struct TMailMessage {
    QString Sender;
    // Addresses separated by commas.
    QString Recipients;
    QString Subject;
    QStringList BodyLines;
    QDateTime Date;
};

// Where the message goes. Port 465 speaks TLS from the start; any other port upgrades with
// STARTTLS when the server offers it, and must when a user is set, unless unencrypted
// logins are allowed. Certificates are always checked.
struct TSMTPServer {
    QString Host;
    int Port = 25;
    QString User;
    QString Password;
    bool AllowUnencryptedLogin = false;
};

// The recipients of the text: trimmed, without line breaks, empty ones left out.
QStringList MailRecipients(const QString& iRecipients);

// Header lines "From", "To", "Date", "Subject" and the mailer, an empty line and the body,
// with CRLF line ends. Line breaks in the header fields are removed, so that a field
// cannot add header lines; a subject beyond ASCII is encoded.
QByteArray ComposeMail(const TMailMessage& iMessage);

// Sends the message to every recipient; raises EMessage with the reason when the server
// cannot be reached, refuses the login, an address or the message.
void SendMail(const TSMTPServer& iServer, const TMailMessage& iMessage);
