/*
 * Turns a message into mail text and sends it with libcurl. SendMail sets up one transfer, takes
 * the envelope addresses from MailRecipients and lets curl fetch the text of ComposeMail piece by
 * piece through ReadCallback. Curl holds plain pointers to the recipient list and the upload, so
 * both must live until Perform has returned.
 */
#include "modules/SMTP/SMTPMail.h"

#include "Classes/FileData/CurlTransfer.h"
#include "Classes/Object/Exceptions.h"

#include <QLocale>

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int cSMTPTimeout = 30000;
constexpr int cSMTPSPort = 465;

// A line feed becomes a blank so that the words around it stay apart: "a\r\nb" turns into "a b".
QString HeaderField(QString iText) {
    iText.remove(QLatin1Char('\r'));
    iText.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return iText;
}

// Printable ASCII goes out unchanged; one other character, control characters included, encodes
// the whole text. "Grüße" becomes "=?UTF-8?B?R3LDvMOfZQ==?=".
QByteArray EncodedHeaderText(const QString& iText) {
    bool ascii = true;
    for (QChar c : iText)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii)
        return iText.toLatin1();
    return "=?UTF-8?B?" + iText.toUtf8().toBase64() + "?=";
}

QByteArray MailDate(const QDateTime& iDate) {
    // English names whatever the locale, and the offset as "+hhmm".
    const int offset = iDate.offsetFromUtc() / 60;
    // The sign is set apart and the digits come from the absolute value, as division and remainder
    // of a negative offset would each bring their own minus. An offset of -12600 seconds is -210
    // minutes and gives "-0330".
    return (QLocale::c().toString(iDate, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) +
            QStringLiteral("%1%2%3")
                .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

struct TUpload {
    QByteArray Data;
    qsizetype Position = 0;
};

std::size_t ReadCallback(char* oBuffer, std::size_t iSize, std::size_t iCount, void* iUpload) {
    auto* upload = static_cast<TUpload*>(iUpload);
    // Copies what fits or what is left, whichever is less. 1000 bytes through a buffer of 400 go
    // as 400, 400 and 200; the next call returns 0, which tells curl that the text is complete.
    const std::size_t count =
        std::min<std::size_t>(iSize * iCount, std::size_t(upload->Data.size() - upload->Position));
    std::memcpy(oBuffer, upload->Data.constData() + upload->Position, count);
    upload->Position += qsizetype(count);
    return count;
}

} // namespace

// Only commas separate: "A, ,B" gives A and B, while a line break has become a blank before the
// split.
QStringList MailRecipients(const QString& iRecipients) {
    QStringList recipients;
    for (const QString& part : HeaderField(iRecipients).split(QLatin1Char(',')))
        if (const QString address = part.trimmed(); !address.isEmpty())
            recipients << address;
    return recipients;
}

QByteArray ComposeMail(const TMailMessage& iMessage) {
    QByteArray mail;
    mail += "From: " + HeaderField(iMessage.Sender).toUtf8() + "\r\n";
    // The envelope takes the addresses one by one; the header shows the text as written.
    mail += "To: " + HeaderField(iMessage.Recipients).toUtf8() + "\r\n";
    mail += "Date: " + MailDate(iMessage.Date) + "\r\n";
    // HeaderField runs first, so a line break in the subject turns into a blank and does not force
    // the encoding.
    mail += "Subject: " + EncodedHeaderText(HeaderField(iMessage.Subject)) + "\r\n";
    mail += "X-Mailer: Ondalis\r\n";
    mail +=
        "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n";
    mail += "\r\n";
    // Carriage returns go first, or a "\r\n" inside an entry would end up as "\r\r\n".
    for (const QString& line : iMessage.BodyLines)
        mail += QString(line)
                    .remove(QLatin1Char('\r'))
                    .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                    .toUtf8() +
                "\r\n";
    return mail;
}

void SendMail(const TSMTPServer& iServer, const TMailMessage& iMessage) {
    TCurlTransfer transfer;
    transfer.SetProtocols("smtp,smtps");
    transfer.SetTimeout(cSMTPTimeout);
    const bool implicitTLS = iServer.Port == cSMTPSPort;
    transfer.SetURL(QStringLiteral("%1://%2:%3")
                        .arg(implicitTLS ? QStringLiteral("smtps") : QStringLiteral("smtp"), iServer.Host)
                        .arg(iServer.Port));
    CURL* handle = transfer.Handle();
    const bool login = !iServer.User.isEmpty();
    if (login)
        transfer.SetCredentials(iServer.User, iServer.Password);
    // CURLUSESSL_ALL fails the transfer when TLS cannot be had, before the password is sent;
    // CURLUSESSL_TRY goes on without it. The cast is needed because curl_easy_setopt is variadic
    // and reads a long here.
    if (!implicitTLS)
        curl_easy_setopt(handle, CURLOPT_USE_SSL,
                         long(login && !iServer.AllowUnencryptedLogin ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    const QByteArray sender = ("<" + HeaderField(iMessage.Sender).trimmed() + ">").toUtf8();
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.constData());
    const QStringList recipients = MailRecipients(iMessage.Recipients);
    if (recipients.isEmpty())
        throw EMessage(QStringLiteral("No recipient"));
    std::vector<QByteArray> addresses;
    addresses.reserve(std::size_t(recipients.size()));
    curl_slist* list = nullptr;
    for (const QString& recipient : recipients) {
        addresses.push_back(("<" + recipient + ">").toUtf8());
        list = curl_slist_append(list, addresses.back().constData());
    }
    // Frees the list on leaving the function, also when Perform throws.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipientList(list,
                                                                                    &curl_slist_free_all);
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, list);
    TUpload upload{ComposeMail(iMessage)};
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, &ReadCallback);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    transfer.Perform();
}
