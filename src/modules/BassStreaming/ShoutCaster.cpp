/*
 * Casts an encoder's stream to a server through libshout. Open takes a handle from the pool,
 * configures it and connects; the caster then owns the handle until its destructor closes it and
 * gives it back. One lock per caster guards the sends, the titles and the error text, and the
 * first failed send marks the caster dead for good. The pool has its own lock, as casters on
 * different threads may share it.
 */
#include "modules/BassStreaming/ShoutCaster.h"

#include "Classes/Object/Exceptions.h"

#include <shout/shout.h>

#include <algorithm>

namespace {

void InitializeShout() {
    // shout_init has to come before any other library call and is not meant to race with itself;
    // call_once makes concurrent first callers wait until it is done.
    static std::once_flag sOnce;
    std::call_once(sOnce, [] { shout_init(); });
}

QString ShoutError(shout_t* iShout) {
    return QString::fromUtf8(shout_get_error(iShout));
}

// The container libshout parses the stream as, from its MIME type.
unsigned int ContentFormat(const QByteArray& iMimeType) {
    const QByteArray mime = iMimeType.toLower();
    if (mime.contains("ogg") || mime.contains("opus") || mime.contains("vorbis"))
        return SHOUT_FORMAT_OGG;
    if (mime.contains("webm"))
        return SHOUT_FORMAT_WEBM;
    if (mime.contains("matroska"))
        return SHOUT_FORMAT_MATROSKA;
    // Any other type ends up here: "audio/mpeg", but also an empty one.
    return SHOUT_FORMAT_MP3;
}

} // namespace

// Takes no lock: the pool is destroyed when its last owner lets go, and casters hold it only
// weakly.
TShoutHandlePool::~TShoutHandlePool() {
    for (const auto& kept : fHandles)
        shout_free(kept.Handle);
}

shout_t* TShoutHandlePool::Take(const TCastParameters& iParameters) {
    std::vector<TKept> stale;
    {
        // The lock covers just the list; the library calls that free and create handles run after
        // it is released.
        std::lock_guard lock(fLock);
        const auto kept = std::find_if(fHandles.begin(), fHandles.end(),
                                       [&](const TKept& iKept) { return iKept.Parameters == iParameters; });
        if (kept != fHandles.end()) {
            shout_t* handle = kept->Handle;
            // Taken out of the list, the handle belongs to one caster at a time. The pointer was
            // copied first because erase invalidates the iterator.
            fHandles.erase(kept);
            return handle;
        }
        // Changed settings make the kept handles useless: the library cannot unset a field,
        // so a kept handle would still send what was cleared.
        stale.swap(fHandles);
    }
    for (const auto& kept : stale)
        shout_free(kept.Handle);
    InitializeShout();
    return shout_new();
}

void TShoutHandlePool::Give(shout_t* iHandle, const TCastParameters& iParameters) {
    std::lock_guard lock(fLock);
    // Equal parameters may occur more than once, as when two casters with the same settings were
    // open together; each Take then removes one of them.
    fHandles.push_back({iHandle, iParameters});
}

std::size_t TShoutHandlePool::Kept() {
    std::lock_guard lock(fLock);
    return fHandles.size();
}

