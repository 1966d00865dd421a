/*
 * Builds a playlist from a music log and then merges in the advertising breaks of a companion
 * file. DoLoadPlaylist reads the settings, passes each log line to ParseLogLine, which appends one
 * entry per line, and calls InsertBreaks last. The order matters, because breaks are placed by the
 * start times of the entries already in the playlist.
 */
#include "modules/PlaylistImportPro/ZillenbillerPlaylistImporter.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "modules/PlaylistImportPro/NamedFileItem.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistItemMetadata.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace {

const QString cSection = QStringLiteral("Zillenbiller");
// Red sits in the lowest byte of these colours, so yellow, red plus green, is 0x00FFFF.
constexpr TColor cGreen = 0x00FF00;
constexpr TColor cYellow = 0x00FFFF;
constexpr TColor cRed = 0x0000FF;

// "hh:mm" or "hh:mm:ss" as a time of day; the patterns have checked the digits.
TDateTime TimeOfDay(const QString& iText) {
    const QStringList parts = iText.split(QLatin1Char(':'));
    double seconds = 0;
    // The factor runs 3600, 60, 1, so seconds are optional: "06:30" gives 21600 + 1800 = 23400
    // seconds, or 0.2708 of a day.
    double factor = 3600;
    for (const QString& part : parts) {
        seconds += part.toInt() * factor;
        factor /= 60;
    }
    return SecondsToDays(seconds);
}

TTimeValue TimeValue(const QString& iText) {
    return StrToTimeValue(false, iText, 0);
}

// The hundredths come as separate digits; "40" adds 0.4 seconds.
TTimeValue WithHundredths(const QString& iTime, const QString& iHundredths) {
    return TimeValue(iTime) + iHundredths.toInt() / 100.0;
}

} // namespace

// Tries the three patterns in turn and adds exactly one entry for a line that parses; a file that
// names the log itself raises an error through NamedFileItem.
void TZillenbillerPlaylistImporter::ParseLogLine(const QString& iLine, const IPlaylistPtr& iPlaylist,
                                                 const QString& iMusicFolder, int iTOHDuration) {
    static const QRegularExpression cTopOfHour(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d)M---"));
    // Captures: 1 group, 2 file number, 3 duration, 4 ramp, 5 and 6 cue-in with hundredths, 7 and
    // 8 fade-out with hundredths, 9 artist, 10 title. Changing a group shifts the numbers used
    // below.
    static const QRegularExpression cMusic(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\dD-M-(\\d\\d\\d\\d)-(\\d\\d)\\t<(\\d\\d:\\d\\d)>\\t+(\\d\\d)"
                       "\\t\\((\\d\\d:\\d\\d):(\\d\\d)"
                       "\\s-\\s(\\d\\d:\\d\\d):(\\d\\d)\\)\\t(.*)\\t(.*)"));
    // Has the same six time captures as the music pattern, but starting at 1; capture 7 is the
    // file name.
    static const QRegularExpression cElement(QStringLiteral(
        "^\\d\\d:\\d\\d:\\d\\dD-B\\t+<(\\d\\d:\\d\\d)>\\t+(\\d\\d)\\t\\((\\d\\d:\\d\\d):(\\d\\d)\\s-\\s("
        "\\d\\d:\\d\\d):(\\d\\d)\\)\\t(.*)"));

    if (const QRegularExpressionMatch m = cTopOfHour.match(iLine); m.hasMatch()) {
        const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(Translate("Top of the hour"));
        item->SetArtist(m.captured(1));
        item->SetDuration(iTOHDuration);
        item->SetTiming(TTiming::timHard);
        item->SetFixTime(TimeOfDay(m.captured(1)));
        item->SetColor(cGreen);
        iPlaylist->Add(item);
        return;
    }
    // Reads six consecutive captures starting at iFirst: duration, ramp, then cue-in and fade-out
    // as pairs of time and hundredths. That lets both patterns share it, with 3 for music and 1
    // for other elements.
    const auto cued = [](const IPlaylistItemPtr& iItem, const QRegularExpressionMatch& iMatch, int iFirst) {
        iItem->SetDuration(TimeValue(iMatch.captured(iFirst)));
        iItem->SetCuePosition(TCuePositionType::ptRamp1, TimeValue(iMatch.captured(iFirst + 1)));
        iItem->SetCuePosition(TCuePositionType::ptCueIn,
                              WithHundredths(iMatch.captured(iFirst + 2), iMatch.captured(iFirst + 3)));
        iItem->SetCuePosition(TCuePositionType::ptFadeOut,
                              WithHundredths(iMatch.captured(iFirst + 4), iMatch.captured(iFirst + 5)));
    };
    if (const QRegularExpressionMatch m = cMusic.match(iLine); m.hasMatch()) {
        // The log names the file by number in a folder per group; the music folder holds
        // one folder per group.
        const QString filename =
            iMusicFolder + m.captured(1) + QLatin1Char('/') + m.captured(2) + QStringLiteral(".mp3");
        // An empty task set is passed, and the times, artist and title are then set from the log.
        const IPlaylistItemPtr item =
            NamedFileItem(fInstance, filename, TFileImportTasks(), fCurrentFilename);
        cued(item, m, 3);
        item->SetArtist(m.captured(9));
        item->SetTitle(m.captured(10));
        iPlaylist->Add(item);
        return;
    }
    if (const QRegularExpressionMatch m = cElement.match(iLine); m.hasMatch()) {
        const IPlaylistItemPtr item =
            NamedFileItem(fInstance, m.captured(7), TFileImportTasks(), fCurrentFilename);
        cued(item, m, 1);
        item->SetColor(cYellow);
        iPlaylist->Add(item);
        return;
    }
    // A line that fits no pattern stays visible as a dummy with its raw text as title.
    const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
    item->SetTitle(iLine);
    item->SetArtist(QStringLiteral("?"));
    iPlaylist->Add(item);
}

