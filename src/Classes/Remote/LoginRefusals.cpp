/*
 * Reads Basic credentials and limits how fast passwords can be tried for a peer and user. A caller
 * asks BeginCheck first, verifies the password itself only on true, and then reports the result
 * once through EndCheck. Both work on the pair's entry in fPeers under fLock; logins waiting in
 * BeginCheck are released by the EndCheck that settles their shared outcome.
 */
#include "Classes/Remote/LoginRefusals.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/SecretCompare.h"

#include <openssl/rand.h>

#include <algorithm>

namespace {

constexpr int cFirstPause = 250;
constexpr int cLastPause = 8000;

} // namespace

bool DecodeBasicCredentials(const QByteArray& iAuthorization, QString& oUser, QString& oPassword) {
    const QByteArray value = iAuthorization.trimmed();
    if (!value.startsWith("Basic ") && !value.startsWith("basic "))
        return false;
    const auto decoded =
        QByteArray::fromBase64Encoding(value.mid(6).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    // Only the first colon separates, so "ann:a:b" gives user "ann" and password "a:b". The
    // outputs stay untouched on every failure.
    const qsizetype colon = decoded.decoded.indexOf(':');
    if (colon < 0)
        return false;
    oUser = QString::fromUtf8(decoded.decoded.left(colon));
    oPassword = QString::fromUtf8(decoded.decoded.mid(colon + 1));
    return true;
}

namespace {

// The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" give different keys.
std::string PairKey(const std::string& iPeer, const QString& iUser) {
    return iPeer + '\n' + iUser.toStdString();
}

} // namespace

TLoginRefusals::TLoginRefusals() : fKey(32, '\0') {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(fKey.data()), int(fKey.size())) != 1)
        throw EMessage(QStringLiteral("No random key for the login checks"));
}

bool TLoginRefusals::BeginCheck(const std::string& iPeer, const QString& iUser, const QString& iPassword) {
    const std::string key = PairKey(iPeer, iUser);
    // Computed before the lock is taken, so other logins do not wait for it.
    const QByteArray tag = SecretTag(fKey, iPassword);
    std::unique_lock lock(fLock);
    const TClock::time_point now = TClock::now();
    if (const auto found = fPeers.find(key); found != fPeers.end()) {
        TRefusals& refusals = found->second;
        // During the pause even the right password is refused, and the refusal does not lengthen
        // the pause.
        if (now < refusals.Until)
            return false;
        if (refusals.Checks > 0) {
            if (!SameTag(refusals.Tag, tag))
                return false;
            if (refusals.Proven) {
                ++refusals.Checks;
                return true;
            }
            // No outcome to wait for: a check was refused after the password had been proven, and
            // others of that group are still running.
            if (!refusals.Outcome)
                return false;
            // The entry stays while its checks are under way; the outcome outlives it.
            const std::shared_ptr<TOutcome> outcome = refusals.Outcome;
            ++outcome->Waiting;
            ++fWaiting;
            outcome->Known.wait(lock, [&] { return outcome->Done; });
            --fWaiting;
            // An accepted outcome has counted this login among the pair's checks.
            return outcome->Accepted;
        }
    }
    if (fPeers.size() >= cMaxPeers && !fPeers.contains(key)) {
        std::erase_if(fPeers, [&](const auto& iEntry) {
            return iEntry.second.Checks == 0 && iEntry.second.Until <= now;
        });
        if (fPeers.size() >= cMaxPeers) {
            auto first = fPeers.end();
            // Pairs with checks under way are passed over, because their EndCheck still has to
            // find the entry.
            for (auto i = fPeers.begin(); i != fPeers.end(); ++i)
                if (i->second.Checks == 0 && (first == fPeers.end() || i->second.Until < first->second.Until))
                    first = i;
            if (first != fPeers.end())
                fPeers.erase(first);
        }
    }
    TRefusals& refusals = fPeers[key];
    // Count is left alone, so a refusal after the pause goes on doubling from where the pair
    // stood.
    refusals.Checks = 1;
    refusals.Proven = false;
    refusals.Tag = tag;
    refusals.Outcome = std::make_shared<TOutcome>();
    return true;
}

int TLoginRefusals::EndCheck(const std::string& iPeer, const QString& iUser, bool iAccepted) {
    const std::string key = PairKey(iPeer, iUser);
    int count = 0;
    std::shared_ptr<TOutcome> outcome;
    {
        std::lock_guard lock(fLock);
        const auto found = fPeers.find(key);
        if (found == fPeers.end())
            return 0;
        TRefusals& refusals = found->second;
        if (!refusals.Proven)
            outcome = std::move(refusals.Outcome);
        refusals.Outcome.reset();
        --refusals.Checks;
        if (outcome) {
            outcome->Done = true;
            outcome->Accepted = iAccepted;
        }
        if (iAccepted) {
            refusals.Count = 0;
            refusals.Until = TClock::time_point();
            if (outcome) {
                // Each waiting login will now call EndCheck itself. With two waiting, Checks goes
                // from 1 to 0 and then to 2.
                refusals.Checks += outcome->Waiting;
                refusals.Proven = true;
            }
        } else {
            count = ++refusals.Count;
            // Refusals 1, 2 and 3 give 250, 500 and 1000 ms; the sixth reaches 8000. Limiting the
            // shift to 6 keeps the product from overflowing however long the row gets.
            refusals.Until = TClock::now() + std::chrono::milliseconds(std::min(
                                                 cLastPause, cFirstPause << std::min(refusals.Count - 1, 6)));
            // No login joins the checks of the password that may still be under way.
            refusals.Proven = false;
        }
        if (refusals.Checks <= 0) {
            // An accepted pair is forgotten; a refused one stays, since it carries the count and
            // the end of the pause.
            if (iAccepted)
                fPeers.erase(found);
            else {
                refusals.Checks = 0;
                refusals.Tag.clear();
            }
        }
    }
    // Notified after the lock is released, so woken logins can take it at once; the local pointer
    // keeps the outcome alive until then.
    if (outcome)
        outcome->Known.notify_all();
    return count;
}

int TLoginRefusals::GetWaitingCount() {
    std::lock_guard lock(fLock);
    return fWaiting;
}
