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
// refusal (250 ms up to 8 s), and a pair's logins are checked one at a time: while one is
// checked, another with the same password waits for its outcome (a client's parallel
// requests), one with another password is refused unchecked. So passwords cannot be tried
// at speed, even many at once, a burst costs one slow check and holds no server thread for
// long, and another user, or the same user from another peer, is not held up. At most
// cMaxPeers pairs are remembered; beyond that the one whose pause ends first is forgotten.
// Thread-safe.
class TLoginRefusals {
public:
    static constexpr std::size_t cMaxPeers = 4096;

    TLoginRefusals();

    // Whether the login of iUser from iPeer with iPassword is to be checked now. A check
    // begun ends with EndCheck.
    bool BeginCheck(const std::string& iPeer, const QString& iUser, const QString& iPassword);
    // The pair's refusals in a row, this one included, or 0 when the login was accepted.
    int EndCheck(const std::string& iPeer, const QString& iUser, bool iAccepted);

private:
    using TClock = std::chrono::steady_clock;
    struct TRefusals {
        int Count = 0;
        TClock::time_point Until;
        bool Checking = false;
        // What stands for the password being checked (a keyed hash, never the password).
        QByteArray Tag;
    };

    QByteArray fKey;
    std::mutex fLock;
    std::condition_variable fChecked;
    std::map<std::string, TRefusals> fPeers;
};
