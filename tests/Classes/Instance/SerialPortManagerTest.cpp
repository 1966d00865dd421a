/*
 * Tests how serial ports are detected, how port names are resolved to adapters, and how line
 * settings are read from the configuration. Detection is replaced by a callback or a temporary
 * directory, so the results do not depend on the machine's hardware. COM numbers start at 1 and
 * Linux serial devices at 0, so COM1 and /dev/ttyS0 name the same port.
 */
#include "Classes/Instance/SerialPortManager.h"

#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

TEST(SerialPortManager, ListsThePortsFoundAtCreationInAscendingOrder) {
    auto instance = MakeTestInstance();
    std::vector<int> asked;
    // The callback records each number it is asked for, which shows that 1 to 50 are probed once,
    // in order, during creation.
    auto manager = CreateObject<TSerialPortManager>(instance, [&](int iNumber) {
        asked.push_back(iNumber);
        return iNumber == 5 || iNumber == 2 || iNumber == 50;
    });
    std::vector<int> oneToFifty(50);
    std::iota(oneToFifty.begin(), oneToFifty.end(), 1);
    EXPECT_EQ(asked, oneToFifty);
    EXPECT_EQ(Lines(manager->GetPortList()), (QStringList{"COM2", "COM5", "COM50"}));
    // Clearing the returned list must leave the manager's own three entries intact.
    manager->GetPortList()->Clear();
    EXPECT_EQ(manager->GetPortList()->GetCount(), 3) << "the list handed out is a copy";
}

TEST(SerialPortManager, APortIsThereWhenTheKernelKnowsAUARTBehindIt) {
    QTemporaryDir classes;
    ASSERT_TRUE(classes.isValid());
    const auto device = [&](const char* iName, const QByteArray& iType) {
        ASSERT_TRUE(QDir(classes.path()).mkpath(QString::fromLatin1(iName)));
        // A null type leaves the directory without a type file, which is a different case from a
        // file with content.
        if (iType.isNull())
            return;
        QFile type(classes.path() + "/" + iName + "/type");
        ASSERT_TRUE(type.open(QIODevice::WriteOnly));
        type.write(iType);
    };
    device("ttyS0", "4\n");
    device("ttyS1", "0\n"); // a device node without a UART
    device("ttyS2", QByteArray());
    device("ttyS3", "none\n");
    device("ttyS9", "17\n");
    // Port n is looked up as ttyS(n-1): 10 finds ttyS9 with type 17 and is available, while 11
    // finds no directory. A type of 0, a missing file and text that is no number all count as
    // unavailable, as do numbers below 1.
    const std::pair<int, bool> cases[] = {{1, true},  {2, false},  {3, false}, {4, false},
                                          {10, true}, {11, false}, {0, false}, {-1, false}};
    for (const auto& [number, available] : cases)
        EXPECT_EQ(TSerialPortManager::IsSerialPortAvailable(number, classes.path()), available) << number;
}

