/*
 * Edits the settings of several serial ports through one set of fields. fPorts, fConfig and the
 * tabs run in parallel: the same index means the same port in all three. LoadPorts fills them from
 * the configuration, ShowPort copies the selected port's entry into the fields, and Edited copies
 * the fields back after a change. fShowing marks the times when the code itself changes tabs or
 * fields, so that those signals are not taken for the user's edits. SavePermanently writes the
 * entries from memory, whichever tab is selected.
 */
#include "GUI/Settings/Miscellaneous/SerialPortsConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString cSerialCategory = QStringLiteral("serial");
constexpr qint32 cInvalidBaudRate = 9600;
// These two numbers replace a text that is no number. They are not the defaults for a missing
// entry: a buffer size not found in the store is read as 4096, one typed as "abc" becomes 10240.
constexpr qint32 cInvalidBufferSize = 10240;

// The comparison is exact, and other texts count as one stop bit: "1.5" gives 1.5, but "2.0" gives
// 1.
double StopBitsOf(const QString& iText) {
    if (iText == QStringLiteral("2"))
        return 2;
    if (iText == QStringLiteral("1.5"))
        return 1.5;
    return 1;
}

// The counterpart of StopBitsOf. Comparing doubles with == works here because 1.5 and 2 have exact
// binary values.
QString StopBitsText(double iValue) {
    if (iValue == 2)
        return QStringLiteral("2");
    if (iValue == 1.5)
        return QStringLiteral("1.5");
    return QStringLiteral("1");
}

// Spaces around the number are ignored. An empty text, letters or a number too large for 32 bits
// give the default: " 4096 " is 4096, while "4k" and "3000000000" are not accepted.
qint32 NumberOr(const QString& iText, qint32 iDefault) {
    bool ok = false;
    const qint32 value = iText.trimmed().toInt(&ok);
    return ok ? value : iDefault;
}

QComboBox* NewList(QWidget* iParent, const char* iName, const QStringList& iItems, bool iEditable) {
    auto* box = new QComboBox(iParent);
    box->setObjectName(QString::fromUtf8(iName));
    box->setEditable(iEditable);
    box->addItems(iItems);
    return box;
}

} // namespace

QString TSerialPortsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Serial Ports")});
}

TSerialPortsConfigPageForm::TSerialPortsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    pnlPorts = new QWidget(pnlMain);
    pnlPorts->setObjectName(QStringLiteral("pnlPorts"));
    auto* ports = new QVBoxLayout(pnlPorts);
    ports->setContentsMargins(0, 0, 0, 0);
    tcComPorts = new QTabBar(pnlPorts);
    tcComPorts->setObjectName(QStringLiteral("tcComPorts"));
    tcComPorts->setExpanding(false);
    ports->addWidget(tcComPorts);

    gbSettings = new QGroupBox(Translate("Settings"), pnlPorts);
    gbSettings->setObjectName(QStringLiteral("gbSettings"));
    auto* form = new QFormLayout(gbSettings);
    cbBaudRate = NewList(gbSettings, "cbBaudRate",
                         {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}, true);
    cbByteSize = NewList(gbSettings, "cbByteSize", {"7", "8"}, false);
    cbParity = NewList(gbSettings, "cbParity", {"N", "E", "O", "M", "S"}, false);
    cbStopBits = NewList(gbSettings, "cbStopBits", {"1", "1.5", "2"}, false);
    edRxBuffer = new QLineEdit(gbSettings);
    edRxBuffer->setObjectName(QStringLiteral("edRxBuffer"));
    edTxBuffer = new QLineEdit(gbSettings);
    edTxBuffer->setObjectName(QStringLiteral("edTxBuffer"));
    form->addRow(Translate("Baud rate:"), cbBaudRate);
    form->addRow(Translate("Byte size:"), cbByteSize);
    form->addRow(Translate("Parity:"), cbParity);
    form->addRow(Translate("Stop bits:"), cbStopBits);
    form->addRow(Translate("Receive Buffer:"), edRxBuffer);
    form->addRow(Translate("Transmit Buffer:"), edTxBuffer);
    ports->addWidget(gbSettings);
    ports->addStretch(1);
    layout->addWidget(pnlPorts);

    connect(tcComPorts, &QTabBar::currentChanged, this, [this] { ShowPort(); });
    // The six fields share one handler, which takes over the whole entry and need not know which
    // field changed.
    const auto edited = [this] { Edited(); };
    // The baud rate can be typed, so its text is watched and each keystroke counts. The three
    // fixed lists can only change by their index.
    connect(cbBaudRate, &QComboBox::currentTextChanged, this, edited);
    connect(cbByteSize, &QComboBox::currentIndexChanged, this, edited);
    connect(cbParity, &QComboBox::currentIndexChanged, this, edited);
    connect(cbStopBits, &QComboBox::currentIndexChanged, this, edited);
    connect(edRxBuffer, &QLineEdit::textChanged, this, edited);
    connect(edTxBuffer, &QLineEdit::textChanged, this, edited);
}

void TSerialPortsConfigPageForm::FormCreate() {
    TBaseConfigPageForm::FormCreate();
    LoadPorts(fInstance->GetSerialPortManager()->GetPortList());
}

