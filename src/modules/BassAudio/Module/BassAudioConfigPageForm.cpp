/*
 * Builds the settings page from a table of numeric rows and a list of option boxes, fills it from
 * the running audio module, and hands changes back. Each row pairs an edit with a spin box, and
 * the spin box holds the value that counts: typed numbers reach it through a signal, and Save
 * reads the spin boxes, not the edits. Save writes to the module, while SavePermanently copies the
 * module's state to the configuration, so changes made on the page are stored only when Save has
 * run first.
 */
#include "modules/BassAudio/Module/BassAudioConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Module/BassAudioModuleInterface.h"
#include "Platform/Sound/Library/SoundLibraryVersions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

const QString cCategory = QStringLiteral("bass");
const QString cGeneral = QStringLiteral("General");

// Without an asynchronous file buffer of its own the sound layer decodes ahead of the
// renderer; the size shown where none is configured.
constexpr int cDefaultAsyncFileBuffer = 65536;

// Min, Max and Step are in the unit the label shows, which for the timeouts and the file buffer is
// not the unit the module holds.
struct TRowInfo {
    const char* Name;
    const char* Label;
    int Min;
    int Max;
    int Step;
};

// Indexed by TRow, so the order here must be that of the enum: the constructor uses one index for
// the table, the widgets and the start values.
const TRowInfo cRows[TBassAudioConfigPageForm::rCount] = {
    {"UpdatePeriod", "Update period (ms):", 5, 100, 1},
    {"NetworkBuffer", "Network buffer size (ms):", 0, 32767, 100},
    {"NetworkPreBuffer", "Network pre-buffer amount (%):", 0, 32767, 1},
    {"NetworkConnectionTimeout", "Network connection timeout (seconds):", 0, 32767, 1},
    {"NetworkReadTimeout", "Network read timeout (seconds):", 0, 32767, 1},
    {"AsyncFileBuffer", "Asynchronous file buffer (kB):", 0, 16384, 4},
    {"DefaultRecordingPrebufferLength", "Default recording pre-buffer length (ms):", 0, 10000, 1}};

QString VersionLine(const QString& iFormat, const QString& iName, const std::array<std::uint8_t, 4>& iParts) {
    return iFormat.arg(iName).arg(iParts[0]).arg(iParts[1]).arg(iParts[2]).arg(iParts[3]);
}

} // namespace

QString TBassAudioConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Audio Settings"), QStringLiteral("General")});
}

