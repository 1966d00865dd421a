/*
 * Loads and stores the number of playlists and the settings of each one as a TPlaylistConfig
 * record. ReadPlaylistConfig gathers the record from the playlist's own section in two categories
 * and from separate sections for the control bar and the columns; WritePlaylistConfig spreads it
 * over the same places. Counts are brought into range on reading, not on writing. The player
 * settings take their progress bar sets from here, while the limit for PlayerCount comes from
 * there.
 */
#include "GUI/Settings/ConfigUtility/PlaylistConfig.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Lists/StringsAdapter.h"
#include "GUI/Settings/ConfigUtility/PlayerConfig.h"
#include "GUI/Settings/Window/OptionSetKeys.h"

#include <algorithm>

namespace {

const QString cGUICategory = QStringLiteral("gui");
const QString cProgressBarPrefix = QStringLiteral("ProgressBar");
const QString cDefaultDurationFormat = QStringLiteral("hh:n!n:ss");
const QString cDefaultRampFormat = QStringLiteral("hh:nn:s!s");
// The store keeps one line per key: a line break of the comment is written as these two
// characters, which the playlist view turns back into a break.
const QString cStoredLineBreak = QStringLiteral("\\n");

QString PlaylistSection(int iPlaylist) {
    return QStringLiteral("Playlist%1").arg(iPlaylist);
}

} // namespace

TPlaybackControlOptions DefaultPlaybackControlOptions() {
    using O = TPlaybackControlOption;
    return {O::plcoAllowAutomation,   O::plcoAutomationSinglePlayer, O::plcoCleanUpHistory,
            O::plcoCleanUpHistoryTop, O::plcoAutoSaveEvents,         O::plcoUseRecycleBin,
            O::plcoHandleFixedTime,   O::plcoFixedTimeWaitHard};
}

TProgressBarOptions DefaultProgressBarOptions() {
    // ReadPlayerConfig uses this set as well, so a change reaches the bars of playlists and
    // players alike. pboNearestRamp is shown and written but is not on by default.
    return {TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp, TProgressBarOption::pboSplit};
}

TProgressBarOptions ShownProgressBarOptions() {
    // The members are listed by name instead of being excluded from All(), so a new one is not
    // written until it is added here.
    return {TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp, TProgressBarOption::pboSplit,
            TProgressBarOption::pboNearestRamp};
}

int ReadPlaylistCount(IConfiguration& iConfig) {
    // A stored 25 gives 10 and a stored -3 gives 0; a layout without playlists is allowed.
    // std::clamp returns a reference to one of its arguments, here partly temporaries, so the
    // result must be copied at once, as the return by value does.
    return std::clamp(
        iConfig.ReadInteger(cMainCategory, QStringLiteral("General"), QStringLiteral("PlaylistCount"), 1), 0,
        cMaxPlaylistCount);
}

void WritePlaylistCount(IConfiguration& iConfig, int iCount) {
    // The count is stored as given: 12 written here comes back as 10 from ReadPlaylistCount.
    iConfig.WriteInteger(cMainCategory, QStringLiteral("General"), QStringLiteral("PlaylistCount"), iCount);
}

