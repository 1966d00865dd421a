#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "GUI/Waveform/WaveformOption.h"

// How a cue editor behaves while a marker is moved.
ONDALIS_ENUM(TCueEditorOption, "ceo", (ceoStutter), ("Use \"stutter\" mode while cueing"))
using TCueEditorOptions = TEnumSet<TCueEditorOption>;

// The cue editors' settings, category "gui", section "CueEditor": the favourite marker types
// as set text ("FavoriteMarkers": "All", "-" or keys joined by ","), one on/off key per
// option, and the waveform display's options as "Waveform" + the option's key.
inline const QString cCueEditorCategory = QStringLiteral("gui");
inline const QString cCueEditorSection = QStringLiteral("CueEditor");
inline const QString cCueEditorFavoriteMarkersKey = QStringLiteral("FavoriteMarkers");
inline const QString cCueEditorWaveformPrefix = QStringLiteral("Waveform");

// The waveform options a cue editor lets the user choose; the others belong to its host.
TWaveformOptions CueEditorConfigurableWaveformOptions();

// An empty or missing value is no favourites.
TCuePositionTypes ReadCueEditorFavoriteMarkers(IConfiguration& iConfig);
void WriteCueEditorFavoriteMarkers(IConfiguration& iConfig, TCuePositionTypes iTypes);
TCueEditorOptions ReadCueEditorOptions(IConfiguration& iConfig);
void WriteCueEditorOptions(IConfiguration& iConfig, TCueEditorOptions iOptions);
// Missing keys take the waveform display's defaults.
TWaveformOptions ReadCueEditorWaveformOptions(IConfiguration& iConfig);
// Writes the configurable options only.
void WriteCueEditorWaveformOptions(IConfiguration& iConfig, TWaveformOptions iOptions);
