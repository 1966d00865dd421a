/*
 * Runs a small Python mail server as a child process and turns what it recorded into structures
 * that tests can compare. Start has to succeed before Port means anything, since the script learns
 * its port from the system and prints it. The messages travel through a file: the script appends
 * to it, and Received parses the whole file again on each call, so mails add up over a test and
 * reading removes none.
 */
#pragma once

#include "Classes/FileData/PythonServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <vector>

// A message as the test server took it.
struct TReceivedMail {
    // From and To are the envelope, while Headers is read from the message text, so the two can
    // differ.
    QString From;
    QStringList To;
    QString Login;
    // One value is kept per name; when a header is repeated, the last one stays.
    QMap<QString, QString> Headers;
    QString Body;
};

// An SMTP server on 127.0.0.1 (aiosmtpd) that writes every message it accepts to a file in
// the test's folder, one JSON line each, before it answers, and takes the login "studio"
// with "s3cret" over the plain connection.
class TSMTPTestServer {
public:
    // False (with the reason in Error()) when the server does not come up.
    bool Start(const QDir& iFolder) {
        fMailFile = iFolder.filePath(QStringLiteral("mail.jsonl"));
        return fServer.Start(iFolder.filePath(QStringLiteral("smtpserver.py")), cScript, {fMailFile});
    }
    int Port() const { return fServer.Port().toInt(); }
    const QString& Error() const { return fServer.Error(); }

    std::vector<TReceivedMail> Received() const {
        std::vector<TReceivedMail> mails;
        QFile file(fMailFile);
        // The script creates the file with the first message, so a missing file means no mail yet
        // and not an error.
        if (!file.open(QIODevice::ReadOnly))
            return mails;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Each record ends in a line feed, which leaves an empty piece after the last one.
            if (line.isEmpty())
                continue;
            const QJsonObject json = QJsonDocument::fromJson(line).object();
            TReceivedMail mail;
            mail.From = json["from"].toString();
            for (const QJsonValue& to : json["to"].toArray())
                mail.To << to.toString();
            mail.Login = json["login"].toString();
            const QString content = json["content"].toString();
            // The first empty line ends the headers; later ones belong to the body. The 4 added
            // below is the length of the two CR LF pairs.
            const qsizetype split = content.indexOf("\r\n\r\n");
            // Only the first colon separates name and value, so a time such as 13:59 in a header
            // stays whole.
            for (const QString& header : content.left(split).split("\r\n"))
                mail.Headers.insert(header.section(':', 0, 0), header.section(':', 1).trimmed());
            mail.Body = content.mid(split + 4);
            mails.push_back(mail);
        }
        return mails;
    }

private:
    // Listening on port 0 lets the system choose a free port, so servers of several tests do not
    // collide.
    static constexpr const char* cScript = R"(
import asyncio, json, sys
from aiosmtpd.smtp import SMTP, AuthResult
out = sys.argv[1]
class Handler:
    async def handle_DATA(self, server, session, envelope):
        with open(out, 'a') as f:
            f.write(json.dumps({'from': envelope.mail_from, 'to': envelope.rcpt_tos,
                                'login': str(getattr(session, 'auth_data', None) or ''),
                                'content': envelope.original_content.decode('utf-8', 'replace')}) + '\n')
        return '250 OK'
def authenticate(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login == b'studio' and auth_data.password == b's3cret'
    return AuthResult(success=ok, auth_data='studio' if ok else None)
async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Handler(), authenticator=authenticate, auth_require_tls=False, hostname='localhost'),
        '127.0.0.1', 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()
asyncio.run(main())
)";

    TPythonServer fServer;
    QString fMailFile;
};
