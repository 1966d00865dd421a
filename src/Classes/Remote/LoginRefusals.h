#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// User name and password of an HTTP Basic authorization header's value; false when it is
// none or cannot be read.
bool DecodeBasicCredentials(const QByteArray& iAuthorization, QString& oUser, QString& oPassword);

// What refused logins cost the peers of a server, per peer and user name: after a refusal
// the pair's next logins are refused unchecked for a pause that doubles with each further
// refusal (250 ms up to 8 s). A password of a pair whose outcome is not known is checked
// alone: another login with the same password waits for that outcome (a client's parallel
// requests), one with another password is refused unchecked. Once the password is accepted,
// the logins that waited, and those that come with it while any of them is checked, are
// checked side by side: a client's parallel requests with the right password do not wait
// for one another. So passwords cannot be tried at speed, even many at once, a burst costs
// one slow check and holds no server thread for long, and another user, or the same user
// from another peer, is not held up. At most cMaxPeers pairs are remembered; beyond that the
// one whose pause ends first is forgotten. Thread-safe.
class TLoginRefusals {
public:
    static constexpr std::size_t cMaxPeers = 4096;

    TLoginRefusals();

    // Whether the login of iUser from iPeer with iPassword is to be checked now. A check
    // begun ends with EndCheck.
    bool BeginCheck(const std::string& iPeer, const QString& iUser, const QString& iPassword);
    // The pair's refusals in a row, this one included, or 0 when the login was accepted.
    int EndCheck(const std::string& iPeer, const QString& iUser, bool iAccepted);
    // Logins that wait for the outcome of another's check.
    int GetWaitingCount();

private:
    using TClock = std::chrono::steady_clock;
    // The outcome of the check of a password not known to be right, for the logins that
    // wait for it; only they are woken.
    struct TOutcome {
        std::condition_variable Known;
        bool Done = false;
        bool Accepted = false;
        int Waiting = 0;
    };
    struct TRefusals {
        int Count = 0;
        TClock::time_point Until;
        // Checks under way.
        int Checks = 0;
        // Whether the password of the checks under way has been accepted.
        bool Proven = false;
        // What stands for the password being checked (a keyed hash, never the password).
        QByteArray Tag;
        // While the password is checked alone.
        std::shared_ptr<TOutcome> Outcome;
    };

    QByteArray fKey;
    std::mutex fLock;
    std::map<std::string, TRefusals> fPeers;
    int fWaiting = 0;
};
