#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/PseudoTerminal.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

// A tap on what the instance's shared port of a peer's line hands on: a test knows when what
// it wrote has reached the remote that holds the port open. The line outlives the tap.
class TTappedSerialLine {
public:
    TTappedSerialLine(const IInstanceDataPtr& iInstance, TPseudoTerminal& iLine)
        : fLine(iLine), fInstance(iInstance), fChunks(iInstance, QStringLiteral("TChunkObserver")) {
        if (!fLine.IsValid())
            return;
        fPort = iInstance->GetSerialPortManager()->GetPort(fLine.Device());
        fChunks.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == QStringLiteral("COMPORT_DATA"))
                fRecord.Record(m);
        });
        fChunks.BeginObserve(fPort);
    }
    ~TTappedSerialLine() {
        if (fPort)
            fChunks.EndObserve(fPort);
    }
    TTappedSerialLine(const TTappedSerialLine&) = delete;
    TTappedSerialLine& operator=(const TTappedSerialLine&) = delete;

    // Writes iData and waits until the port has handed on all that was written so far and
    // the dispatcher has delivered it.
    bool WriteTakenIn(const QByteArray& iData) {
        fWritten += iData.size();
        fLine.Write(iData);
        const bool read = WaitUntil([&] {
            qsizetype count = 0;
            for (const IBaseMessagePtr& m : fRecord.Messages())
                count += m->GetData(1).toByteArray().size();
            return count >= fWritten;
        });
        WaitForDelivery(fInstance);
        return read;
    }

private:
    TPseudoTerminal& fLine;
    IInstanceDataPtr fInstance;
    IComPortPtr fPort;
    TDefaultMessageQueue fChunks;
    TMessageRecorder fRecord;
    qsizetype fWritten = 0;
};
