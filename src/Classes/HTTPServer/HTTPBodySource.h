#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// A body whose end is not known when its answer starts (a live stream): the connection asks
// for what follows each time the last piece has left, so a peer that takes slowly holds no
// more than one piece of it, and one that has nothing to take yet waits without a thread.
class IHTTPBodySource {
public:
    enum class TNext { bnData, bnWait, bnEnd };
    virtual ~IHTTPBodySource() = default;
    // On the server's connection thread. bnData: oData holds the next piece, of iMax bytes at
    // most. bnWait: nothing yet; iWake is called once, from any thread, when there may be
    // more (never once the server is stopped: it posts to the server's thread). bnEnd: the body is over (or
    // the peer fell too far behind) and the connection closes.
    virtual TNext Next(std::string& oData, std::size_t iMax, std::function<void()> iWake) = 0;
};
using IHTTPBodySourcePtr = std::shared_ptr<IHTTPBodySource>;
