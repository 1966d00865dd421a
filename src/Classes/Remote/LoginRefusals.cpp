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

bool TLoginRefusals::InPause(const std::string& iPeer) {
    std::lock_guard lock(fLock);
    const auto found = fPeers.find(iPeer);
    return found != fPeers.end() && TClock::now() < found->second.Until;
}

int TLoginRefusals::Refused(const std::string& iPeer) {
    const TClock::time_point now = TClock::now();
    std::lock_guard lock(fLock);
    if (fPeers.size() >= cMaxPeers)
        std::erase_if(fPeers, [&](const auto& iEntry) { return iEntry.second.Until <= now; });
    if (fPeers.size() >= cMaxPeers && !fPeers.contains(iPeer))
        return 0;
    TRefusals& refusals = fPeers[iPeer];
    ++refusals.Count;
    refusals.Until =
        now + std::chrono::milliseconds(std::min(cLastPause, cFirstPause << std::min(refusals.Count - 1, 6)));
    return refusals.Count;
}

void TLoginRefusals::Accepted(const std::string& iPeer) {
    std::lock_guard lock(fLock);
    fPeers.erase(iPeer);
}
