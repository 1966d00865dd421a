/*
 * Builds the settings page around the encoder object that the streaming module already holds, with
 * one tab each for connections, options and sound processing. The connection and DSP sub-forms
 * receive the encoder's own lists, while the option boxes and number fields are copies filled once
 * in the constructor. Save pushes those copies into the encoder through its setters.
 * SavePermanently then reads everything back from the encoder and writes it to the configuration,
 * so the encoder, not the widgets, is the source of what gets stored.
 */
#include "modules/BassStreaming/BassStreamingConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "modules/BassAudio/DSP/BassDSPPluginsConfigPage.h"
#include "modules/BassStreaming/BassStreamingEncoder.h"
#include "modules/BassStreaming/EncoderConnectionsConfigPageForm.h"
#include "modules/BassStreaming/EncoderSpinBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("encoder");
const QString cGeneral = QStringLiteral("General");

} // namespace

QString TBassStreamingConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Encoder")});
}

// fEncoder is initialised from fModule, so fModule has to stay declared before it in the class.
// The body builds the widgets first, then loads the encoder's values, and connects the tab signal
// last.
TBassStreamingConfigPageForm::TBassStreamingConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime),
      fModule(FindModule<IBassStreamingModule>(iInstance, true)), fEncoder(fModule->GetEncoder()) {
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* tsConnections = new QWidget(pcMain);
    tsConnections->setObjectName(QStringLiteral("tsConnections"));
    auto* connectionsLayout = new QVBoxLayout(tsConnections);
    pcMain->addTab(tsConnections, Translate("Connections"));

    auto* tsOptions = new QWidget(pcMain);
    tsOptions->setObjectName(QStringLiteral("tsOptions"));
    auto* optionsLayout = new QVBoxLayout(tsOptions);
    auto* gbOptions = new QGroupBox(Translate("Options"), tsOptions);
    clbOptions = OptionList<TEncoderOption>(gbOptions, QStringLiteral("clbOptions"));
    (new QVBoxLayout(gbOptions))->addWidget(clbOptions);
    optionsLayout->addWidget(gbOptions);
    auto* gbSettings = new QGroupBox(Translate("Settings"), tsOptions);
    auto* settings = new QFormLayout(gbSettings);
    edSamplerate = new QLineEdit(QStringLiteral("44100"), gbSettings);
    edSamplerate->setObjectName(QStringLiteral("edSamplerate"));
    settings->addRow(Translate("Sample rate:"), edSamplerate);
    edDuckLevel = NewSpinBox(gbSettings, "edDuckLevel", -200, 0, 1);
    settings->addRow(Translate("Ducking level (dB):"), edDuckLevel);
    edDuckSpeed = NewSpinBox(gbSettings, "edDuckSpeed", 0, 2000, 50);
    settings->addRow(Translate("Ducking speed (ms):"), edDuckSpeed);
    edHighPriorityFadeDuration = NewSpinBox(gbSettings, "edHighPriorityFadeDuration", 0, 10000, 50);
    settings->addRow(Translate("High priority fade length (ms):"), edHighPriorityFadeDuration);
    optionsLayout->addWidget(gbSettings);
    pcMain->addTab(tsOptions, Translate("Options"));

    auto* tsSound = new QWidget(pcMain);
    tsSound->setObjectName(QStringLiteral("tsSoundProcessing"));
    auto* soundLayout = new QVBoxLayout(tsSound);
    tcDSPPlugins = new QTabBar(tsSound);
    tcDSPPlugins->setObjectName(QStringLiteral("tcDSPPlugins"));
    // The tab order is a contract with ShowDSPChain: the hooks come first, then the inputs, both
    // in enum order. An extra hook also needs cDSPHookCount raised, or the input tabs would be
    // mapped to the wrong chains.
    for (int i = 0; i < EnumCount<TEncoderDSPHook>(); ++i)
        tcDSPPlugins->addTab(Translate(TEnum<TEncoderDSPHook>::ToCaption(TEncoderDSPHook(i))));
    for (int i = 0; i < EnumCount<TEncoderInput>(); ++i)
        tcDSPPlugins->addTab(Translate(TEnum<TEncoderInput>::ToCaption(TEncoderInput(i))));
    tcDSPPlugins->setCurrentIndex(0);
    soundLayout->addWidget(tcDSPPlugins);
    fDSPPage = CreateInstanceForm<TBassDSPPluginsConfigPageForm>(tsSound, fInstance, fRuntime);
    // Plain widget flags embed the form in the tab instead of giving it a window of its own. Qt
    // may hide a widget when its flags change, so show() has to come afterwards.
    fDSPPage->setWindowFlags(Qt::Widget);
    soundLayout->addWidget(fDSPPage, 1);
    fDSPPage->show();
    pcMain->addTab(tsSound, Translate("Sound Processing"));

    fConnectionsPage =
        CreateInstanceForm<TEncoderConnectionsConfigPageForm>(tsConnections, fInstance, fRuntime);
    fConnectionsPage->setWindowFlags(Qt::Widget);
    connectionsLayout->addWidget(fConnectionsPage);
    // The sub-form works on the encoder's own list, which is why Save has no step that copies
    // connections back.
    fConnectionsPage->SetList(fEncoder->GetConnections());
    fConnectionsPage->show();

    edDuckLevel->setValue(fEncoder->GetDuckLevel());
    edDuckSpeed->setValue(fEncoder->GetDuckSpeed());
    edHighPriorityFadeDuration->setValue(fEncoder->GetHighPriorityFadeDuration());
    edSamplerate->setText(QString::number(fEncoder->GetSamplerate()));
    ShowOptions(clbOptions, fEncoder->GetOptions());
    // The first chain is shown by hand because the signal is connected only on the next line. A
    // QTabBar already emits currentChanged when its first tab is added, and at that time fDSPPage
    // was still null.
    ShowDSPChain(0);
    connect(tcDSPPlugins, &QTabBar::currentChanged, this, [this](int iTab) { ShowDSPChain(iTab); });
}

