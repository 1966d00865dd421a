#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <mutex>
#include <string>

// User name and password of an HTTP Basic authorization header's value; false when it is
// none or cannot be read.
bool DecodeBasicCredentials(const QByteArray& iAuthorization, QString& oUser, QString& oPassword);

// What refused logins cost the peers of a server: after a refusal a peer's next logins are
// refused unchecked for a pause that doubles with each further refusal (250 ms up to 8 s),
// so that passwords cannot be tried at speed. At most cMaxPeers peers are remembered;
// beyond that only those whose pause still runs. Thread-safe.
class TLoginRefusals {
public:
    static constexpr std::size_t cMaxPeers = 4096;

    bool InPause(const std::string& iPeer);
    // The peer's refusals in a row, this one included; 0 when the peer is not remembered.
    int Refused(const std::string& iPeer);
    void Accepted(const std::string& iPeer);

private:
    using TClock = std::chrono::steady_clock;
    struct TRefusals {
        int Count = 0;
        TClock::time_point Until;
    };
    std::mutex fLock;
    std::map<std::string, TRefusals> fPeers;
};
