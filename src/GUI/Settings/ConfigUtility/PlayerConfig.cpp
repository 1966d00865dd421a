/*
 * Loads and stores the settings of one player as a TPlayerConfig record, and supplies the default
 * values and the sets of options that may be written. ReadPlayerConfig fills the record from two
 * categories of the configuration and passes a default with each key; WritePlayerConfig puts the
 * record back under the same section and key names. The names are spelled out in both functions,
 * so a key changed in one has to change in the other. The progress bar sets come from the playlist
 * settings, which use them too.
 */
#include "GUI/Settings/ConfigUtility/PlayerConfig.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "GUI/Settings/ConfigUtility/PlaylistConfig.h"
#include "GUI/Settings/Window/OptionSetKeys.h"

#include <array>
#include <cstdlib>

namespace {

const QString cGUICategory = QStringLiteral("gui");
const QString cDefaultTimeFormat = QStringLiteral("hh:n!n:ss");
const QString cDefaultRampFormat = QStringLiteral("hh:nn:s!s");

// Red lies in the low byte, as the first entry, 255, shows; 15780518 is F0CAA6 in hexadecimal, so
// blue F0, green CA and red A6. The length is also the divisor in DefaultPlayerColor, so the two
// change together.
constexpr std::array<TColor, 4> cDefaultColors = {255, 15780518, 65535, 65280};

} // namespace

QString DefaultPlayerName(int iPlayer) {
    // The index is added to the code of "A", so the indexes 0 to 9 that cMaxPlayerCount allows
    // give "A" to "J".
    return QString(QChar(u'A' + iPlayer));
}

TColor DefaultPlayerColor(int iPlayer) {
    // In C++ -1 % 4 is -1, which the cast would turn into a huge index; std::abs prevents that.
    // Player 5 takes entry 1, the same colour as player 1.
    return cDefaultColors[std::size_t(std::abs(iPlayer) % 4)];
}

TPlayerControlOptions DefaultPlayerControlOptions() {
    using O = TPlayerControlOption;
    return {O::poAutoLoad,       O::poAutoUnloadSTOP,   O::poAutoUnloadEOF,
            O::poAutoStopOnEOF,  O::poAutoReleasePause, O::poUseInAutomation,
            O::poHistoryOnClose, O::poLogging,          O::poIndependentPFLEndMon};
}

TPlayerOptions DefaultPlayerOptions() {
    using O = TPlayerOption;
    return {O::poTruncateTime, O::poCueEditor, O::poFlashEOFWarning, O::poCueMode, O::poVolumeSlider};
}

TWaveformOptions DefaultPlayerWaveformOptions() {
    using O = TWaveformOption;
    return {O::woVisible, O::woCurrentPositionLine, O::woCurrentPositionColor, O::woCueData,
            O::woMouseNavigation};
}

TPlayerOptions ShownPlayerOptions() {
    // Starting from the complete set means that a member added to the enumeration is shown and
    // written without a change here, unless it is excluded as well.
    TPlayerOptions result = TPlayerOptions::All();
    result.Exclude(TPlayerOption::poDragging);
    return result;
}

TWaveformOptions ShownWaveformOptions() {
    TWaveformOptions result = TWaveformOptions::All();
    // Because these two are not written, changing them in a record has no effect on the store.
    result.Exclude(TWaveformOption::woCueDataTest);
    result.Exclude(TWaveformOption::woTitles);
    return result;
}

