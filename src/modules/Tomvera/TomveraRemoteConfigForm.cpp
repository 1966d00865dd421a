/*
 * Adds an "Advanced" page for the library's options to the common console dialog and connects the
 * dialog's command table to the remote's signals. The base class handles its own pages and calls
 * GetSwitchCommand and SetSwitchCommand with table rows. DoLoad and DoSave run the base class's
 * part first and then translate between the one read mode number and the two controls that show
 * it.
 */
#include "modules/Tomvera/TomveraRemoteConfigForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

// The base class gets the window title, the heading of the signal column, the number of rows and a
// function that labels a row: row 0 is labelled 1, the last row 38.
TTomveraRemoteConfigForm::TTomveraRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   void* iData, IInterfacePtr iObject)
    : TTomveraRemoteConfigFormBase(iOwner, iInstance, iData, std::move(iObject),
                                   Translate("VELMAR Tomvera Configuration"), Translate("SW #"),
                                   TOMVERA_SW_MAX,
                                   [](int iRow) { return QString::number(iRow + TOMVERA_SW_MIN); }) {
    auto* tsAdvanced = new QWidget(GetPages());
    GetPages()->addTab(tsAdvanced, Translate("Advanced"));
    auto* advanced = new QFormLayout(tsAdvanced);
    cbReadMode = new QComboBox(tsAdvanced);
    cbReadMode->setObjectName(QStringLiteral("cbReadMode"));
    // The order matters: DoLoad and DoSave take index 0 as blocking and index 1 as non-blocking.
    cbReadMode->addItems({Translate("Blocking"), Translate("Non-blocking")});
    advanced->addRow(Translate("Read mode:"), cbReadMode);
    edTimeout = new QLineEdit(tsAdvanced);
    edTimeout->setObjectName(QStringLiteral("edTimeout"));
    advanced->addRow(Translate("Read timeout (ms):"), edTimeout);
    cbEnableLogging = new QCheckBox(Translate("Enable debug log file"), tsAdvanced);
    cbEnableLogging->setObjectName(QStringLiteral("cbEnableLogging"));
    advanced->addRow(QString(), cbEnableLogging);
}

// 2 for a Tomvera remote, 0 for any other object and for a null pointer.
int TTomveraRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ITomveraRemote>(iObject) ? 2 : 0;
}

QString TTomveraRemoteConfigForm::GetSwitchCommand(int iRow, bool iOn) {
    // Rows count from 0 and signals from 1; a row past the table would make the remote raise
    // ERangeError.
    const int signal = iRow + TOMVERA_SW_MIN;
    return iOn ? fRemote->GetSwitchOnCommand(signal) : fRemote->GetSwitchOffCommand(signal);
}

void TTomveraRemoteConfigForm::SetSwitchCommand(int iRow, bool iOn, const QString& iValue) {
    const int signal = iRow + TOMVERA_SW_MIN;
    if (iOn)
        fRemote->SetSwitchOnCommand(signal, iValue);
    else
        fRemote->SetSwitchOffCommand(signal, iValue);
}

void TTomveraRemoteConfigForm::DoLoad() {
    TTomveraRemoteConfigFormBase::DoLoad();
    const qint32 readMode = fRemote->GetReadMode();
    cbReadMode->setCurrentIndex(readMode == -1 ? 0 : 1);
    // Blocking reads have no time-out, so the edit stays empty instead of showing -1.
    edTimeout->setText(readMode == -1 ? QString() : QString::number(readMode));
    cbEnableLogging->setChecked(fRemote->GetEnableLogging());
}

void TTomveraRemoteConfigForm::DoSave() {
    TTomveraRemoteConfigFormBase::DoSave();
    bool ok = false;
    const qint32 timeout = edTimeout->text().trimmed().toInt(&ok);
    // Blocking saves -1 whatever the edit holds. Non-blocking saves the number, so " 500 " gives
    // 500, and 0 when the text is empty or not a number.
    fRemote->SetReadMode(cbReadMode->currentIndex() == 0 ? -1 : ok ? timeout : 0);
    fRemote->SetEnableLogging(cbEnableLogging->isChecked());
}
