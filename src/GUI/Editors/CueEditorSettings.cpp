/*
 * Reads and writes the cue editors' settings: the favourite markers as one text value, the two
 * option sets as on/off keys. Both sets live in the same section, and the prefix on the waveform
 * keys keeps them apart from the editor's own options.
 */
#include "GUI/Editors/CueEditorSettings.h"

#include "GUI/Waveform/WaveformDisplay.h"

TWaveformOptions CueEditorConfigurableWaveformOptions() {
    // Starting from the full set means that an option added to the enumeration later becomes
    // configurable unless it is excluded here.
    TWaveformOptions options = TWaveformOptions::All();
    for (TWaveformOption own :
         {TWaveformOption::woVisible, TWaveformOption::woTitles, TWaveformOption::woReadOnly})
        options.Exclude(own);
    return options;
}

TCuePositionTypes ReadCueEditorFavoriteMarkers(IConfiguration& iConfig) {
    return TEnum<TCuePositionType>::SetFromText(
        iConfig.ReadString(cCueEditorCategory, cCueEditorSection, cCueEditorFavoriteMarkersKey, QString()),
        TCuePositionTypes());
}

void WriteCueEditorFavoriteMarkers(IConfiguration& iConfig, TCuePositionTypes iTypes) {
    iConfig.WriteString(cCueEditorCategory, cCueEditorSection, cCueEditorFavoriteMarkersKey,
                        TEnum<TCuePositionType>::SetToText(iTypes));
}

TCueEditorOptions ReadCueEditorOptions(IConfiguration& iConfig) {
    return ReadOnOffSet(iConfig, cCueEditorCategory, cCueEditorSection, TCueEditorOptions());
}

void WriteCueEditorOptions(IConfiguration& iConfig, TCueEditorOptions iOptions) {
    WriteOnOffSet(iConfig, cCueEditorCategory, cCueEditorSection, iOptions);
}

TWaveformOptions ReadCueEditorWaveformOptions(IConfiguration& iConfig) {
    // No mask is passed here, unlike in the write below, so the result is not limited to the
    // configurable options.
    return ReadOnOffSet(iConfig, cCueEditorCategory, cCueEditorSection, DefaultWaveformOptions(),
                        cCueEditorWaveformPrefix);
}

void WriteCueEditorWaveformOptions(IConfiguration& iConfig, TWaveformOptions iOptions) {
    WriteOnOffSet(iConfig, cCueEditorCategory, cCueEditorSection, iOptions, cCueEditorWaveformPrefix,
                  CueEditorConfigurableWaveformOptions());
}
