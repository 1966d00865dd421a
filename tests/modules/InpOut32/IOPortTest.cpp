#include "modules/InpOut32/IOPort.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/OndalisScript.h"
#include "modules/InpOut32/ParallelPortIO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// The registers of a port as ppdev shows them; the data register reads back what was written.
class TFakeParallelPort final : public IParallelPortDevice {
public:
    std::uint8_t fData = 0;
    std::uint8_t fStatus = 0x78;
    std::uint8_t fControl = 0;

    std::uint8_t ReadData() override { return fData; }
    void WriteData(std::uint8_t iValue) override { fData = iValue; }
    std::uint8_t ReadStatus() override { return fStatus; }
    std::uint8_t ReadControl() override { return fControl; }
    void WriteControl(std::uint8_t iValue) override { fControl = iValue; }
};

// Two ports as the kernel lists them (base addresses 0x378 and 0x278), opened as fakes.
class TFakePorts {
public:
    TFakePorts() {
        for (const auto& [name, base] :
             {std::pair{"parport0", "888\t1912\n"}, std::pair{"parport1", "632\t1656\n"}}) {
            EXPECT_TRUE(QDir(fFolder.path()).mkpath(name));
            QFile file(fFolder.path() + "/" + name + "/base-addr");
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(base);
        }
    }
    IPortIOPtr IO() {
        return std::make_shared<TParallelPortIO>(
            [this](int iPort) {
                ++fOpened[iPort];
                return fPorts[iPort];
            },
            fFolder.path());
    }

    QTemporaryDir fFolder;
    std::map<int, std::shared_ptr<TFakeParallelPort>> fPorts{{0, std::make_shared<TFakeParallelPort>()},
                                                             {1, std::make_shared<TFakeParallelPort>()}};
    std::map<int, int> fOpened;
};

TEST(IOPort, CombiningWritesReadTheDataRegisterAndWriteItBack) {
    TFakePorts ports;
    TIOPort data(0x378, ports.IO());
    data.Write(0x0F);
    data.WriteOR(0xF0);
    EXPECT_EQ(data.Read(), 0xFF);
    EXPECT_EQ(ports.fPorts[0]->fData, 0xFF);
    data.WriteXOR(0xFF);
    EXPECT_EQ(ports.fPorts[0]->fData, 0x00);
    data.Write(0xA5);
    data.WriteAND(0x0F);
    EXPECT_EQ(ports.fPorts[0]->fData, 0x05);
    EXPECT_EQ(ports.fOpened[0], 1) << "the port is opened once for the object's life";
    EXPECT_EQ(ports.fPorts[1]->fData, 0x00);
}

// Base + 1 is the status and base + 2 the control register of the port of that base; the
// status cannot be written, and an address of no port register cannot be reached at all.
TEST(IOPort, AddressesReachOnlyTheRegistersOfTheMachinesPorts) {
    TFakePorts ports;
    const IPortIOPtr io = ports.IO();
    EXPECT_EQ(TIOPort(0x279, io).Read(), 0x78);
    TIOPort(0x27A, io).Write(0x04);
    EXPECT_EQ(ports.fPorts[1]->fControl, 0x04);
    EXPECT_EQ(ports.fPorts[0]->fControl, 0x00);
    EXPECT_THROW(TIOPort(0x379, io).Write(0x01), EMessage);
    EXPECT_EQ(ports.fPorts[0]->fStatus, 0x78);
    for (const std::uint16_t address : {0x377, 0x37B, 0x80, 0xCF8}) {
        try {
            TIOPort(address, io).Write(0xFF);
            ADD_FAILURE() << "wrote " << address;
        } catch (const EMessage& error) {
            EXPECT_TRUE(error.Message().startsWith("No parallel port register has the I/O address $"))
                << error.what();
        }
    }
}

// A port that the kernel lists but whose device cannot be opened fails with the device's name.
TEST(IOPort, AMissingDeviceFailsTheAccess) {
    TFakePorts ports;
    TIOPort port(0x378, std::make_shared<TParallelPortIO>(OpenPPDevPort, ports.fFolder.path()));
    try {
        port.Write(0x01);
        // A machine with a parallel port that this user may open.
        EXPECT_TRUE(QFile::exists("/dev/parport0"));
    } catch (const EMessage& error) {
        EXPECT_TRUE(error.Message().startsWith("Error opening /dev/parport0: ") ||
                    error.Message().startsWith("Error claiming /dev/parport0: "))
            << error.what();
    }
}

// In the program, scripts have IOPort; an address of no port of this machine fails the call.
TEST(IOPort, TheProgramsScriptsGetThePortsAndAreRefusedOtherAddresses) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        auto script = TOndalisScript::Create(instance);
        script->Script() =
            QStringLiteral("var p: IIOPort;\nbegin\n  p := IOPort($CF8);\n  p.WriteOR($F0);\nend.")
                .split('\n');
        script->Compile();
        try {
            script->Execute();
            ADD_FAILURE() << "the script reached an address of no parallel port";
        } catch (const std::exception& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what())
                            .contains("No parallel port register has the I/O address $0CF8"))
                << error.what();
        }
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

} // namespace