TPlaylistConfig ReadPlaylistConfig(IConfiguration& iConfig, int iPlaylist) {
    const QString section = PlaylistSection(iPlaylist);
    TPlaylistConfig result;
    // Unlike the number of playlists, this has a lower limit of 1, so a stored 0 gives one player.
    // An absent key gives 2.
    result.PlayerCount = std::clamp(
        iConfig.ReadInteger(cMainCategory, section, QStringLiteral("PlayerCount"), 2), 1, cMaxPlayerCount);
    result.ControlOptions = ReadOnOffSet(iConfig, cMainCategory, section, DefaultPlaybackControlOptions());
    result.MaxHistoryCount =
        iConfig.ReadInteger(cMainCategory, section, QStringLiteral("MaxHistoryCount"), 0);
    result.GUIOptions = ReadOnOffSet(iConfig, cGUICategory, section, cDefaultPlaylistGUIOptions);
    result.ControlBarOptions = ReadOnOffSet(
        iConfig, cGUICategory, QStringLiteral("ControlBar%1").arg(iPlaylist), cDefaultControlBarOptions);
    result.ProgressBarOptions = ReadOptionKeys(iConfig, cGUICategory, section, cProgressBarPrefix, QString(),
                                               DefaultProgressBarOptions());
    result.TimeFormatDuration = iConfig.ReadString(
        cGUICategory, section, QStringLiteral("TimeFormatDuration"), cDefaultDurationFormat);
    result.TimeFormatRamp =
        iConfig.ReadString(cGUICategory, section, QStringLiteral("TimeFormatRamp"), cDefaultRampFormat);
    // The default is the ramp format just read, so this has to follow it: with "TimeFormatRamp"
    // stored as "ss" and no overlay key, the overlay uses "ss" too. WritePlaylistConfig stores the
    // overlay formats as keys of their own, and from then on they no longer follow the basic ones.
    result.TimeFormatRampOverlay = iConfig.ReadString(
        cGUICategory, section, QStringLiteral("TimeFormatRampOverlay"), result.TimeFormatRamp);
    // Falls back to the duration format in the same way, not to the ramp format, and so depends on
    // that one being read first.
    result.TimeFormatEOFWarningOverlay = iConfig.ReadString(
        cGUICategory, section, QStringLiteral("TimeFormatEOFWarningOverlay"), result.TimeFormatDuration);
    result.AutoCommentFormat =
        iConfig.ReadString(cGUICategory, section, QStringLiteral("AutoCommentFormat"), QString())
            .replace(cStoredLineBreak, QStringLiteral("\n"));
    const IStringsPtr columns =
        iConfig.ReadSectionItems(cGUICategory, QStringLiteral("PlaylistColumns%1").arg(iPlaylist));
    // The columns are appended in the order of the section's items, with duplicates kept.
    for (int i = 0; i < columns->GetCount(); ++i)
        result.AttributeColumns << columns->GetItem(i);
    return result;
}

void WritePlaylistConfig(IConfiguration& iConfig, int iPlaylist, const TPlaylistConfig& iPlaylistConfig) {
    const TPlaylistConfig& c = iPlaylistConfig;
    const QString section = PlaylistSection(iPlaylist);
    iConfig.WriteInteger(cMainCategory, section, QStringLiteral("PlayerCount"), c.PlayerCount);
    WriteOnOffSet(iConfig, cMainCategory, section, c.ControlOptions);
    iConfig.WriteInteger(cMainCategory, section, QStringLiteral("MaxHistoryCount"), c.MaxHistoryCount);
    WriteOnOffSet(iConfig, cGUICategory, section, c.GUIOptions);
    WriteOnOffSet(iConfig, cGUICategory, QStringLiteral("ControlBar%1").arg(iPlaylist), c.ControlBarOptions);
    WriteOptionKeys(iConfig, cGUICategory, section, cProgressBarPrefix, QString(), c.ProgressBarOptions,
                    ShownProgressBarOptions());
    iConfig.WriteString(cGUICategory, section, QStringLiteral("TimeFormatDuration"), c.TimeFormatDuration);
    iConfig.WriteString(cGUICategory, section, QStringLiteral("TimeFormatRamp"), c.TimeFormatRamp);
    iConfig.WriteString(cGUICategory, section, QStringLiteral("TimeFormatRampOverlay"),
                        c.TimeFormatRampOverlay);
    iConfig.WriteString(cGUICategory, section, QStringLiteral("TimeFormatEOFWarningOverlay"),
                        c.TimeFormatEOFWarningOverlay);
    // Works on a copy, since the record is constant and keeps its real line breaks.
    QString comment = c.AutoCommentFormat;
    // The pair has to go first: otherwise its two characters would be replaced one by one, and a
    // single break would be stored as two. Lone "\n" and "\r" follow, so all three kinds read back
    // as "\n".
    comment.replace(QStringLiteral("\r\n"), cStoredLineBreak)
        .replace(QLatin1Char('\n'), cStoredLineBreak)
        .replace(QLatin1Char('\r'), cStoredLineBreak);
    iConfig.WriteString(cGUICategory, section, QStringLiteral("AutoCommentFormat"), comment);
    // WriteSectionItems takes the columns as a shared string list, not as a QStringList, so they
    // are copied into an adapter in their order.
    auto columns = std::make_shared<TStringsAdapter>();
    for (const QString& column : c.AttributeColumns)
        columns->Add(column);
    iConfig.WriteSectionItems(cGUICategory, QStringLiteral("PlaylistColumns%1").arg(iPlaylist), columns);
}
