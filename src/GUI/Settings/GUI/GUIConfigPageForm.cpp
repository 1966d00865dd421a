#include "GUI/Settings/GUI/GUIConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/MainWindow/MainFormOption.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString cCategory = QStringLiteral("gui");
const QString cMainWindowSection = QStringLiteral("MainWindow");
const QString cGeneralSection = QStringLiteral("General");
const QString cProgressBarSection = QStringLiteral("ProgressBar");

} // namespace

QString TGUIConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("GUI"), QStringLiteral("General")});
}

TGUIConfigPageForm::TGUIConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* grid = new QGridLayout;
    const auto addRow = [&](int iRow, const char* iCaption, QWidget* iField, QWidget* iUnit = nullptr) {
        grid->addWidget(new QLabel(Translate(iCaption), pnlMain), iRow, 0);
        grid->addWidget(iField, iRow, 1);
        if (iUnit)
            grid->addWidget(iUnit, iRow, 2);
    };
    cbMonitor = new QComboBox(pnlMain);
    cbMonitor->setObjectName(QStringLiteral("cbMonitor"));
    addRow(0, "Window position:", cbMonitor);
    cbLocale = new QComboBox(pnlMain);
    cbLocale->setObjectName(QStringLiteral("cbLocale"));
    // A code without a catalogue here may still have one on the machine that runs the playout.
    cbLocale->setEditable(true);
    cbLocale->setInsertPolicy(QComboBox::NoInsert);
    addRow(1, "Show GUI in language:", cbLocale);
    seUpdateInterval = new QSpinBox(pnlMain);
    seUpdateInterval->setObjectName(QStringLiteral("seUpdateInterval"));
    seUpdateInterval->setRange(1, 32000);
    addRow(2, "Global progress bar update interval:", seUpdateInterval, new QLabel(Translate("ms"), pnlMain));
    edClockFormat = new QLineEdit(pnlMain);
    edClockFormat->setObjectName(QStringLiteral("edClockFormat"));
    addRow(3, "Clock time format:", edClockFormat);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* gbOptions = new QGroupBox(Translate("Options"), pnlMain);
    auto* options = new QVBoxLayout(gbOptions);
    clbOptions = new QListWidget(gbOptions);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    options->addWidget(clbOptions);
    layout->addWidget(gbOptions, 1);

    IConfiguration& config = *fInstance->GetConfig();
    cbMonitor->addItem(Translate("Default"));
    const int monitors = int(QGuiApplication::screens().size());
    for (int n = 1; n <= monitors; ++n)
        cbMonitor->addItem(Translate("Maximize on monitor %1").arg(n));
    const int monitor = config.ReadInteger(cCategory, cMainWindowSection, QStringLiteral("Monitor"), 0);
    cbMonitor->setCurrentIndex(std::clamp(monitor, 0, cbMonitor->count() - 1));
    cbLocale->addItems(QStringList{QStringLiteral("en")} + AvailableLanguages());
    cbLocale->setEditText(config.ReadString(cCategory, cGeneralSection, QStringLiteral("Locale"), QString()));
    seUpdateInterval->setValue(
        config.ReadInteger(cCategory, cProgressBarSection, QStringLiteral("UpdateInterval"), 100));
    edClockFormat->setText(
        config.ReadString(cCategory, cGeneralSection, QStringLiteral("ClockFormat"), QStringLiteral("tt")));
    QStringList captions;
    for (int i = 0; i < EnumCount<TMainFormOption>(); ++i)
        captions << Translate(TEnum<TMainFormOption>::ToCaption(TMainFormOption(i)));
    FillCheckList(clbOptions, captions,
                  ReadOnOffSet(config, cCategory, cMainWindowSection, cDefaultMainFormOptions));
}

void TGUIConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    config.WriteInteger(cCategory, cMainWindowSection, QStringLiteral("Monitor"), cbMonitor->currentIndex());
    config.WriteString(cCategory, cGeneralSection, QStringLiteral("Locale"), cbLocale->currentText());
    config.WriteInteger(cCategory, cProgressBarSection, QStringLiteral("UpdateInterval"),
                        seUpdateInterval->value());
    config.WriteString(cCategory, cGeneralSection, QStringLiteral("ClockFormat"), edClockFormat->text());
    WriteOnOffSet(config, cCategory, cMainWindowSection, CheckedSet<TMainFormOption>(clbOptions));
}