TBassStreamingConfigPageForm::~TBassStreamingConfigPageForm() {
    FormDestroy();
}

// Maps a tab index to a chain by taking the hooks off the front. With one hook, tab 0 is hook 0,
// tab 1 is input 0 and tab 3 is input 2. Qt reports -1 when no tab is current, and the list on
// display then stays.
void TBassStreamingConfigPageForm::ShowDSPChain(int iTab) {
    if (iTab < 0)
        return;
    fDSPPage->SetList(iTab < cDSPHookCount
                          ? fEncoder->GetDSPPlugins(TEncoderDSPHook(iTab))
                          : fEncoder->GetInputDSPPlugins(TEncoderInput(iTab - cDSPHookCount)));
}

void TBassStreamingConfigPageForm::Save() {
    TBaseConfigPageForm::Save();
    // Text still being typed is turned into the spin box's value first, so that value() below
    // returns what the user sees.
    for (QSpinBox* spin : {edDuckLevel, edDuckSpeed, edHighPriorityFadeDuration})
        spin->interpretText();
    // The cast is to a reference, so an encoder that is not an IUpdateObject raises std::bad_cast
    // instead of giving a null pointer.
    auto& encoder = dynamic_cast<IUpdateObject&>(*fEncoder);
    // Held over all the setters, so that they form one update of the encoder.
    TUpdateObject::TUpdateLocker lock(encoder);
    fEncoder->SetOptions(CheckedSet<TEncoderOption>(clbOptions));
    // Text that is not a whole number, such as an empty field or "abc", leaves the encoder's rate
    // as it was, while " 48000 " is trimmed and accepted.
    bool valid = false;
    const int rate = edSamplerate->text().trimmed().toInt(&valid);
    if (valid)
        fEncoder->SetSamplerate(rate);
    fEncoder->SetDuckLevel(edDuckLevel->value());
    fEncoder->SetDuckSpeed(edDuckSpeed->value());
    fEncoder->SetHighPriorityFadeDuration(edHighPriorityFadeDuration->value());
}

// Reads from the encoder rather than the widgets, so an edit in a number field counts only once
// Save has handed it over. The lock keeps the values from changing between the individual writes.
void TBassStreamingConfigPageForm::SavePermanently() {
    TBaseConfigPageForm::SavePermanently();
    auto& encoder = dynamic_cast<IUpdateObject&>(*fEncoder);
    TUpdateObject::TUpdateLocker lock(encoder);
    IConfiguration& config = *fInstance->GetConfig();
    const IEncoderConnectionListPtr connections = fEncoder->GetConnections();
    config.WriteMultiSectionValues(cCategory, connections->GetSectionPrefix(), connections->GetConfig());
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("Samplerate"), fEncoder->GetSamplerate());
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("DuckLevel"), fEncoder->GetDuckLevel());
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("DuckSpeed"), fEncoder->GetDuckSpeed());
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("HighPriorityFadeDuration"),
                        fEncoder->GetHighPriorityFadeDuration());
    WriteOnOffSet(config, cCategory, QStringLiteral("Options"), fEncoder->GetOptions());
    // A chain the encoder does not have is skipped, and nothing is written for its sections. The
    // prefixes come from the same static functions the encoder uses when it loads its chains, so
    // the two sides cannot drift apart.
    for (int i = 0; i < EnumCount<TEncoderInput>(); ++i)
        if (const IBassDSPPluginListPtr chain = fEncoder->GetInputDSPPlugins(TEncoderInput(i)))
            config.WriteMultiSectionValues(cCategory,
                                           TBassStreamingEncoder::InputDSPSectionPrefix(TEncoderInput(i)),
                                           chain->GetConfig());
    for (int i = 0; i < EnumCount<TEncoderDSPHook>(); ++i)
        if (const IBassDSPPluginListPtr chain = fEncoder->GetDSPPlugins(TEncoderDSPHook(i)))
            config.WriteMultiSectionValues(
                cCategory, TBassStreamingEncoder::DSPSectionPrefix(TEncoderDSPHook(i)), chain->GetConfig());
}
