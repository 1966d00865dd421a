/*
 * Exercises a serial port through a pseudo-terminal, whose far end the tests read and write as the
 * connected device would. The fixture gets its port from a serial port manager by the line's
 * device name, and a dispatcher queue records what the port sends to its observers. Settings are
 * checked on a bare termios structure and again as attributes read back from an open line. One
 * more test opens a device path that does not exist and expects an EMessage.
 */
#include "Classes/Instance/ComPortAdapter.h"
#include "Classes/Instance/SerialPortManager.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/PseudoTerminal.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

class ComPortAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fLine.IsValid());
        fPort = fManager->GetPort(fLine.Device());
    }
    // The queue's handler captures this and writes to fReceived, so the queue has to go while the
    // members still exist.
    void TearDown() override { fInstance->GetMessageDispatcher().DeleteQueue(fQueue); }

    TPseudoTerminal fLine;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // Members are initialised in the order of their declaration: the manager and the queue both
    // need fInstance to be there already.
    ISerialPortManagerPtr fManager = CreateObject<TSerialPortManager>(fInstance, [](int) { return false; });
    IComPortPtr fPort;
    TMessageRecorder fReceived;
    TMessageHandle fQueue = fInstance->GetMessageDispatcher().CreateQueue(
        [this](const IBaseMessagePtr& m) { fReceived.Record(m); }, false);
};

} // namespace

TEST_F(ComPortAdapterTest, WritesInOrderAndPassesOnWhatArrives) {
    fPort->AddObserver(fQueue);
    // The first bytes read below must be "0\r\n", so text sent to a closed port has to vanish and
    // not wait for Open.
    fPort->SendStr("dropped while closed");
    fPort->Open();
    fPort->Open(); // a second user opening it changes nothing
    QByteArray expected;
    for (int i = 0; i < 50; ++i) {
        const QByteArray line = QByteArray::number(i) + "\r\n";
        fPort->SendStr(line);
        expected += line;
    }
    EXPECT_EQ(fLine.Read(expected.size()), expected);

    // The length is given because the text starts with a NUL: measured as a C string it would be
    // empty.
    fLine.Write(QByteArray("\x00\x01\xff", 3));
    ASSERT_TRUE(fReceived.WaitFor(1));
    QByteArray arrived;
    // The three bytes may come in one message or in several. Pieces of one and two bytes, for
    // example, end the loop after count 2; a wait that fails ends it too, and the comparison below
    // then reports what is missing.
    for (std::size_t count = 1; arrived.size() < 3 && fReceived.WaitFor(count); ++count) {
        const IBaseMessagePtr m = fReceived.Messages()[count - 1];
        ASSERT_EQ(m->GetMessageType(), "COMPORT_DATA");
        EXPECT_EQ(m->GetData(0).toString(), fLine.Device());
        arrived += m->GetData(1).toByteArray();
    }
    EXPECT_EQ(arrived, QByteArray("\x00\x01\xff", 3));

    fPort->Close();
    EXPECT_FALSE(fPort->IsOpen());
    fPort->Open(); // and again, after a close
    fPort->SendStr("again");
    EXPECT_EQ(fLine.Read(5), "again");
}

TEST(ComPortAdapter, TurnsTheSettingsIntoTheLinesAttributes) {
    const struct {
        qint32 Baud;
        quint8 Bits;
        char Parity;
        quint8 StopBits;
        speed_t Speed;
        tcflag_t Size;
        // Mark parity is CMSPAR together with PARODD, space parity is CMSPAR without it.
        tcflag_t ParityFlags;
        bool TwoStopBits;
    } cases[] = {
        {19200, 7, 'E', 2, B19200, CS7, PARENB, true},
        {9600, 8, 'O', 1, B9600, CS8, PARENB | PARODD, false},
        {4800, 8, 'M', 2, B4800, CS8, PARENB | PARODD | CMSPAR, true},
        {38400, 8, 'S', 1, B38400, CS8, PARENB | CMSPAR, false},
        {57600, 8, 'N', 1, B57600, CS8, 0, false},
    };
    for (const auto& c : cases) {
        TComPortSettings settings;
        settings.BaudRate = c.Baud;
        settings.ByteSize = c.Bits;
        settings.Parity = c.Parity;
        settings.StopBits = c.StopBits;
        // Start from the opposite of every flag, so that each one is shown to be set.
        termios line{};
        // The control flags start as ones, so CSTOPB, CRTSCTS and the parity bits have to be
        // cleared actively where a case does not want them. The input flags start at zero, so
        // INPCK has to be set.
        line.c_cflag = ~tcflag_t(0) & ~tcflag_t(CBAUD | CBAUDEX);
        TComPortAdapter::SetLineAttributes(settings, line);
        EXPECT_EQ(cfgetospeed(&line), c.Speed) << c.Baud;
        EXPECT_EQ(cfgetispeed(&line), c.Speed) << c.Baud;
        EXPECT_EQ(line.c_cflag & CSIZE, c.Size) << c.Baud;
        EXPECT_EQ(line.c_cflag & (PARENB | PARODD | CMSPAR), c.ParityFlags) << c.Baud;
        EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.TwoStopBits) << c.Baud;
        EXPECT_EQ(line.c_cflag & CRTSCTS, 0U) << "no hardware handshake";
        EXPECT_EQ((line.c_iflag & INPCK) != 0, c.Parity != 'N') << c.Baud;
    }
    TComPortSettings odd;
    // No termios speed constant exists for 12345 baud; it must be refused and not rounded to a
    // neighbouring speed.
    odd.BaudRate = 12345;
    termios line{};
    EXPECT_THROW(TComPortAdapter::SetLineAttributes(odd, line), EMessage);
}

TEST_F(ComPortAdapterTest, SetParametersReachesAnOpenLine) {
    fPort->Open();
    // A pseudo-terminal keeps the speed and the stop bits (it has no parity of its own).
    fPort->SetParameters(19200, 8, QLatin1Char('N'), 2.0F);
    termios line = fLine.Attributes();
    EXPECT_EQ(cfgetospeed(&line), speed_t(B19200));
    EXPECT_NE(line.c_cflag & CSTOPB, 0U);
    // The unsupported value leaves CSTOPB set from the call before, yet the speed of the same call
    // still takes effect.
    fPort->SetParameters(4800, 8, QLatin1Char('N'), 3.0F); // 3 stop bits: as they were
    line = fLine.Attributes();
    EXPECT_EQ(cfgetospeed(&line), speed_t(B4800));
    EXPECT_NE(line.c_cflag & CSTOPB, 0U);
    fPort->SetParameters(4800, 8, QLatin1Char('N'), 1.0F);
    line = fLine.Attributes();
    EXPECT_EQ(line.c_cflag & CSTOPB, 0U);
}

TEST_F(ComPortAdapterTest, ADeviceThatIsNotThereFailsToOpen) {
    // GetPort hands out a port without touching the device; the failure shows only in Open.
    const IComPortPtr missing = fManager->GetPort("/dev/ttyUSB97");
    try {
        missing->Open();
        FAIL() << "opened a device that does not exist";
    } catch (const EMessage& e) {
        EXPECT_TRUE(e.Message().startsWith("Cannot open serial port /dev/ttyUSB97: "))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(missing->IsOpen());
}