TPlayerConfig ReadPlayerConfig(IConfiguration& iConfig, int iPlaylist, int iPlayer) {
    IConfiguration& c = iConfig;
    // The same section name serves both categories: player 1 of playlist 0 has "Player0_1" in the
    // main one and in "gui".
    const QString section = PlayerDeviceSlot(iPlaylist, iPlayer);
    TPlayerConfig result;
    result.Name = c.ReadString(cMainCategory, section, QStringLiteral("Name"), DefaultPlayerName(iPlayer));
    // The configuration reads and writes colours as plain integers, so the value is cast here and
    // cast back in WritePlayerConfig.
    result.Color = TColor(
        c.ReadInteger(cMainCategory, section, QStringLiteral("Color"), int(DefaultPlayerColor(iPlayer))));
    result.EOFWarning = c.ReadInteger(cMainCategory, section, QStringLiteral("EOFWarning"), 10);
    result.FadeDuration = c.ReadInteger(cMainCategory, section, QStringLiteral("FadeDuration"), 0);
    result.ControlOptions = ReadOnOffSet(c, cMainCategory, section, DefaultPlayerControlOptions());
    // Read as an on/off set but written with WriteOptionKeys, which takes a limiting set: a stored
    // poDragging reaches the record, yet is not written back.
    result.GUIOptions = ReadOnOffSet(c, cGUICategory, section, DefaultPlayerOptions());
    result.Buttons = ReadOptionKeys(c, cGUICategory, section, QStringLiteral("Show"),
                                    QStringLiteral("Button"), TPlayerButtons::All());
    result.ProgressBarOptions = ReadOptionKeys(c, cGUICategory, section, QStringLiteral("ProgressBar"),
                                               QString(), DefaultProgressBarOptions());
    result.WaveformOptions = ReadOptionKeys(c, cGUICategory, section, QStringLiteral("Waveform"), QString(),
                                            DefaultPlayerWaveformOptions());
    result.PeakmeterOptions = ReadOptionKeys(c, cGUICategory, section, QStringLiteral("Peakmeter"), QString(),
                                             TPeakmeterOptions::All());
    // An absent key reads as "None". The assignment below handles text that FromKey does not know,
    // so the result does not depend on what a failed conversion leaves behind.
    if (!TEnum<TPlayerCommand>::FromKey(
            c.ReadString(cGUICategory, section, QStringLiteral("ClickCommand"), QStringLiteral("None")),
            result.ClickCommand))
        result.ClickCommand = TPlayerCommand::pcNone;
    if (!TEnum<TPlayerDisplayMode>::FromKey(
            c.ReadString(cGUICategory, section, QStringLiteral("DisplayMode"), QStringLiteral("Remain")),
            result.DisplayMode))
        result.DisplayMode = TPlayerDisplayMode::dmRemain;
    result.TimeFormatRemain =
        c.ReadString(cGUICategory, section, QStringLiteral("TimeFormatRemain"), cDefaultTimeFormat);
    result.TimeFormatElapsed =
        c.ReadString(cGUICategory, section, QStringLiteral("TimeFormatElapsed"), cDefaultTimeFormat);
    result.TimeFormatRamp =
        c.ReadString(cGUICategory, section, QStringLiteral("TimeFormatRamp"), cDefaultRampFormat);
    result.AutoLoadItemTypes = TEnum<TPlaylistItemType>::SetFromText(
        c.ReadString(cMainCategory, section, QStringLiteral("AutoLoadItemTypes"), QString()),
        TPlaylistItemTypes::All());
    return result;
}

void WritePlayerConfig(IConfiguration& iConfig, int iPlaylist, int iPlayer,
                       const TPlayerConfig& iPlayerConfig) {
    IConfiguration& c = iConfig;
    const TPlayerConfig& p = iPlayerConfig;
    const QString section = PlayerDeviceSlot(iPlaylist, iPlayer);
    c.WriteString(cMainCategory, section, QStringLiteral("Name"), p.Name);
    c.WriteInteger(cMainCategory, section, QStringLiteral("Color"), int(p.Color));
    c.WriteInteger(cMainCategory, section, QStringLiteral("EOFWarning"), p.EOFWarning);
    c.WriteInteger(cMainCategory, section, QStringLiteral("FadeDuration"), p.FadeDuration);
    WriteOnOffSet(c, cMainCategory, section, p.ControlOptions);
    // The two texts are empty because ReadPlayerConfig reads these keys with ReadOnOffSet, which
    // takes no such texts.
    WriteOptionKeys(c, cGUICategory, section, QString(), QString(), p.GUIOptions, ShownPlayerOptions());
    WriteOptionKeys(c, cGUICategory, section, QStringLiteral("ProgressBar"), QString(), p.ProgressBarOptions,
                    ShownProgressBarOptions());
    WriteOptionKeys(c, cGUICategory, section, QStringLiteral("Waveform"), QString(), p.WaveformOptions,
                    ShownWaveformOptions());
    // The peakmeter and the buttons are written without a limiting set, unlike the three sets
    // above.
    WriteOptionKeys(c, cGUICategory, section, QStringLiteral("Peakmeter"), QString(), p.PeakmeterOptions);
    WriteOptionKeys(c, cGUICategory, section, QStringLiteral("Show"), QStringLiteral("Button"), p.Buttons);
    // The enumeration's key texts are part of the stored format: once a key is renamed, FromKey no
    // longer knows the old text and the stored command reads as pcNone.
    c.WriteString(cGUICategory, section, QStringLiteral("ClickCommand"),
                  TEnum<TPlayerCommand>::ToKey(p.ClickCommand));
    c.WriteString(cGUICategory, section, QStringLiteral("DisplayMode"),
                  TEnum<TPlayerDisplayMode>::ToKey(p.DisplayMode));
    c.WriteString(cGUICategory, section, QStringLiteral("TimeFormatRemain"), p.TimeFormatRemain);
    c.WriteString(cGUICategory, section, QStringLiteral("TimeFormatElapsed"), p.TimeFormatElapsed);
    c.WriteString(cGUICategory, section, QStringLiteral("TimeFormatRamp"), p.TimeFormatRamp);
    c.WriteString(cMainCategory, section, QStringLiteral("AutoLoadItemTypes"),
                  TEnum<TPlaylistItemType>::SetToText(p.AutoLoadItemTypes));
}
