/*
 * Runs one serial device on a thread of its own and turns the bytes it reads into COMPORT_DATA
 * messages. Open opens the device, applies the settings, arms the first read and only then starts
 * the thread; Close stops the context, waits for the thread and drops the line. SendStr posts its
 * bytes to that thread, where the write queue is handled. Settings and DTR are kept in the
 * adapter, so a change made while the port is closed takes effect at the next Open.
 */
#include "Classes/Instance/ComPortAdapter.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/Translation.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/serial_port.hpp>
#include <asio/write.hpp>

#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr qint32 cMaxBuffer = 65535;

const QString cSerialCategory = QStringLiteral("serial");

} // namespace

TComPortSettings TComPortSettings::FromConfig(const IInstanceDataPtr& iInstance, const QString& iSection) {
    const IConfigurationPtr config = iInstance->GetConfig();
    TComPortSettings settings;
    settings.BaudRate = config->ReadInteger(cSerialCategory, iSection, QStringLiteral("BaudRate"), 9600);
    // Sizes outside the range go to the nearer end: 5 gives 7, 9 gives 8. The clamp comes before
    // the cast, since 263 would otherwise wrap to 7 in a quint8.
    settings.ByteSize = quint8(
        std::clamp(config->ReadInteger(cSerialCategory, iSection, QStringLiteral("ByteSize"), 8), 7, 8));
    const QString parity =
        config->ReadString(cSerialCategory, iSection, QStringLiteral("Parity"), QStringLiteral("N"));
    // An empty setting has no first character to take; the null QChar ends up as 'N'.
    settings.Parity = ParityOf(parity.isEmpty() ? QChar() : parity.at(0));
    const QString stopBits =
        config->ReadString(cSerialCategory, iSection, QStringLiteral("StopBits"), QStringLiteral("1"));
    // Compared as text, so "2" and "1.5" give two stop bits and anything else, even "2.0", gives
    // one.
    settings.StopBits = stopBits == QStringLiteral("2") || stopBits == QStringLiteral("1.5") ? 2 : 1;
    // At least 1, because this becomes the size of the read buffer and a read into an empty one
    // could never deliver a byte.
    settings.RxBuffer = std::clamp(
        config->ReadInteger(cSerialCategory, iSection, QStringLiteral("RxBuffer"), 4096), 1, cMaxBuffer);
    settings.TxBuffer = std::clamp(
        config->ReadInteger(cSerialCategory, iSection, QStringLiteral("TxBuffer"), 4096), 1, cMaxBuffer);
    return settings;
}

// Only these capitals count: "Even" passes 'E' and stays even, while "even" passes 'e' and gives
// 'N'.
char TComPortSettings::ParityOf(QChar iCharacter) {
    switch (iCharacter.unicode()) {
    case 'E':
    case 'O':
    case 'M':
    case 'S':
        return char(iCharacter.unicode());
    default:
        return 'N';
    }
}

// The open device: its context runs on the line's thread, which reads, writes and posts
// what arrives.
struct TComPortAdapter::TLine {
    explicit TLine(TComPortAdapter& iOwner, qint32 iRxBuffer)
        : Owner(iOwner), Work(asio::make_work_guard(Context)), Port(Context), Buffer(std::size_t(iRxBuffer)) {
    }

    // One read is under way at a time, and its handler arms the next. A chunk is whatever has
    // arrived, at most Buffer's size, so a device's message may be split over several of them.
    void StartRead() {
        Port.async_read_some(
            asio::buffer(Buffer), [this](const asio::error_code& iError, std::size_t iCount) {
                if (iError)
                    return; // closed, or the device went away: nothing more arrives
                // The QByteArray copies the bytes, as the next read overwrites Buffer.
                Owner.SendMessageWithData(QStringLiteral("COMPORT_DATA"),
                                          {Owner.fName, QByteArray(Buffer.data(), qsizetype(iCount))});
                StartRead();
            });
    }
    // On the line's thread.
    void Queue(QByteArray iData) {
        // The front of Pending is the write under way. A size of 1 after the push means that the
        // line was idle and has to be started; with two or more, the handler of the running write
        // gets to the new entry.
        Pending.push_back(std::move(iData));
        if (Pending.size() == 1)
            WriteNext();
    }
    void WriteNext() {
        // asio does not copy the bytes, so the front entry must stay in Pending until the handler
        // runs. Appending to a deque leaves its other elements where they are. async_write
        // finishes only when the whole entry is out or an error occurs.
        asio::async_write(Port,
                          asio::buffer(Pending.front().constData(), std::size_t(Pending.front().size())),
                          [this](const asio::error_code& iError, std::size_t) {
                              if (iError) {
                                  // A failed write drops what waits behind it too. With Pending
                                  // empty, the next Queue starts writing afresh.
                                  Pending.clear();
                                  Owner.LogWriteError(QString::fromStdString(iError.message()));
                                  return;
                              }
                              Pending.pop_front();
                              if (!Pending.empty())
                                  WriteNext();
                          });
    }

