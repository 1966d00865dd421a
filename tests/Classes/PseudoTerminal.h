#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal pair standing in for a serial line: the program opens the device
// (Device(), "/dev/pts/" + n) as its port, the test reads and writes the other end.
class TPseudoTerminal {
public:
    TPseudoTerminal() {
        int follower = -1;
        if (::openpty(&fLeader, &follower, nullptr, nullptr, nullptr) != 0)
            return;
        fDevice = QString::fromLocal8Bit(::ttyname(follower));
        // Raw, so that what the program writes arrives byte for byte.
        termios attributes{};
        ::tcgetattr(follower, &attributes);
        ::cfmakeraw(&attributes);
        ::tcsetattr(follower, TCSANOW, &attributes);
        // Kept open, so that the line stays up while the program closes and opens it.
        fFollower = follower;
    }
    ~TPseudoTerminal() {
        if (fLeader >= 0)
            ::close(fLeader);
        if (fFollower >= 0)
            ::close(fFollower);
    }
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    bool IsValid() const { return fLeader >= 0 && !fDevice.isEmpty(); }
    const QString& Device() const { return fDevice; }
    // The line's settings as the program left them.
    termios Attributes() const {
        termios attributes{};
        ::tcgetattr(fFollower, &attributes);
        return attributes;
    }

    void Write(const QByteArray& iData) {
        (void)!::write(fLeader, iData.constData(), std::size_t(iData.size()));
    }
    // What arrives until iCount bytes are there, or nothing more comes for ten seconds.
    QByteArray Read(qsizetype iCount) {
        return ReadWhile([&](const QByteArray& iData) { return iData.size() < iCount; });
    }
    // What arrives before iMarker (which is left out): since a line keeps the order of its
    // bytes, a marker sent last shows that nothing else is on its way.
    QByteArray ReadUntil(char iMarker) {
        QByteArray data = ReadWhile([&](const QByteArray& iData) { return !iData.contains(iMarker); });
        return data.left(data.indexOf(iMarker));
    }

private:
    template <class TMore>
    QByteArray ReadWhile(const TMore& iMore) {
        QByteArray data;
        while (iMore(data)) {
            pollfd descriptor{fLeader, POLLIN, 0};
            if (::poll(&descriptor, 1, 10000) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(fLeader, buffer, sizeof buffer);
            if (n <= 0)
                break;
            data.append(buffer, n);
        }
        return data;
    }

    int fLeader = -1;
    int fFollower = -1;
    QString fDevice;
};