void TSerialPortsConfigPageForm::LoadPorts(const IStringsPtr& iPorts) {
    // Removing tabs changes the current one and so calls ShowPort. The flag keeps it from loading
    // fields for ports that are about to be dropped.
    fShowing = true;
    while (tcComPorts->count() > 0)
        tcComPorts->removeTab(0);
    fShowing = false;
    fPorts.clear();
    fConfig.clear();
    IConfiguration& config = *fInstance->GetConfig();
    // A null list counts as an empty one. A port without stored entries gets 9600 baud, 8 bits,
    // parity N, 1 stop bit and buffers of 4096.
    for (int i = 0; iPorts && i < iPorts->GetCount(); ++i) {
        const QString port = iPorts->GetItem(i);
        TComPortConfig settings;
        settings.BaudRate = config.ReadInteger(cSerialCategory, port, QStringLiteral("BaudRate"), 9600);
        settings.ByteSize = quint8(config.ReadInteger(cSerialCategory, port, QStringLiteral("ByteSize"), 8));
        const QString parity =
            config.ReadString(cSerialCategory, port, QStringLiteral("Parity"), QStringLiteral("N"));
        // Only the first character counts, so a stored "Even" becomes E. An empty text has no
        // first character and is replaced by N.
        settings.Parity = parity.isEmpty() ? QLatin1Char('N') : parity.at(0);
        settings.StopBits = StopBitsOf(
            config.ReadString(cSerialCategory, port, QStringLiteral("StopBits"), QStringLiteral("1")));
        settings.RxBuffer = config.ReadInteger(cSerialCategory, port, QStringLiteral("RxBuffer"), 4096);
        settings.TxBuffer = config.ReadInteger(cSerialCategory, port, QStringLiteral("TxBuffer"), 4096);
        fPorts << port;
        fConfig.push_back(settings);
    }
    // The tabs come last, when fConfig already has an entry for each of them. Adding the first tab
    // makes it current and calls ShowPort, which the flag stops before it fills the fields.
    fShowing = true;
    for (const QString& port : std::as_const(fPorts))
        tcComPorts->addTab(port);
    fShowing = false;
    if (tcComPorts->count() > 0)
        tcComPorts->setCurrentIndex(0);
    // This call is needed because tab 0 is usually current already, and selecting it again sends
    // no signal. Without ports it hides the panel.
    ShowPort();
}

void TSerialPortsConfigPageForm::ShowPort() {
    const int index = tcComPorts->currentIndex();
    // This test stands before the one for fShowing, so the panel appears and disappears correctly
    // even while the tabs are being rebuilt.
    if (tcComPorts->count() == 0 || index < 0) {
        pnlPorts->hide();
        return;
    }
    pnlPorts->show();
    if (fShowing)
        return;
    const TComPortConfig settings = fConfig[std::size_t(index)];
    // Each field set below sends a change signal. Without the flag, Edited would run after the
    // baud rate alone and copy the five other fields, still those of the previous port, into this
    // port's entry.
    fShowing = true;
    cbBaudRate->setCurrentText(QString::number(settings.BaudRate));
    const int byteSize = cbByteSize->findText(QString::number(settings.ByteSize));
    // findText gives -1 for a value that is not in the list, and the first row is shown instead: a
    // stored 5 appears as 7. The entry keeps its 5 until the user edits a field of this port, as
    // Edited then takes over what the fields show.
    cbByteSize->setCurrentIndex(byteSize < 0 ? 0 : byteSize);
    const int parity = cbParity->findText(QString(settings.Parity));
    cbParity->setCurrentIndex(parity < 0 ? 0 : parity);
    // No test for -1 is needed, because StopBitsText returns only the three texts that this list
    // contains.
    cbStopBits->setCurrentIndex(cbStopBits->findText(StopBitsText(settings.StopBits)));
    edRxBuffer->setText(QString::number(settings.RxBuffer));
    edTxBuffer->setText(QString::number(settings.TxBuffer));
    fShowing = false;
}

void TSerialPortsConfigPageForm::Edited() {
    const int index = tcComPorts->currentIndex();
    // Changes made by ShowPort are ignored, and so are those that come while no tab is selected or
    // the index has no entry.
    if (fShowing || index < 0 || std::size_t(index) >= fConfig.size())
        return;
    TComPortConfig& settings = fConfig[std::size_t(index)];
    // A baud rate that is no number is kept as 9600, while the box goes on showing what was typed.
    // The buffers below work the same way with 10240.
    settings.BaudRate = NumberOr(cbBaudRate->currentText(), cInvalidBaudRate);
    settings.ByteSize = quint8(cbByteSize->currentText().toInt());
    const QString parity = cbParity->currentText();
    settings.Parity = parity.isEmpty() ? QLatin1Char('N') : parity.at(0);
    settings.StopBits = StopBitsOf(cbStopBits->currentText());
    settings.RxBuffer = NumberOr(edRxBuffer->text(), cInvalidBufferSize);
    settings.TxBuffer = NumberOr(edTxBuffer->text(), cInvalidBufferSize);
}

// Ports that were not touched are written as well, so defaults used for missing entries become
// stored values.
void TSerialPortsConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    for (std::size_t i = 0; i < fConfig.size(); ++i) {
        const QString& port = fPorts[qsizetype(i)];
        const TComPortConfig& settings = fConfig[i];
        config.WriteInteger(cSerialCategory, port, QStringLiteral("BaudRate"), settings.BaudRate);
        config.WriteInteger(cSerialCategory, port, QStringLiteral("ByteSize"), settings.ByteSize);
        config.WriteString(cSerialCategory, port, QStringLiteral("Parity"), QString(settings.Parity));
        // The stop bits are stored as text in the form StopBitsOf reads, so that 1.5 comes back
        // unchanged at the next load.
        config.WriteString(cSerialCategory, port, QStringLiteral("StopBits"),
                           StopBitsText(settings.StopBits));
        config.WriteInteger(cSerialCategory, port, QStringLiteral("RxBuffer"), settings.RxBuffer);
        config.WriteInteger(cSerialCategory, port, QStringLiteral("TxBuffer"), settings.TxBuffer);
    }
}
