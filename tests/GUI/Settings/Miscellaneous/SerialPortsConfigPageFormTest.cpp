/*
 * Checks the serial port page against settings held in a test configuration, one tab for each
 * port. A test first puts values under the "serial" group, then opens the page on a list of port
 * names, drives its widgets and calls SavePermanently. The widgets are shared by all tabs, so
 * switching tabs decides which port's settings they show and edit. The results are read back from
 * the same configuration object that the instance was built on.
 */
#include "GUI/Settings/Miscellaneous/SerialPortsConfigPageForm.h"

#include "Classes/Lists/StringsAdapter.h"
#include "GUI/GUITestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SerialPortsConfigPageFormTest : public ::testing::Test {
protected:
    // The page was created on fInstance, so it is destroyed before the instance is finalized.
    void TearDown() override {
        fPage.reset();
        fInstance->Finalize();
    }
    // Stored values must be set before this call if the page is to show them, since the ports are
    // loaded here. A second call in one test would destroy the first page and leave its reference
    // dangling.
    TSerialPortsConfigPageForm& Open(const QStringList& iPorts) {
        fPage.reset(CreateInstanceForm<TSerialPortsConfigPageForm>(nullptr, fInstance, false));
        auto ports = std::make_shared<TStringsAdapter>();
        for (const QString& port : iPorts)
            ports->Add(port);
        fPage->LoadPorts(ports);
        fPage->show();
        return *fPage;
    }
    // The fallback "absent" tells a key that was not written from one written with an empty value.
    QString Stored(const char* iPort, const char* iKey) {
        return fConfig->ReadString("serial", iPort, iKey, "absent");
    }

    // Members are built in this order: MakeTestInstance takes fConfig, so fConfig has to come
    // first.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::unique_ptr<TSerialPortsConfigPageForm> fPage;
};

TEST_F(SerialPortsConfigPageFormTest, EachPortShowsItsStoredSettingsAndWritesThemBackAsTheyWereRead) {
    fConfig->Set("serial", "COM1", "BaudRate", "19200");
    fConfig->Set("serial", "COM1", "ByteSize", "7");
    fConfig->Set("serial", "COM1", "Parity", "Even");
    fConfig->Set("serial", "COM1", "StopBits", "1.5");
    // COM2 holds values that the page cannot show as they are: "3" for the stop bits, "5" for the
    // byte size and an empty parity. It has no baud rate or buffer sizes, so those fields show
    // defaults.
    fConfig->Set("serial", "COM2", "StopBits", "3");
    fConfig->Set("serial", "COM2", "ByteSize", "5");
    fConfig->Set("serial", "COM2", "Parity", "");
    TSerialPortsConfigPageForm& page = Open({"COM1", "COM2"});
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\Serial Ports");
    ASSERT_EQ(page.GetTabs()->count(), 2);
    EXPECT_EQ(page.GetTabs()->tabText(1), "COM2");
    EXPECT_EQ(page.GetBaudRateBox()->currentText(), "19200");
    EXPECT_EQ(page.GetByteSizeBox()->currentText(), "7");
    EXPECT_EQ(page.GetParityBox()->currentText(), "E");
    EXPECT_EQ(page.GetStopBitsBox()->currentText(), "1.5");
    EXPECT_EQ(page.GetRxBufferEdit()->text(), "4096");

    page.GetTabs()->setCurrentIndex(1);
    EXPECT_EQ(page.GetBaudRateBox()->currentText(), "9600");
    // A byte size the list does not offer shows its first entry; the stored value stays.
    EXPECT_EQ(page.GetByteSizeBox()->currentText(), "7");
    EXPECT_EQ(page.GetParityBox()->currentText(), "N");
    EXPECT_EQ(page.GetStopBitsBox()->currentText(), "1");
    EXPECT_EQ(page.GetTxBufferEdit()->text(), "4096");

    page.SavePermanently();
    EXPECT_EQ(Stored("COM1", "StopBits"), "1.5");
    EXPECT_EQ(Stored("COM1", "Parity"), "E");
    EXPECT_EQ(Stored("COM1", "ByteSize"), "7");
    EXPECT_EQ(Stored("COM1", "BaudRate"), "19200");
    // Unknown stop bits are replaced by what was shown, "3" becoming "1", while the byte size "5"
    // survives although the box showed "7". Parity is normalised too: "Even" comes back as "E" and
    // the empty text as "N".
    EXPECT_EQ(Stored("COM2", "StopBits"), "1");
    EXPECT_EQ(Stored("COM2", "ByteSize"), "5");
    EXPECT_EQ(Stored("COM2", "Parity"), "N");
    EXPECT_EQ(Stored("COM2", "RxBuffer"), "4096");
}

TEST_F(SerialPortsConfigPageFormTest, EditsGoToTheShownPortAndTextThatIsNoNumberStoresTheFallback) {
    TSerialPortsConfigPageForm& page = Open({"COM1", "COM2"});
    page.GetTabs()->setCurrentIndex(1);
    // Typing sends key events, which an input validator would filter, whereas setText bypasses
    // one. The fallback for bad buffer text is 10240, not the 4096 shown when nothing is stored.
    page.GetRxBufferEdit()->clear();
    QTest::keyClicks(page.GetRxBufferEdit(), "abc");
    page.GetTxBufferEdit()->setText("2048");
    page.GetBaudRateBox()->setCurrentText("fast");
    page.GetStopBitsBox()->setCurrentIndex(page.GetStopBitsBox()->findText("2"));
    page.GetParityBox()->setCurrentIndex(page.GetParityBox()->findText("M"));
    page.GetByteSizeBox()->setCurrentIndex(0);
    // Back and forth: the port's edits were kept in its own record.
    page.GetTabs()->setCurrentIndex(0);
    EXPECT_EQ(page.GetRxBufferEdit()->text(), "4096");
    page.GetTabs()->setCurrentIndex(1);
    EXPECT_EQ(page.GetRxBufferEdit()->text(), "10240");
    EXPECT_EQ(page.GetBaudRateBox()->currentText(), "9600");

    page.SavePermanently();
    EXPECT_EQ(Stored("COM2", "RxBuffer"), "10240");
    EXPECT_EQ(Stored("COM2", "TxBuffer"), "2048");
    EXPECT_EQ(Stored("COM2", "BaudRate"), "9600");
    EXPECT_EQ(Stored("COM2", "StopBits"), "2");
    EXPECT_EQ(Stored("COM2", "Parity"), "M");
    EXPECT_EQ(Stored("COM2", "ByteSize"), "7");
    EXPECT_EQ(Stored("COM1", "RxBuffer"), "4096");
    EXPECT_EQ(Stored("COM1", "StopBits"), "1");
}

TEST_F(SerialPortsConfigPageFormTest, WithoutPortsThePageShowsAndWritesNothing) {
    TSerialPortsConfigPageForm& page = Open({});
    // Open has already shown the page, so the hidden tab bar is the page's own doing and not the
    // effect of an unshown parent.
    EXPECT_FALSE(page.GetTabs()->isVisible());
    page.SavePermanently();
    EXPECT_TRUE(fConfig->GetSections("serial")->GetCount() == 0);
}

} // namespace
