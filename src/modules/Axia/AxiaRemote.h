#pragma once

#include "Classes/Remote/BaseTCPRemote.h"

#include <array>
#include <memory>

inline constexpr int cAxiaPortCount = 24;
inline constexpr int cAxiaPinCount = 5;

// The command text of each GPO port (1 to 24, index 0 is port 1), pin (1 to 5: ON, OFF,
// PREV, START, STOP) and level (Low first, High second); empty is no command.
using TAxiaEvents = std::array<std::array<std::array<QString, 2>, cAxiaPinCount>, cAxiaPortCount>;

class IAxiaRemote : public virtual IRemote {
public:
    virtual TAxiaEvents GetEvents() = 0;
    virtual void SetEvents(const TAxiaEvents& iValue) = 0;
};
using IAxiaRemotePtr = std::shared_ptr<IAxiaRemote>;

class ITCPAxiaRemote : public virtual IAxiaRemote, public virtual ITCPRemote {};

// Listens to a node's GPO ports over its routing protocol: after every connect it asks for
// them ("ADD GPO"), and each upper-case pin letter of a reported line ("GPO 3 hHlll") runs
// that pin's command for its level. It sends nothing else.
class TTCPAxiaRemote : public TBaseTCPRemote, public virtual ITCPAxiaRemote {
    ONDALIS_OBJECT(TTCPAxiaRemote, TBaseTCPRemote, ClassIDAttribute("AxiaTCPClient"),
                   ClassDescriptionAttribute("Axia GPIO TCP/IP Direct Interface"))
public:
    explicit TTCPAxiaRemote(const IInstanceDataPtr& iInstance);

    static constexpr qint32 cDefaultPort = 93;
    // The pin names of the settings' keys, by pin number less one.
    static const std::array<QString, cAxiaPinCount>& PinNames();

    TAxiaEvents GetEvents() override;
    void SetEvents(const TAxiaEvents& iValue) override;

protected:
    void AfterConstruction() override;
    void DoPublishSettings() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    // A stored port outside 0 to 65535 is a range error.
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void AfterConnect() override;
    // A line longer than the buffer's limit is dropped whole, up to its line feed.
    void ProcessInBuffer() override;

private:
    void ProcessLine(const QByteArray& iLine, const TAxiaEvents& iEvents);

    TAxiaEvents fEvents;
    // Under fSettingsLock: what the receive thread runs.
    std::shared_ptr<const TAxiaEvents> fPublishedEvents;
};