    TComPortAdapter& Owner;
    // Must stay ahead of Work and Port, which are built from it and have to be destroyed before
    // it.
    asio::io_context Context;
    // Keeps the thread for writes when the device stops delivering.
    asio::executor_work_guard<asio::io_context::executor_type> Work;
    asio::serial_port Port;
    std::vector<char> Buffer;
    std::deque<QByteArray> Pending;
    std::unique_ptr<TSimpleThread> Thread;
};

TComPortAdapter::TComPortAdapter(IInstanceDataPtr iInstance, QString iName, QString iDevice, qint32 iNumber,
                                 const TComPortSettings& iSettings)
    : TUpdateObject(std::move(iInstance)), fName(std::move(iName)), fDevice(std::move(iDevice)),
      fNumber(iNumber), fSettings(iSettings) {}

TComPortAdapter::~TComPortAdapter() {
    // The line's thread uses this object through Owner, so it must have ended before the members
    // go.
    Close();
}

TComPortSettings TComPortAdapter::GetSettings() {
    std::lock_guard lock(fLineLock);
    return fSettings;
}

void TComPortAdapter::SetParameters(qint32 iBaudRate, quint8 iByteSize, QChar iParity, float iStopBits) {
    // Declared before the lock guard and so destroyed after it: the update ends with fLineLock
    // already released.
    TUpdateLocker update(*this);
    std::lock_guard lock(fLineLock);
    fSettings.BaudRate = iBaudRate;
    fSettings.ByteSize = iByteSize;
    fSettings.Parity = TComPortSettings::ParityOf(iParity);
    // 1, 1.5 and 2 are exact as floats, so comparing with == is reliable here.
    if (iStopBits == 1.0F)
        fSettings.StopBits = 1;
    else if (iStopBits == 1.5F || iStopBits == 2.0F)
        fSettings.StopBits = 2;
    if (fLine)
        ApplySettings();
}

void TComPortAdapter::Open() {
    std::lock_guard lock(fLineLock);
    if (fLine)
        return;
    // Held locally until the device is open, so that a failure leaves fLine null and the adapter
    // closed.
    auto line = std::make_unique<TLine>(*this, fSettings.RxBuffer);
    asio::error_code error;
    line->Port.open(fDevice.toStdString(), error);
    if (error)
        throw EMessage(
            Translate("Cannot open serial port %1: %2").arg(fName, QString::fromStdString(error.message())));
    SetCloseOnExec(line->Port.native_handle());
    fLine = std::move(line);
    // ApplySettings and ApplyDTR work on fLine, which is why it is set before they run. If either
    // throws, the line is dropped again; no thread has been started yet that would need waiting
    // for.
    try {
        ApplySettings();
        // DTR is left as the system set it until someone has called SetDTR.
        if (fDTRSet)
            ApplyDTR();
    } catch (...) {
        fLine.reset();
        throw;
    }
    fLine->StartRead();
    // The thread gets the plain pointer, so it never reads fLine, which the lock guards. The
    // pointer stays valid because Close waits for the thread before it resets fLine.
    fLine->Thread = std::make_unique<TSimpleThread>(
        false, [line = fLine.get()] { line->Context.run(); }, QStringLiteral("SerialPort ") + fName);
}

void TComPortAdapter::Close() {
    std::lock_guard lock(fLineLock);
    if (!fLine)
        return;
    // Bytes already queued go out before the port closes.
    asio::post(fLine->Context, [line = fLine.get()] {
        asio::error_code ignored;
        line->Port.cancel(ignored);
        line->Context.stop();
    });
    // The work guard keeps run() from returning by itself; it ends through the stop posted above,
    // so that post has to come before this wait.
    fLine->Thread->TerminateAndWait();
    asio::error_code ignored;
    fLine->Port.close(ignored);
    fLine.reset();
}

bool TComPortAdapter::IsOpen() {
    std::lock_guard lock(fLineLock);
    return fLine != nullptr;
}