// Works in two passes: first all breaks are read and filled with their spots, then each container
// is inserted into the playlist.
void TZillenbillerPlaylistImporter::InsertBreaks(const QString& iBreaksFilename,
                                                 const IPlaylistPtr& iPlaylist) {
    // The first time is the break's start. The closing time has to be there for a match but is not
    // used.
    static const QRegularExpression cHeader(QStringLiteral("^(\\d\\d:\\d\\d)\\s(.*)\\s+\\d\\d:\\d\\d"));
    std::vector<std::shared_ptr<TContainerPlaylistItem>> breaks;
    std::shared_ptr<TContainerPlaylistItem> current;
    // Spots get every import task except automatic cueing.
    TFileImportTasks spotTasks = TFileImportTasks::All();
    spotTasks.Exclude(TFileImportTask::fitAutoCue);
    for (const QString& line : ReadTextFileLines(iBreaksFilename)) {
        // An empty line ends the break; lines after it are ignored until the next header.
        if (line.isEmpty()) {
            current.reset();
        } else if (const QRegularExpressionMatch m = cHeader.match(line); m.hasMatch()) {
            current = CreateObject<TContainerPlaylistItem>(fInstance);
            current->SetColor(cRed);
            current->SetTitle(m.captured(2));
            current->SetTiming(TTiming::timSoft);
            current->SetFixTime(TimeOfDay(m.captured(1)));
            breaks.push_back(current);
        } else if (current) {
            // Spot lines have fixed columns, counted from 0: the title takes 15 characters from
            // 10, the file name runs from 36 to the end. The title replaces whatever the file
            // import set.
            const IPlaylistItemPtr spot = NamedFileItem(fInstance, line.mid(36), spotTasks, fCurrentFilename);
            spot->SetTitle(line.mid(10, 15).trimmed());
            current->GetPlaylist()->Add(spot);
        }
    }

    // Metadata comes from TPlaylist; with another implementation the cast gives null and no entry
    // counts as overflowing.
    const auto playlist = std::dynamic_pointer_cast<TPlaylist>(iPlaylist);
    for (const auto& container : breaks) {
        // The break goes to the end if no entry starts later. Start times are looked up again for
        // each break, after the earlier ones were inserted.
        int index = iPlaylist->GetCount();
        for (int i = 0; i < iPlaylist->GetCount(); ++i) {
            const TDateTime start = iPlaylist->GetStartTime(i, TStartTimeType::sttCalculated);
            const IPlaylistItemMetadataPtr metadata =
                playlist ? playlist->GetPlaylistItemMetadata(i) : nullptr;
            const bool overflow =
                metadata && metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfOverflow);
            // Dropping the whole days leaves the time of day, comparable with the fix time: for a
            // break at 10:00 (0.4167), a start of 45000.42 gives 0.42 and the break goes before
            // it. An entry starting exactly at the break's time stays ahead of it, and overflowing
            // entries are passed over.
            if (start - std::floor(start) > container->GetFixTime() && !overflow) {
                index = i;
                break;
            }
        }
        iPlaylist->Insert(index, container);
    }
}

IPlaylistPtr TZillenbillerPlaylistImporter::DoLoadPlaylist(const QString& iFilename, const IDatabasePtr&,
                                                           const IProgressIndicatorPtr& iProgressIndicator) {
    const IConfigurationPtr config = fInstance->GetConfig();
    QString musicFolder =
        config->ReadString(cMainCategory, cSection, QStringLiteral("MusicFolder"), QString());
    // ParseLogLine appends the group folder directly, so the path needs its closing slash. An
    // empty setting stays empty and gives relative paths.
    if (!musicFolder.isEmpty() && !musicFolder.endsWith(QLatin1Char('/')))
        musicFolder += QLatin1Char('/');
    const int tohDuration = config->ReadInteger(cMainCategory, cSection, QStringLiteral("TOHDuration"), 210);

    const IProgressIndicatorPtr progress = ProgressOrDummy(iProgressIndicator);
    IPlaylistPtr result = NewPlaylist();
    const QStringList lines = ReadTextFileLines(iFilename);
    progress->SetMax(lines.size());
    progress->StartProgress();
    // The destructor stops the progress display however the function is left, including by
    // cancelling or by an error in a line.
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    for (const QString& line : lines) {
        ParseLogLine(line, result, musicFolder, tohDuration);
        progress->StepIt();
        // Cancelling throws, so the partly filled playlist is not returned.
        if (progress->WasCanceled())
            throw EAbort();
    }
    // completeBaseName drops just the last suffix: "mon.week.pl1" looks for "mon.week.sa1" in the
    // same folder. Without that file the log is loaded alone.
    const QFileInfo log(iFilename);
    const QString breaks = log.dir().filePath(log.completeBaseName() + QStringLiteral(".sa1"));
    if (QFileInfo::exists(breaks))
        InsertBreaks(breaks, result);
    return result;
}
