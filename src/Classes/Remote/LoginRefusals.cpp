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
    const qsizetype colon = decoded.decoded.indexOf(':');
    if (colon < 0)
        return false;
    oUser = QString::fromUtf8(decoded.decoded.left(colon));
    oPassword = QString::fromUtf8(decoded.decoded.mid(colon + 1));
    return true;
}

namespace {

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
    const QByteArray tag = SecretTag(fKey, iPassword);
    const auto samePassword = [&](const TRefusals& iRefusals) { return SameTag(iRefusals.Tag, tag); };
    std::unique_lock lock(fLock);
    fChecked.wait(lock, [&] {
        const auto found = fPeers.find(key);
        return found == fPeers.end() || !found->second.Checking || !samePassword(found->second);
    });
    const TClock::time_point now = TClock::now();
    if (const auto found = fPeers.find(key);
        found != fPeers.end() && (found->second.Checking || now < found->second.Until))
        return false;
    if (fPeers.size() >= cMaxPeers && !fPeers.contains(key)) {
        std::erase_if(fPeers, [&](const auto& iEntry) {
            return !iEntry.second.Checking && iEntry.second.Until <= now;
        });
        if (fPeers.size() >= cMaxPeers) {
            auto first = fPeers.end();
            for (auto i = fPeers.begin(); i != fPeers.end(); ++i)
                if (!i->second.Checking && (first == fPeers.end() || i->second.Until < first->second.Until))
                    first = i;
            if (first != fPeers.end())
                fPeers.erase(first);
        }
    }
    TRefusals& refusals = fPeers[key];
    refusals.Checking = true;
    refusals.Tag = tag;
    return true;
}

int TLoginRefusals::EndCheck(const std::string& iPeer, const QString& iUser, bool iAccepted) {
    const std::string key = PairKey(iPeer, iUser);
    int count = 0;
    {
        std::lock_guard lock(fLock);
        const auto found = fPeers.find(key);
        if (found == fPeers.end())
            return 0;
        if (iAccepted) {
            fPeers.erase(found);
        } else {
            TRefusals& refusals = found->second;
            refusals.Checking = false;
            refusals.Tag.clear();
            count = ++refusals.Count;
            refusals.Until = TClock::now() + std::chrono::milliseconds(std::min(
                                                 cLastPause, cFirstPause << std::min(refusals.Count - 1, 6)));
        }
    }
    fChecked.notify_all();
    return count;
}
