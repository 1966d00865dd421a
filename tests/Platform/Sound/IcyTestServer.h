#pragma once

#include "Classes/LoopbackSocket.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

// A loopback ICY server: every connection to /stream gets the MP3 with a title block every
// cMetaInterval bytes ("First title" in the first half, "Second title" in the second), and
// then the connection drops. /list.pls is a playlist that names a local file first and the
// stream second. While Refuse is above 0, a connection is answered with an error instead,
// and Refuse counts down.
class TIcyServer {
public:
    static constexpr int cMetaInterval = 8192;
    explicit TIcyServer(QByteArray iMp3) : fMp3(std::move(iMp3)) {
        fSocket = ListenOnLoopback(fPort, 8);
        fThread = std::thread([this] { Serve(); });
    }
    ~TIcyServer() {
        shutdown(fSocket, SHUT_RDWR);
        close(fSocket);
        fThread.join();
    }
    QString Url(const char* iPath = "/stream") const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(fPort).arg(QLatin1String(iPath));
    }

    std::atomic<int> Refuse{0};
    std::atomic<int> Served{0};

private:
    static QByteArray Meta(const QByteArray& iTitle) {
        QByteArray text = "StreamTitle='" + iTitle + "';";
        const int blocks = (int(text.size()) + 15) / 16;
        text.append(QByteArray(blocks * 16 - text.size(), '\0'));
        return char(blocks) + text;
    }
    void Serve() {
        while (true) {
            const int client = accept(fSocket, nullptr, nullptr);
            if (client < 0)
                return;
            const QByteArray request = ReadRequestHead(client);
            QByteArray response;
            if (Refuse.load() > 0) {
                --Refuse;
                response = "HTTP/1.0 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n";
            } else if (request.startsWith("GET /list.pls")) {
                const QByteArray body = "[playlist]\nFile1=file:///etc/hostname\nFile2=http://127.0.0.1:" +
                                        QByteArray::number(fPort) + "/stream\nNumberOfEntries=2\n";
                response = "HTTP/1.0 200 OK\r\nContent-Type: audio/x-scpls\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\n\r\n" + body;
            } else {
                ++Served;
                response = "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: test\r\nicy-metaint: " +
                           QByteArray::number(cMetaInterval) + "\r\n\r\n";
                for (qsizetype at = 0; at < fMp3.size(); at += cMetaInterval) {
                    response += fMp3.mid(at, cMetaInterval);
                    response += Meta(at < fMp3.size() / 2 ? "First title" : "Second title");
                }
            }
            for (qsizetype sent = 0; sent < response.size();) {
                const ssize_t n = write(client, response.constData() + sent, size_t(response.size() - sent));
                if (n <= 0)
                    break;
                sent += n;
            }
            close(client); // the connection drops at the end of the data
        }
    }
    QByteArray fMp3;
    int fSocket = -1;
    int fPort = 0;
    std::thread fThread;
};

// iSeconds of the test signal as a 128 kbit/s MP3, made in iDir.
inline QByteArray MakeMp3(QTemporaryDir& iDir, int iSeconds = 6) {
    const QString wav = iDir.filePath(QStringLiteral("tone.wav"));
    const QString mp3 = iDir.filePath(QStringLiteral("tone.mp3"));
    WriteFile(wav, WavBytes(TestSignal(std::size_t(44100 * iSeconds), 2, 44100), 2, 44100));
    if (!Encode(wav, mp3,
                {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                 QStringLiteral("128k"), QStringLiteral("-write_xing"), QStringLiteral("0"),
                 QStringLiteral("-id3v2_version"), QStringLiteral("0")}))
        return {};
    QFile file(mp3);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
