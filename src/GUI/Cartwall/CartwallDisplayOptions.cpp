/*
 * Maps the cart players' progress bar and waveform options to on/off keys in the configuration,
 * where the key prefix keeps the two sets apart in their common section.
 */
#include "GUI/Cartwall/CartwallDisplayOptions.h"

#include "Classes/Config/Configuration.h"

namespace {

const QString cCategory = QStringLiteral("gui");
const QString cSection = QStringLiteral("Cartwall");
const QString cProgressBarPrefix = QStringLiteral("ProgressBar");
const QString cWaveformPrefix = QStringLiteral("Waveform");

} // namespace

// Everything but the cue data test and the titles, so a new waveform option is offered for editing
// unless it is excluded here.
TWaveformOptions EditedCartwallWaveformOptions() {
    TWaveformOptions result = TWaveformOptions::All();
    result.Exclude(TWaveformOption::woCueDataTest);
    result.Exclude(TWaveformOption::woTitles);
    return result;
}

TProgressBarOptions ReadCartPlayerProgressBarOptions(IConfiguration& iConfig) {
    return ReadOnOffSet(iConfig, cCategory, cSection, cDefaultCartPlayerProgressBarOptions,
                        cProgressBarPrefix);
}

// The last argument limits writing to the options the settings offer.
void WriteCartPlayerProgressBarOptions(IConfiguration& iConfig, TProgressBarOptions iOptions) {
    WriteOnOffSet(iConfig, cCategory, cSection, iOptions, cProgressBarPrefix,
                  cEditedCartPlayerProgressBarOptions);
}

// The default set goes along for keys the configuration lacks.
TWaveformOptions ReadCartwallWaveformOptions(IConfiguration& iConfig) {
    return ReadOnOffSet(iConfig, cCategory, cSection, cDefaultCartwallWaveformOptions, cWaveformPrefix);
}

void WriteCartwallWaveformOptions(IConfiguration& iConfig, TWaveformOptions iOptions) {
    WriteOnOffSet(iConfig, cCategory, cSection, iOptions, cWaveformPrefix, EditedCartwallWaveformOptions());
}