TShoutCasterPtr TShoutCaster::Open(const TCastParameters& iParameters, const TShoutHandlePoolPtr& iHandles) {
    TShoutCasterPtr caster(new TShoutCaster());
    shout_t* s = iHandles->Take(iParameters);
    if (!s)
        throw EMessage(QStringLiteral("Out of memory"));
    // From here on the caster owns the handle, so when a check below throws, its destructor closes
    // the handle and returns it to the pool. The error text is copied into the exception before
    // that happens.
    caster->fShout = s;
    caster->fHandles = iHandles;
    caster->fParameters = iParameters;
    const auto check = [s](int iResult) {
        if (iResult != SHOUTERR_SUCCESS)
            throw EMessage(ShoutError(s));
    };
    check(shout_set_host(s, iParameters.Host.constData()));
    check(shout_set_port(s, static_cast<unsigned short>(iParameters.Port)));
    check(shout_set_tls(s, SHOUT_TLS_DISABLED));
    check(shout_set_protocol(s, iParameters.Icy ? SHOUT_PROTOCOL_ICY : SHOUT_PROTOCOL_HTTP));
    if (!iParameters.Icy) {
        check(shout_set_mount(s, iParameters.Mount.isEmpty() ? "/" : iParameters.Mount.constData()));
        check(shout_set_user(s, iParameters.User.isEmpty() ? "source" : iParameters.User.constData()));
    }
    check(shout_set_password(s, iParameters.Password.constData()));
    check(shout_set_content_format(s, ContentFormat(iParameters.MimeType), SHOUT_USAGE_AUDIO, nullptr));
    // Empty texts are not set at all. That is enough on a reused handle too, since Take returns
    // one only for equal parameters, where the same texts were empty before.
    const auto meta = [&](const char* iName, const QByteArray& iValue) {
        if (!iValue.isEmpty())
            check(shout_set_meta(s, iName, iValue.constData()));
    };
    meta(SHOUT_META_NAME, iParameters.Name);
    meta(SHOUT_META_URL, iParameters.URL);
    meta(SHOUT_META_GENRE, iParameters.Genre);
    meta(SHOUT_META_DESCRIPTION, iParameters.Description);
    meta(SHOUT_META_AIM, iParameters.AIM);
    meta(SHOUT_META_IRC, iParameters.IRC);
    meta(SHOUT_META_ICQ, iParameters.ICQ);
    // The library takes the bitrate as text, 128 as "128"; 0 means it is not announced.
    if (iParameters.Bitrate > 0)
        check(shout_set_audio_info(s, SHOUT_AI_BITRATE, QByteArray::number(iParameters.Bitrate).constData()));
    check(shout_set_public(s, iParameters.Public ? 1 : 0));
    // In blocking mode shout_open returns once the connection is made or has failed, so a caster
    // that Open returns is connected. It also means that a send can hold fLock while the network
    // is slow, and SetTitle waits for it.
    check(shout_set_nonblocking(s, SHOUT_BLOCKING_FULL));
    check(shout_open(s));
    return caster;
}

TShoutCaster::~TShoutCaster() {
    // Null when Take had no handle to give and Open threw.
    if (!fShout)
        return;
    shout_close(fShout);
    // The pool may be gone before its last caster; the handle then has no next user and goes to
    // the library's free.
    if (const TShoutHandlePoolPtr handles = fHandles.lock())
        handles->Give(fShout, fParameters);
    else
        shout_free(fShout);
}

bool TShoutCaster::Write(const char* iData, std::size_t iCount) {
    std::lock_guard lock(fLock);
    if (fDead.load(std::memory_order_acquire))
        return false;
    if (shout_send(fShout, reinterpret_cast<const unsigned char*>(iData), iCount) == SHOUTERR_SUCCESS)
        return true;
    fLastError = ShoutError(fShout);
    // Set after the error text, so whoever sees Alive() return false and then calls LastError gets
    // the reason.
    fDead.store(true, std::memory_order_release);
    return false;
}

void TShoutCaster::SetTitle(const QByteArray& iTitle, bool iUTF8) {
    std::lock_guard lock(fLock);
    if (fDead.load(std::memory_order_acquire))
        return;
    shout_metadata_t* metadata = shout_metadata_new();
    if (!metadata)
        return;
    int result = shout_metadata_add(metadata, "song", iTitle.constData());
    if (result == SHOUTERR_SUCCESS) {
        if (iUTF8) {
            result = shout_set_metadata_utf8(fShout, metadata);
        } else {
            // The server's default code page: the only form that carries an 8-bit title.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
            result = shout_set_metadata(fShout, metadata);
#pragma GCC diagnostic pop
        }
    }
    // A refused title leaves only its error text; fDead stays false and the stream goes on.
    if (result != SHOUTERR_SUCCESS)
        fLastError = ShoutError(fShout);
    shout_metadata_free(metadata);
}

QString TShoutCaster::LastError() {
    std::lock_guard lock(fLock);
    return fLastError;
}