// Builds the widgets first and loads the values last, once the rows and options exist. The widgets
// belong to their Qt parents, so the raw pointers kept here need no delete.
TBassAudioConfigPageForm::TBassAudioConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime),
      fModule(FindModule<IBassAudioModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* settings = new QWidget(pcMain);
    settings->setObjectName(QStringLiteral("tsSettings"));
    pcMain->addTab(settings, Translate("Settings"));
    auto* settingsLayout = new QVBoxLayout(settings);
    auto* performance = new QGroupBox(Translate("Performance"), settings);
    performance->setObjectName(QStringLiteral("gbPerformance"));
    settingsLayout->addWidget(performance);
    auto* grid = new QGridLayout(performance);
    for (int i = 0; i < rCount; ++i) {
        const TRowInfo& row = cRows[i];
        auto* label = new QLabel(Translate(row.Label), performance);
        auto* edit = new QLineEdit(performance);
        edit->setObjectName(QStringLiteral("ed") + QLatin1String(row.Name));
        edit->setFixedWidth(64);
        label->setBuddy(edit);
        auto* upDown = new QSpinBox(performance);
        upDown->setObjectName(QStringLiteral("ud") + QLatin1String(row.Name));
        upDown->setRange(row.Min, row.Max);
        upDown->setSingleStep(row.Step);
        // Only its arrows show: the edit beside it holds the number.
        upDown->setFixedWidth(18);
        grid->addWidget(label, i, 0);
        auto* field = new QHBoxLayout();
        field->setSpacing(0);
        field->addWidget(edit);
        field->addWidget(upDown);
        field->addStretch(1);
        grid->addLayout(field, i, 1);
        // Connected after setRange, whose own change of value, such as 0 to 5 for the update
        // period, therefore does not reach the edit.
        connect(upDown, &QSpinBox::valueChanged, edit,
                [edit](int iValue) { edit->setText(QString::number(iValue)); });
        // A typed number moves the arrows (within their range); other text leaves them.
        connect(edit, &QLineEdit::textEdited, upDown, [upDown](const QString& iText) {
            bool ok = false;
            const int value = iText.trimmed().toInt(&ok);
            if (ok) {
                // Without the blocker the connection above would rewrite the edit while the user
                // types. With 200 typed as update period, the edit keeps that text while the spin
                // box, and thus Save, takes 100.
                const QSignalBlocker block(upDown);
                upDown->setValue(value);
            }
        });
        fEdits[size_t(i)] = edit;
        fUpDowns[size_t(i)] = upDown;
    }
    grid->setColumnStretch(2, 1);
    // The sound layer decodes every file ahead on a thread of its own: there is no buffer of
    // file bytes to size, and the row only shows a configured value.
    fEdits[rAsyncFileBuffer]->setEnabled(false);
    fUpDowns[rAsyncFileBuffer]->setEnabled(false);

    auto* options = new QGroupBox(Translate("Options"), settings);
    options->setObjectName(QStringLiteral("gbOptions"));
    settingsLayout->addWidget(options, 1);
    auto* optionsLayout = new QVBoxLayout(options);
    lbOptions = new QListWidget(options);
    lbOptions->setObjectName(QStringLiteral("lbOptions"));
    optionsLayout->addWidget(lbOptions);
    // Item i stands for TBassOption(i) here, where the boxes are ticked below and in Save, so the
    // list must stay in this order.
    for (int i = 0; i < EnumCount<TBassOption>(); ++i) {
        auto* item = new QListWidgetItem(Translate(TEnum<TBassOption>::ToCaption(TBassOption(i))), lbOptions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }

    lbInfo = new QListWidget(pcMain);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    pcMain->addTab(lbInfo, Translate("Info"));

    // Each edit shows its number even where it is the up-down's minimum.
    const TNetworkOptions network = fModule->GetNetworkOptions();
    // In the order of TRow and converted to the unit of each row: a timeout of 5000 ms becomes 5,
    // and an absent file buffer 65536 / 1024 = 64.
    const int values[rCount] = {fModule->GetUpdatePeriod(),
                                network.BufferMs,
                                network.PreBufferPercent,
                                network.ConnectTimeoutMs / 1000,
                                network.ReadTimeoutMs / 1000,
                                fModule->GetAsyncFileBuffer().value_or(cDefaultAsyncFileBuffer) / 1024,
                                fModule->GetDefaultRecordingPrebufferLength()};
    for (int i = 0; i < rCount; ++i) {
        // A value outside its row is shown at the nearest bound: a period of 3 becomes 5.
        fUpDowns[size_t(i)]->setValue(std::clamp(values[i], cRows[i].Min, cRows[i].Max));
        // valueChanged is not emitted when the spin box already holds the value, so the text is
        // set directly as well.
        fEdits[size_t(i)]->setText(QString::number(fUpDowns[size_t(i)]->value()));
    }
    const TBassOptions current = fModule->GetOptions();
    for (int i = 0; i < EnumCount<TBassOption>(); ++i)
        lbOptions->item(i)->setCheckState(current.Contains(TBassOption(i)) ? Qt::Checked : Qt::Unchecked);
    FillInfo();
}

void TBassAudioConfigPageForm::FillInfo() {
    const QString format = QStringLiteral("%1 Version %2.%3.%4.%5");
    for (const TSoundLibraryVersion& library : SoundLibraryVersions())
        lbInfo->addItem(VersionLine(format, library.Name, library.Parts));
    lbInfo->addItem(QString());
    const IStringsPtr plugins = fModule->GetPlugins();
    // Without plug-ins the list ends after the blank line above, and the heading is not added.
    if (plugins->GetCount() == 0)
        return;
    lbInfo->addItem(Translate("Plugins:"));
    lbInfo->addItem(QString());
    for (int i = 0; i < plugins->GetCount(); ++i) {
        // The decoder reads every format itself: no add-on has a version or formats of its own.
        lbInfo->addItem(VersionLine(QStringLiteral("* %1, Version %2.%3.%4.%5"), plugins->GetItem(i), {}));
        lbInfo->addItem(QString());
    }
}

// The file buffer row is left out, since it is disabled and only displays a value.
void TBassAudioConfigPageForm::Save() {
    fModule->SetUpdatePeriod(fUpDowns[rUpdatePeriod]->value());
    // Starts from the module's present options, so that the fields without a row, such as the user
    // agent, go back unchanged.
    TNetworkOptions network = fModule->GetNetworkOptions();
    network.BufferMs = fUpDowns[rNetworkBuffer]->value();
    network.PreBufferPercent = fUpDowns[rNetworkPreBuffer]->value();
    // Seconds back to milliseconds; the row's maximum gives 32767 * 1000 = 32767000, which fits an
    // int.
    network.ConnectTimeoutMs = fUpDowns[rConnectionTimeout]->value() * 1000;
    network.ReadTimeoutMs = fUpDowns[rReadTimeout]->value() * 1000;
    fModule->SetNetworkOptions(network);
    fModule->SetDefaultRecordingPrebufferLength(fUpDowns[rRecordingPrebuffer]->value());
    // Built from empty, so an option whose box is cleared drops out of the module's set.
    TBassOptions options;
    for (int i = 0; i < EnumCount<TBassOption>(); ++i)
        if (lbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(TBassOption(i));
    fModule->SetOptions(options);
}

// The keys are the ones TBassAudioModule::ApplyGeneralSettings reads at start-up, and the timeouts
// are stored in milliseconds as it takes them: 30 seconds on the page is stored as 30000.
void TBassAudioConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    const TNetworkOptions network = fModule->GetNetworkOptions();
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("UpdatePeriod"), fModule->GetUpdatePeriod());
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("NetworkBuffer"), network.BufferMs);
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("NetworkPreBuffer"), network.PreBufferPercent);
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("NetworkConnectionTimeout"),
                        network.ConnectTimeoutMs);
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("NetworkReadTimeout"),
                        std::clamp(network.ReadTimeoutMs, 0, INT_MAX));
    // Only an operator's own value is kept: the module warns of it at every start.
    if (const std::optional<int> buffer = fModule->GetAsyncFileBuffer())
        config.WriteInteger(cCategory, cGeneral, QStringLiteral("AsyncFileBuffer"), *buffer);
    config.WriteInteger(cCategory, cGeneral, QStringLiteral("DefaultRecordingPrebufferLength"),
                        fModule->GetDefaultRecordingPrebufferLength());
    WriteOnOffSet(config, cCategory, QStringLiteral("Options"), fModule->GetOptions());
}
