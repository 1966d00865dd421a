#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <QChar>
#include <QStringList>

#include <vector>

class IStrings;
using IStringsPtr = std::shared_ptr<IStrings>;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabBar;

// The line settings of one port as the page edits them.
struct TComPortConfig {
    quint8 fPort = 0;
    qint32 BaudRate = 9600;
    quint8 ByteSize = 8;
    QChar Parity = QLatin1Char('N');
    // 1, 1.5 or 2.
    double StopBits = 1;
    qint32 RxBuffer = 4096;
    qint32 TxBuffer = 4096;
};

// The line settings of the serial ports, one tab per port, kept in the "serial" category
// under the port's name. The ports take them when the program next opens them, so the page
// only writes them (SavePermanently).
class TSerialPortsConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TSerialPortsConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TSerialPortsConfigPageForm"))
public:
    TSerialPortsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    // Replaces the ports shown by these, each with its stored settings; the creation takes
    // the serial port manager's list.
    void LoadPorts(const IStringsPtr& iPorts);

    const QStringList& GetPorts() const { return fPorts; }
    const std::vector<TComPortConfig>& GetConfig() const { return fConfig; }
    QTabBar* GetTabs() const { return tcComPorts; }
    QComboBox* GetBaudRateBox() const { return cbBaudRate; }
    QComboBox* GetByteSizeBox() const { return cbByteSize; }
    QComboBox* GetParityBox() const { return cbParity; }
    QComboBox* GetStopBitsBox() const { return cbStopBits; }
    QLineEdit* GetRxBufferEdit() const { return edRxBuffer; }
    QLineEdit* GetTxBufferEdit() const { return edTxBuffer; }

protected:
    void FormCreate() override;

private:
    void ShowPort();
    void Edited();

    QStringList fPorts;
    std::vector<TComPortConfig> fConfig;
    // While the controls take a port's values, their change events write nothing.
    bool fShowing = false;

    QWidget* pnlPorts;
    QTabBar* tcComPorts;
    QGroupBox* gbSettings;
    QComboBox* cbBaudRate;
    QComboBox* cbByteSize;
    QComboBox* cbParity;
    QComboBox* cbStopBits;
    QLineEdit* edRxBuffer;
    QLineEdit* edTxBuffer;
};
