#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

// User name and password of an HTTP Basic authorization header's value; false when it is
// none or cannot be read.
bool DecodeBasicCredentials(const QByteArray& iAuthorization, QString& oUser, QString& oPassword);

// What refused logins cost the peers of a server, per peer and user name: after a refusal
// the pair's next logins are refused unchecked for a pause that doubles with each further
// refusal (250 ms up to 8 s), and the pair's logins are checked one at a time (a login waits
// while another of its pair is checked), so that passwords cannot be tried at speed, even
// many at once, and a burst costs one slow check at a time. Another user, or the same user
// from another peer, is not held up. At most cMaxPeers pairs are remembered; beyond that the
// one whose pause ends first is forgotten. Thread-safe.
class TLoginRefusals {
public:
    static constexpr std::size_t cMaxPeers = 4096;

    // Whether the login of iUser from iPeer is to be checked now: false while the pair's
    // pause runs. A check begun ends with EndCheck.
    bool BeginCheck(const std::string& iPeer, const QString& iUser);
    // The pair's refusals in a row, this one included, or 0 when the login was accepted.
    int EndCheck(const std::string& iPeer, const QString& iUser, bool iAccepted);

private:
    using TClock = std::chrono::steady_clock;
    struct TRefusals {
        int Count = 0;
        TClock::time_point Until;
        bool Checking = false;
    };
    std::mutex fLock;
    std::condition_variable fChecked;
    std::map<std::string, TRefusals> fPeers;
};
