#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP socket listening with iBacklog on a free port of 127.0.0.1, for the test servers that
// stand in for a peer; oPort gets its port. -1 when it could not be made.
inline int ListenOnLoopback(int& oPort, int iBacklog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::listen(fd, iBacklog) != 0) {
        ::close(fd);
        return -1;
    }
    oPort = ntohs(address.sin_port);
    return fd;
}

// What a client sent up to the end of its request's head (the empty line), or up to the end of
// its sending; for the test servers that answer each request the same way whatever it asks.
inline QByteArray ReadRequestHead(int iClient) {
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        const ssize_t n = ::read(iClient, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        request.append(buffer, int(n));
    }
    return request;
}
