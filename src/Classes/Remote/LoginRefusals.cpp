#include "Classes/Remote/LoginRefusals.h"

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

bool TLoginRefusals::BeginCheck(const std::string& iPeer, const QString& iUser) {
    const std::string key = PairKey(iPeer, iUser);
    std::unique_lock lock(fLock);
    fChecked.wait(lock, [&] {
        const auto found = fPeers.find(key);
        return found == fPeers.end() || !found->second.Checking;
    });
    const TClock::time_point now = TClock::now();
    if (const auto found = fPeers.find(key); found != fPeers.end() && now < found->second.Until)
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
    fPeers[key].Checking = true;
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
            count = ++refusals.Count;
            refusals.Until = TClock::now() + std::chrono::milliseconds(std::min(
                                                 cLastPause, cFirstPause << std::min(refusals.Count - 1, 6)));
        }
    }
    fChecked.notify_all();
    return count;
}
