#pragma once

#include "Classes/Instance/RemoteController.h"
#include "Classes/Remote/BaseComPortRemote.h"
#include "Classes/Remote/BaseTCPRemote.h"
#include "modules/SAS/SASTypes.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

// A broadcast console: the system's sources meet its faders by their names (at most 8
// characters). Operations on a source raise "SAS: Unknown source: "%s"" while the console
// has put it on no fader, and then send nothing.
class ISASRemote : public virtual IRemote {
public:
    // Playlists and players from 0; outside the table: ERangeError.
    virtual QString GetPlayerSourceName(int iPlaylist, int iPlayer) = 0;
    virtual void SetPlayerSourceName(int iPlaylist, int iPlayer, const QString& iValue) = 0;
    virtual TSASPlayerOptions GetPlayerOptions(int iPlaylist, int iPlayer) = 0;
    virtual void SetPlayerOptions(int iPlaylist, int iPlayer, TSASPlayerOptions iValue) = 0;
    // GPIs 1 to 64; outside: ERangeError.
    virtual QString GetGPIOnCommand(int iIndex) = 0;
    virtual void SetGPIOnCommand(int iIndex, const QString& iValue) = 0;
    virtual QString GetGPIOffCommand(int iIndex) = 0;
    virtual void SetGPIOffCommand(int iIndex, const QString& iValue) = 0;
    virtual QStringList GetOtherSources() = 0;
    virtual void SetOtherSources(const QStringList& iValue) = 0;
    virtual QString GetVTPlayerASource() = 0;
    virtual void SetVTPlayerASource(const QString& iValue) = 0;
    virtual QString GetVTPlayerBSource() = 0;
    virtual void SetVTPlayerBSource(const QString& iValue) = 0;
    virtual QString GetVTMicSource() = 0;
    virtual void SetVTMicSource(const QString& iValue) = 0;

    // One frame of exactly these bytes.
    virtual void SendCommand(quint8 iCommand, const QByteArray& iData) = 0;
    // 0 while the source is on no fader.
    virtual quint8 GetFader(const QString& iSourceName) = 0;
    // Every configured source, sorted.
    virtual QStringList GetAllSources() = 0;
    // Each setter asks the console for the value it now has.
    virtual void SetFaderInputGain(const QString& iSourceName, qint8 iLevel) = 0;
    // iFadeTime in steps of 40 ms.
    virtual void SetFaderLevel(const QString& iSourceName, qint8 iLevel, quint16 iFadeTime) = 0;
    virtual void SetPrelisten1On(const QString& iSourceName) = 0;
    virtual void SetPrelisten1Off(const QString& iSourceName) = 0;
    // iNumber 1 to 64 (ERangeError outside: the wire has no GPI 0).
    virtual void SetGPI(int iNumber, quint8 iValue) = 0;
    virtual void SetFaderStart(const QString& iSourceName, quint8 iStatus) = 0;
    virtual void FetchFaderStatus(const QString& iSourceName) = 0;
    // As the console last reported it.
    virtual quint8 GetFaderStatus(const QString& iSourceName) = 0;
    virtual void FetchFaderLevel(const QString& iSourceName) = 0;
    virtual qint8 GetFaderLevel(const QString& iSourceName) = 0;
};
using ISASRemotePtr = std::shared_ptr<ISASRemote>;

// A console on one of the shared serial ports.
class ISerialSASRemote : public virtual ISASRemote, public virtual IBaseComPortRemote {};
using ISerialSASRemotePtr = std::shared_ptr<ISerialSASRemote>;

// A console that the system connects to over TCP.
class IIPSASRemote : public virtual ISASRemote, public virtual ITCPRemote {};
using IIPSASRemotePtr = std::shared_ptr<IIPSASRemote>;
