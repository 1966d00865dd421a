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
    auto manager = CreateObject<TSerialPortManager>(instance, [&](int iNumber) {
        asked.push_back(iNumber);
        return iNumber == 5 || iNumber == 2 || iNumber == 50;
    });
    std::vector<int> oneToFifty(50);
    std::iota(oneToFifty.begin(), oneToFifty.end(), 1);
    EXPECT_EQ(asked, oneToFifty);
    EXPECT_EQ(Lines(manager->GetPortList()), (QStringList{"COM2", "COM5", "COM50"}));
    manager->GetPortList()->Clear();
    EXPECT_EQ(manager->GetPortList()->GetCount(), 3) << "the list handed out is a copy";
}

TEST(SerialPortManager, APortIsThereWhenTheKernelKnowsAUARTBehindIt) {
    QTemporaryDir classes;
    ASSERT_TRUE(classes.isValid());
    const auto device = [&](const char* iName, const QByteArray& iType) {
        ASSERT_TRUE(QDir(classes.path()).mkpath(QString::fromLatin1(iName)));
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
    const std::pair<int, bool> cases[] = {{1, true},  {2, false},  {3, false}, {4, false},
                                          {10, true}, {11, false}, {0, false}, {-1, false}};
    for (const auto& [number, available] : cases)
        EXPECT_EQ(TSerialPortManager::IsSerialPortAvailable(number, classes.path()), available) << number;
}
