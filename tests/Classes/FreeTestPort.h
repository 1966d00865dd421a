#pragma once

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

// A port of 127.0.0.1 that nothing is bound to right now, chosen below the kernel's range
// of ephemeral ports. A port the kernel handed out for "any port" (a probe's, or the source
// port of any test's outgoing connection) can be taken again by the next connect() in the
// gap between the probe's close and the server's bind; with the whole suite running at
// once, that gap was hit. Below the range only another test's pick can collide, and the
// pick is random.
inline int FreeTestPort() {
    int low = 32768;
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    if (range.open(QIODevice::ReadOnly)) {
        const int first = range.readAll().simplified().split(' ').value(0).toInt();
        if (first > 12000)
            low = first;
    }
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(10000, low - 1);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = pick(random);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        // No SO_REUSEADDR: a port with a connection in TIME_WAIT is passed over too.
        const bool free = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (free)
            return port;
    }
    return 0;
}