TEST(SerialPortManager, OneAdapterServesEveryNameOfAPort) {
    auto instance = MakeTestInstance();
    // Detection finds nothing here, yet GetPort still hands out adapters: the port list does not
    // limit which names may be requested.
    auto manager = CreateObject<TSerialPortManager>(instance, [](int) { return false; });
    const IComPortPtr com1 = manager->GetPort("COM1");
    // Names are compared without regard to case, and the same adapter object is returned, so its
    // users share one port state.
    EXPECT_EQ(manager->GetPort("com1"), com1);
    EXPECT_EQ(manager->GetPort("/dev/ttyS0"), com1) << "COM1 is the first serial device";
    EXPECT_EQ(com1->GetPort(), 1);
    EXPECT_FALSE(com1->IsOpen()) << "made closed";
    EXPECT_NE(manager->GetPort("COM2"), com1);
    // A device outside the COM numbering reports port number 0.
    EXPECT_EQ(manager->GetPort("/dev/ttyUSB0")->GetPort(), 0);
    for (const char* name : {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/dev/ttyACM3", "/dev/pts/7"}) {
        QString device;
        // Both values are filled in by the call; such paths come back unchanged as the device.
        qint32 number = -1;
        EXPECT_TRUE(TSerialPortManager::ResolvePortName(name, device, number)) << name;
        EXPECT_EQ(device, name);
    }
}

TEST(SerialPortManager, RefusesNamesThatAreNoSerialPort) {
    auto instance = MakeTestInstance();
    auto manager = CreateObject<TSerialPortManager>(instance, [](int) { return false; });
    // Refused are a COM number below 1, a ttyS path without its number, a bare device name without
    // /dev/, hidden entries, and paths that leave their directory through "..".
    for (const char* name : {"LPT1", "COM0", "", "/dev/sda", "/dev/ttyS", "/dev/serial/by-id/../../sda",
                             "/dev/serial/by-id/.hidden", "/dev/ttyUSB0/../sda", "ttyS0"}) {
        try {
            manager->GetPort(name);
            // A non-fatal failure lets the remaining names be tested as well.
            ADD_FAILURE() << name << " was taken as a port";
        } catch (const EMessage& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid port: %1").arg(name));
        }
    }
}

TEST(SerialPortManager, ReadsTheLineSettingsOfThePortsSection) {
    struct TCase {
        const char* Key;
        const char* Value;
        TComPortSettings Expected;
    };
    // Starts from the default settings and changes one field, so each expectation also states that
    // the other fields keep their defaults.
    const auto with = [](auto iChange) {
        TComPortSettings settings;
        iChange(settings);
        return settings;
    };
    // Unusable values fall back to the default, as with StopBits 3, while sizes are clamped:
    // ByteSize 5 becomes 7 and 9 becomes 8, and RxBuffer 100000 is cut to 65535. Parity takes just
    // the first letter, so "Mark" gives 'M'.
    const TCase cases[] = {
        {"Parity", "even", with([](auto&) {})}, // only the upper-case initial counts
        {"Parity", "Even", with([](auto& s) { s.Parity = 'E'; })},
        {"Parity", "O", with([](auto& s) { s.Parity = 'O'; })},
        {"Parity", "Mark", with([](auto& s) { s.Parity = 'M'; })},
        {"Parity", "S", with([](auto& s) { s.Parity = 'S'; })},
        {"Parity", "", with([](auto&) {})},
        {"StopBits", "1.5", with([](auto& s) { s.StopBits = 2; })},
        {"StopBits", "2", with([](auto& s) { s.StopBits = 2; })},
        {"StopBits", "3", with([](auto&) {})},
        {"ByteSize", "5", with([](auto& s) { s.ByteSize = 7; })},
        {"ByteSize", "9", with([](auto& s) { s.ByteSize = 8; })},
        {"BaudRate", "115200", with([](auto& s) { s.BaudRate = 115200; })},
        {"RxBuffer", "100000", with([](auto& s) { s.RxBuffer = 65535; })},
        {"TxBuffer", "512", with([](auto& s) { s.TxBuffer = 512; })},
    };
    for (const TCase& c : cases) {
        auto config = std::make_shared<TTestConfiguration>();
        config->Set("serial", "COM3", c.Key, c.Value);
        auto instance = MakeTestInstance(config);
        auto manager = CreateObject<TSerialPortManager>(instance, [](int) { return false; });
        // The section is stored as COM3 and the port requested as com3, so the settings must be
        // found under the normalised name.
        auto port = std::dynamic_pointer_cast<TComPortAdapter>(manager->GetPort("com3"));
        ASSERT_TRUE(port);
        // Asking for a buffer of 1 must not shrink it: the comparison below still expects the
        // configured or default sizes, such as 512 for TxBuffer.
        port->SetRxBuffer(1);
        port->SetTxBuffer(1);
        const TComPortSettings s = port->GetSettings();
        const TComPortSettings& e = c.Expected;
        EXPECT_EQ(std::tuple(s.BaudRate, s.ByteSize, s.Parity, s.StopBits, s.RxBuffer, s.TxBuffer),
                  std::tuple(e.BaudRate, e.ByteSize, e.Parity, e.StopBits, e.RxBuffer, e.TxBuffer))
            << c.Key << "=" << c.Value;
    }
}
