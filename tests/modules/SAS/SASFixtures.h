/*
 * Test doubles and helpers for the SAS tests, standing in for both neighbours of the remote: the
 * playout engine on one side and the console on the other. TRecordingEngine builds an engine with
 * two players and a cartwall and adds it to the instance's clients. Commands that reach a player
 * are logged under a lock, and the Announce methods send the messages by which a player or
 * cartwall reports a change. TConsoleLine is the far end of the socket and keeps bytes that
 * arrived beyond what a read asked for. The frame tests do not include this header and have a Hex
 * of their own.
 */
#pragma once

#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/RemoteFixtures.h"
#include "modules/SAS/SASFrame.h"
#include "modules/SAS/SASTypes.h"
#include "modules/TCPRemote/SocketFixtures.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include "Classes/FakeCartwall.h"
#include "Classes/FakeEngine.h"

#include <chrono>
#include <mutex>
#include <vector>

// Turns spaced hex digits into bytes: "02 01" gives the two bytes 02 and 01. Zero bytes can be
// written as 00, which a C string literal could not carry.
inline QByteArray Hex(const char* iText) {
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

// The 8 bytes of a source name on the wire.
inline QByteArray Name8(const QByteArray& iName) {
    // Pads with spaces and, because of the last argument, also cuts: "MM" gets six spaces,
    // "NEWSDESK1" becomes "NEWSDESK".
    return iName.leftJustified(8, ' ', true);
}

// A player that records what the console remote asks of it, from whichever thread.
class TRecordingPlayer final : public TUpdateObject, public virtual IPlayerControl {
    // Just ExecutePlayerCommand and SetPFL leave an entry in the log. The other overrides return
    // fixed values or do nothing, so the player stays empty and inactive whatever it is told.
    ONDALIS_OBJECT(TRecordingPlayer, TUpdateObject)
public:
    TRecordingPlayer(IInstanceDataPtr iInstance, int iPlaylist, int iIndex)
        : TUpdateObject(std::move(iInstance)), fPlaylist(iPlaylist), fIndex(iIndex) {}

    // Returns a copy made under the lock, so a test can inspect it while another thread goes on
    // recording.
    QStringList Calls() {
        std::lock_guard lock(fCallsLock);
        return fCalls;
    }
    // Tells its observers that its pre-listen went on or off, as a player does.
    void AnnouncePFL(bool iOn) {
        // Carries the playlist and the player index, both from 0, so that an observer can tell
        // which player changed. Nothing is logged here, so Calls shows just what others asked of
        // the player.
        SendMessageWithData(iOn ? cPlayerControlPFLOn : cPlayerControlPFLOff, {0, fPlaylist, fIndex});
    }

    void ExecutePlayerCommand(TPlayerCommand iCommand) override {
        // Logs the key of the enum value, so tests compare readable names instead of numbers.
        Record(TEnum<TPlayerCommand>::ToKey(iCommand));
    }
    // Logs the request but neither changes GetPFL, which stays false, nor tells the observers. A
    // test that wants the change reported calls AnnouncePFL itself.
    void SetPFL(bool iValue) override {
        Record(iValue ? QStringLiteral("PFL on") : QStringLiteral("PFL off"));
    }

    TPlayerState GetState() override { return TPlayerState::psEmpty; }
    IPlaylistItemPtr GetItem() override { return nullptr; }
    QString GetCaption() override { return {}; }
    void SetCaption(const QString&) override {}
    TColor GetColor() override { return 0; }
    void SetColor(TColor) override {}
    bool GetPFL() override { return false; }
    TTimeValue GetPosition() override { return 0; }
    bool GetIsNext() override { return false; }
    void SetIsNext(bool) override {}
    bool GetAutoFadeOut() override { return false; }
    void SetAutoFadeOut(bool) override {}
    bool GetHookMode() override { return false; }
    int GetIndex() override { return fIndex; }
    int GetPlaybackControlIndex() override { return fPlaylist; }
    QString GetCommandID() override {
        // Counts from 1, unlike the indices: playlist 0, player 1 is "PLAYER 1-2".
        return QStringLiteral("PLAYER %1-%2").arg(fPlaylist + 1).arg(fIndex + 1);
    }
    QString GetDeviceConfigID() override { return {}; }
    IAudioSourcePtr GetSource() override { return nullptr; }
    ISourceControlPtr GetOnAirSourceControl() override { return nullptr; }
    ISourceControlPtr GetPFLSourceControl() override { return nullptr; }
    IAudioSourcePtr GetPFLSource() override { return nullptr; }
    TTimeValue GetEOFWarning() override { return 0; }
    void SetEOFWarning(TTimeValue) override {}
    TTimeValue GetFadeDuration() override { return 0; }
    void SetFadeDuration(TTimeValue) override {}
    float GetVolume() override { return 0; }
    void SetVolume(float) override {}
    TPlayerControlOptions GetOptions() override { return {}; }
    void SetOptions(TPlayerControlOptions) override {}
    bool IsActive() override { return false; }
    bool IsAfterStartNext() override { return false; }
    bool IsAfterEOFWarning() override { return false; }
    void Open(const IPlaylistItemPtr&, const ISourceControlPtr&) override {}
    void Close() override {}
    void ReleaseItem() override {}
    void Start() override {}
    void Stop() override {}
    void Pause() override {}
    void Reset() override {}
    void FadeOut() override {}
    void CanOpen(const IPlaylistItemPtr&, bool&) override {}
    QString GetErrorMessage() override { return {}; }

private:
    void Record(const QString& iCall) {
        std::lock_guard lock(fCallsLock);
        fCalls << iCall;
    }

    const int fPlaylist;
    const int fIndex;
    // Guards fCalls; Record and Calls both take it.
    std::mutex fCallsLock;
    QStringList fCalls;
};

// One playlist of recording players.
class TRecordingPlaylist final : public IPlaybackControl {
public:
    // Filled by TRecordingEngine before the playlist is handed to the engine. GetPlayerCount
    // follows its size.
    std::vector<std::shared_ptr<TRecordingPlayer>> fPlayers;

    int IndexOfItem(const IPlaylistItemPtr&) override { return -1; }
    std::vector<IPlaylistItemPtr> GetUpcomingItems(TPlaylistItemTypes) override { return {}; }
    int GetIndex() override { return 0; }
    int GetPlayerCount() override { return int(fPlayers.size()); }
    // at() throws for an index outside the list. A negative one becomes a huge size_t in the cast
    // and throws too.
    IPlayerControlPtr GetPlayer(int iIndex) override { return fPlayers.at(std::size_t(iIndex)); }
    int GetPlayerOfItem(const IPlaylistItemPtr&) override { return -1; }
    void AssistNext() override {}
    IEventListPtr GetEventList() override { return nullptr; }
    TPlaybackControlOptions GetOptions() override { return {}; }
};

// A cartwall that only announces changes of its on-air mode, as the real one does.
class TAnnouncingCartwall final : public TFakeCartwallBase {
    ONDALIS_OBJECT(TAnnouncingCartwall, TFakeCartwallBase)
public:
    using TFakeCartwallBase::TFakeCartwallBase;

    // Sends the old mode first and then the new one, as integers. The mode is not stored here, so
    // the caller has to supply a matching pair.
    void AnnounceMode(TCartwallOnAirMode iOld, TCartwallOnAirMode iNew) {
        SendMessageWithData(QStringLiteral("CARTWALLCONTROL_ONAIRMODECHANGE"), {int(iOld), int(iNew)});
    }
};

class TRecordingEngineControls : public TFakeEngineOf<TRecordingPlaylist> {
public:
    // Null until fCartwall is set, which TRecordingEngine does in its constructor.
    ICartwallControlPtr GetCartwallControl() override { return fCartwall; }
    std::shared_ptr<TAnnouncingCartwall> fCartwall;
};

// The instance's engine: one playlist of two recording players, as the default engine
// settings describe it, and a cartwall.
class TRecordingEngine {
public:
    explicit TRecordingEngine(const std::shared_ptr<TInstanceData>& iInstance) {
        fCartwall = std::make_shared<TAnnouncingCartwall>(iInstance);
        auto playlist = std::make_shared<TRecordingPlaylist>();
        // Playlist 0 matches what TRecordingPlaylist::GetIndex returns, so the indices in a
        // player's messages lead back to the same player.
        for (int i = 0; i < 2; ++i)
            playlist->fPlayers.push_back(std::make_shared<TRecordingPlayer>(iInstance, 0, i));
        // Shares the players with the playlist, so a test reads the log of the very objects that
        // the remote talks to.
        fPlayers = playlist->fPlayers;
        fEngine->fControls = {playlist};
        fEngine->fCartwall = fCartwall;
        // The engine gets its playlist and cartwall before it joins the list, so whoever finds it
        // there finds it complete. The lock covers the insertion and is held until the constructor
        // ends.
        auto lock = iInstance->LockClients();
        iInstance->GetClients()->AddStrong(std::static_pointer_cast<IInterface>(fEngine));
    }

    std::shared_ptr<TRecordingEngineControls> fEngine = std::make_shared<TRecordingEngineControls>();
    std::vector<std::shared_ptr<TRecordingPlayer>> fPlayers;
    std::shared_ptr<TAnnouncingCartwall> fCartwall;
};

// The console's end of a TCP line. Reads are bounded in time: the remote's polls must not
// keep a read that waits for something else going.
class TConsoleLine {
public:
    // An empty line lets a test declare the variable in an outer scope and move the accepted
    // connection in later.
    TConsoleLine() = default;
    explicit TConsoleLine(TTestConnection&& iConnection) : fConnection(std::move(iConnection)) {}

    bool IsValid() const { return fConnection.IsValid(); }
    bool Send(const QByteArray& iData) { return fConnection.Send(iData); }
    void Close() { fConnection.Close(); }
    bool WaitForClose() { return fConnection.WaitForClose(); }
    // What arrives up to and including iEnd; everything that came within 15 s without it.
    QByteArray ReadThrough(const QByteArray& iEnd) {
        // One deadline for the whole call: bytes that keep arriving do not extend it, as a timeout
        // per read would.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Searches the whole buffer after each slice of 100 ms, so an iEnd that arrives in two
        // pieces is still found.
        while (!fPending.contains(iEnd) && std::chrono::steady_clock::now() < end)
            fPending += fConnection.ReadFor(std::chrono::milliseconds(100));
        const qsizetype at = fPending.indexOf(iEnd);
        // Timed out: hands over what there is and empties the buffer, so that a failing comparison
        // shows the bytes that did come.
        if (at < 0)
            return std::exchange(fPending, QByteArray());
        const QByteArray result = fPending.left(at + iEnd.size());
        // Keeps what follows iEnd for the next read. With 06 02 01 72 8E 06 pending and 02 01 72
        // 8E as iEnd, the first five bytes are returned and the last 06 stays.
        fPending.remove(0, at + iEnd.size());
        return result;
    }
    // Whatever arrives within iWait.
    QByteArray ReadFor(std::chrono::milliseconds iWait) {
        // Bytes left over from ReadThrough come first, which keeps the order of arrival. The wait
        // takes place even if there are some.
        return std::exchange(fPending, QByteArray()) + fConnection.ReadFor(iWait);
    }

private:
    TTestConnection fConnection;
    QByteArray fPending;
};
