#pragma once

#include "Classes/Routines/SystemRoutines.h"

#include <sys/socket.h>

#include <string>

// Binds a server of the HTTP library to iHost and ioPort (0: any free port, which ioPort then
// names); false when the address cannot be had.
//
// The port is the server's alone: the library would share it with any other listener of the
// same user, which would then take part of the requests, where a port in use must fail the
// start instead. And the queue of connections not yet accepted takes what a burst of clients
// brings: the library's own takes five, and a client beyond them waits for a resent handshake,
// seconds under load. Linux lets a listening socket's queue be raised by listening again.
template <class THTTPServer>
bool BindServerSocket(THTTPServer& ioServer, const std::string& iHost, int& ioPort) {
    int listening = -1;
    ioServer.set_socket_options([&listening](int iSocket) {
        const int yes = 1;
        setsockopt(iSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        SetCloseOnExec(iSocket);
        listening = iSocket;
    });
    if (ioPort == 0) {
        const int port = ioServer.bind_to_any_port(iHost);
        if (port < 0)
            return false;
        ioPort = port;
    } else if (!ioServer.bind_to_port(iHost, ioPort)) {
        return false;
    }
    ioServer.set_socket_options([](int) {});
    if (listening >= 0)
        ::listen(listening, SOMAXCONN);
    return true;
}