void TComPortAdapter::SendStr(const QByteArray& iData) {
    if (iData.isEmpty())
        return;
    std::lock_guard lock(fLineLock);
    if (!fLine)
        return;
    // The handler holds its own QByteArray, so the caller's may go away at once. Handlers run in
    // the order they were posted, which keeps the order of the writes.
    asio::post(fLine->Context, [line = fLine.get(), data = iData] { line->Queue(data); });
}

void TComPortAdapter::SetDTR(bool iValue) {
    TUpdateLocker update(*this);
    std::lock_guard lock(fLineLock);
    fDTR = iValue;
    fDTRSet = true;
    if (fLine)
        ApplyDTR();
}

void TComPortAdapter::LogWriteError(const QString& iReason) {
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                      Translate("Error writing to serial port %1: %2").arg(fName, iReason));
}

void TComPortAdapter::ApplySettings() {
    const int handle = fLine->Port.native_handle();
    // Starts from the device's present attributes, so that flags which SetLineAttributes does not
    // touch keep their values.
    termios attributes{};
    if (::tcgetattr(handle, &attributes) != 0)
        throw EMessage(Translate("Cannot set up serial port %1: %2")
                           .arg(fName, QString::fromLocal8Bit(strerror(errno))));
    SetLineAttributes(fSettings, attributes);
    if (::tcsetattr(handle, TCSANOW, &attributes) != 0)
        throw EMessage(Translate("Cannot set up serial port %1: %2")
                           .arg(fName, QString::fromLocal8Bit(strerror(errno))));
}

void TComPortAdapter::SetLineAttributes(const TComPortSettings& iSettings, termios& ioAttributes) {
    static const std::pair<qint32, speed_t> cSpeeds[] = {
        {50, B50},         {75, B75},         {110, B110},        {134, B134},       {150, B150},
        {200, B200},       {300, B300},       {600, B600},        {1200, B1200},     {1800, B1800},
        {2400, B2400},     {4800, B4800},     {9600, B9600},      {19200, B19200},   {38400, B38400},
        {57600, B57600},   {115200, B115200}, {230400, B230400},  {460800, B460800}, {500000, B500000},
        {576000, B576000}, {921600, B921600}, {1000000, B1000000}};
    const auto speed = std::find_if(std::begin(cSpeeds), std::end(cSpeeds),
                                    [&](const auto& iEntry) { return iEntry.first == iSettings.BaudRate; });
    // Raised before ioAttributes is changed; only the listed speeds are accepted, with no rounding
    // to a near one.
    if (speed == std::end(cSpeeds))
        throw EMessage(Translate("Unsupported baud rate: %1").arg(iSettings.BaudRate));
    ::cfsetispeed(&ioAttributes, speed->second);
    ::cfsetospeed(&ioAttributes, speed->second);
    // Every flag set below is cleared first, so nothing of an earlier setting remains. For 7 bits,
    // even parity and two stop bits the result is CS7, PARENB and CSTOPB.
    ioAttributes.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    // CLOCAL ignores the modem's carrier line, and CREAD turns the receiver on.
    ioAttributes.c_cflag |= tcflag_t(CLOCAL | CREAD) | (iSettings.ByteSize == 7 ? CS7 : CS8);
    if (iSettings.StopBits == 2)
        ioAttributes.c_cflag |= CSTOPB;
    // Without software flow control the XON and XOFF characters pass as ordinary data.
    ioAttributes.c_iflag &= ~tcflag_t(INPCK | IXON | IXOFF);
    switch (iSettings.Parity) {
    case 'E':
        ioAttributes.c_cflag |= PARENB;
        break;
    case 'O':
        ioAttributes.c_cflag |= PARENB | PARODD;
        break;
    case 'M':
        // CMSPAR makes the parity bit constant: 1 with PARODD (mark), 0 without it (space).
        ioAttributes.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 'S':
        ioAttributes.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    if (iSettings.Parity != 'N')
        ioAttributes.c_iflag |= INPCK;
}

void TComPortAdapter::ApplyDTR() {
    int bits = TIOCM_DTR;
    // TIOCMBIS and TIOCMBIC change only the bits named, so RTS and the other modem lines stay as
    // they are.
    if (::ioctl(fLine->Port.native_handle(), fDTR ? TIOCMBIS : TIOCMBIC, &bits) != 0)
        throw EMessage(Translate("Cannot set DTR on serial port %1: %2")
                           .arg(fName, QString::fromLocal8Bit(strerror(errno))));
}
