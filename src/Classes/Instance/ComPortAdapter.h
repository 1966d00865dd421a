#pragma once

#include "Classes/Object/UpdateObject.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>

struct termios;

// One serial port shared by everyone who talks to it. Its observers receive "COMPORT_DATA"
// (the port's name, the bytes as they arrived) from the port's reader thread.
class IComPort : public virtual IObservable {
public:
    // iParity as the "Parity" setting reads it; iStopBits 1 or 2 (1.5 gives 2), any other
    // value keeps the stop bits as they are.
    virtual void SetParameters(qint32 iBaudRate, quint8 iByteSize, QChar iParity, float iStopBits) = 0;
    // The buffer sizes come from the configuration only: these do nothing.
    virtual void SetRxBuffer(qint32 iSize) = 0;
    virtual void SetTxBuffer(qint32 iSize) = 0;
    // Raises EMessage with the system's reason when the port cannot be opened.
    virtual void Open() = 0;
    // For every user: there is no use count.
    virtual void Close() = 0;
    virtual bool IsOpen() = 0;
    // Queues the bytes for writing and returns at once; writes keep their order. Bytes sent
    // while the port is closed are dropped.
    virtual void SendStr(const QByteArray& iData) = 0;
    // "COM" + n: n; "/dev/ttyS" + k: k + 1; any other device: 0.
    virtual qint32 GetPort() = 0;
    virtual void SetDTR(bool iValue) = 0;
};
using IComPortPtr = std::shared_ptr<IComPort>;

// The line settings of a port, read from the section of its name in "serial".
struct TComPortSettings {
    qint32 BaudRate = 9600;
    quint8 ByteSize = 8;
    // 'N' none, 'E' even, 'O' odd, 'M' mark, 'S' space.
    char Parity = 'N';
    quint8 StopBits = 1;
    qint32 RxBuffer = 4096;
    qint32 TxBuffer = 4096;

    static TComPortSettings FromConfig(const IInstanceDataPtr& iInstance, const QString& iSection);
    // The character as the setting's first character: any other character is no parity.
    static char ParityOf(QChar iCharacter);
};

// The adapter of one device. Its reader and writer run on a thread of its own
// ("SerialPort " + name) while the port is open; the callers of SendStr never wait for it.
class TComPortAdapter : public TUpdateObject, public virtual IComPort {
    ONDALIS_OBJECT(TComPortAdapter, TUpdateObject)
public:
    TComPortAdapter(IInstanceDataPtr iInstance, QString iName, QString iDevice, qint32 iNumber,
                    const TComPortSettings& iSettings);
    ~TComPortAdapter() override;

    void SetParameters(qint32 iBaudRate, quint8 iByteSize, QChar iParity, float iStopBits) override;
    void SetRxBuffer(qint32) override {}
    void SetTxBuffer(qint32) override {}
    void Open() override;
    void Close() override;
    bool IsOpen() override;
    void SendStr(const QByteArray& iData) override;
    qint32 GetPort() override { return fNumber; }
    void SetDTR(bool iValue) override;

    QString GetName() const { return fName; }
    QString GetDevice() const { return fDevice; }
    TComPortSettings GetSettings();

    // The line of iSettings in the attributes of a terminal device; EMessage for a baud rate
    // that the system has no speed for.
    static void SetLineAttributes(const TComPortSettings& iSettings, termios& ioAttributes);

private:
    struct TLine;

    // Under fLineLock.
    void ApplySettings();
    void ApplyDTR();
    // From the line's thread.
    void LogWriteError(const QString& iReason);

    const QString fName;
    const QString fDevice;
    const qint32 fNumber;
    TComPortSettings fSettings;
    bool fDTR = false;
    bool fDTRSet = false;
    // Open and Close, and the settings that reach an open line. Never taken by the line's
    // thread, so Close may wait for that thread while it holds the lock.
    std::mutex fLineLock;
    std::unique_ptr<TLine> fLine;
};
