// The text commands addressed to one playlist in playback or to all players.

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Instance/CommandFileAccess.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Playlist/Actions/AutomationTarget.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/Playback/PlaybackControl.h"

namespace {

// The option whose key (the name without "plco") is iKey in upper case; false for none.
bool OptionOfKey(const QString& iKey, TPlaybackControlOption& oOption) {
    // Walks the enumeration by value, so it relies on the options being numbered from 0 without
    // gaps. Both sides are put in upper case, which makes the key's case in a command irrelevant.
    for (int i = 0; i < EnumCount<TPlaybackControlOption>(); ++i) {
        const auto option = TPlaybackControlOption(i);
        if (TEnum<TPlaybackControlOption>::ToKey(option).toUpper() == iKey.toUpper()) {
            oOption = option;
            return true;
        }
    }
    // oOption keeps the caller's value here, so it may be read only after a true result.
    return false;
}

} // namespace

// The forms are tried from top to bottom and the first match ends the search. A text that fits
// none of the playlist's own forms is finally compared with the commands for all players, which
// each playlist passes on to its own players only.
void TPlaybackControl::ExecuteCommand(const QString& iCommand) {
    const int number = fIndex + 1;
    // Commands count playlists from 1, so playlist index 0 answers to "PLAYLIST 1 ". The closing
    // blank belongs to the test: without it "PLAYLIST 12 NEXT" would also address playlist 1.
    const QString prefix = QStringLiteral("PLAYLIST %1 ").arg(number);
    // Every command a remote sends reaches every playlist, ahead of or behind the cart or
    // player it is for: one that is not for this playlist is told by its text, without
    // compiling the patterns below.
    const bool addressed = iCommand.startsWith(prefix);
    // Holds the captures of the latest match only. Each branch therefore reads its captures before
    // another pattern is tried.
    TOndalisRegExpr expression;
    const auto matches = [&](const QString& iPattern) { return expression.Matches(iPattern, iCommand); };
    const auto is = [&](const QString& iRest) {
        return addressed && matches(QLatin1Char('^') + prefix + iRest);
    };

    if (iCommand.contains(QLatin1String("AUTOMATION")) &&
        matches(QStringLiteral("AUTOMATION\\s%1\\s(.+)$").arg(number))) {
        // The remainder is compared as a whole, which keeps "ON" and "ON/OFF" apart. A word not
        // listed here does nothing, and the branches below are no longer tried.
        const QString rest = expression.Match(1);
        if (rest == QLatin1String("ON"))
            SetAutomation(true);
        else if (rest == QLatin1String("OFF"))
            SetAutomation(false);
        else if (rest == QLatin1String("ON/OFF"))
            SetAutomation(!GetAutomation());
        else if (rest == QLatin1String("PLAY"))
            AutomationPlay();
        else if (rest == QLatin1String("NEXT"))
            AutomationNext();
        else if (rest == QLatin1String("FORCENEXT"))
            AutomationForceNext();
        else if (rest == QLatin1String("STOP"))
            AutomationStop();
        else if (rest == QLatin1String("BREAK"))
            AutomationBreak();
    } else if (is(QStringLiteral("NEXT"))) {
        AssistNext();
    } else if (is(QStringLiteral("SWAP\\s+(\\d+)\\s+(\\d+)"))) {
        // The pattern admits digits only, yet a number too large for an int still fails to
        // convert, and then nothing is swapped. Commands count players from 1 and SwapPlayers from
        // 0: "SWAP 1 3" becomes SwapPlayers(0, 2).
        bool firstOk = false;
        bool secondOk = false;
        const int first = expression.Match(1).toInt(&firstOk);
        const int second = expression.Match(2).toInt(&secondOk);
        if (firstOk && secondOk)
            SwapPlayers(first - 1, second - 1);
    } else if (is(QStringLiteral("OPTION\\s+(.*)\\s+(ON|OFF|ON/OFF)$"))) {
        TPlaybackControlOption option{};
        // An unknown key ends the command. So does plcoAllowAutomation: SetAutomation depends on
        // that option, and a text command must not be able to change it.
        if (!OptionOfKey(expression.Match(1), option) ||
            option == TPlaybackControlOption::plcoAllowAutomation)
            return;
        TPlaybackControlOptions options = GetOptions();
        const QString change = expression.Match(2);
        // "ON/OFF" toggles: an option that is absent from the set is included, one that is present
        // falls through to the exclusion, as with "OFF".
        if (change == QLatin1String("ON") || (change == QLatin1String("ON/OFF") && !options.Contains(option)))
            options.Include(option);
        else
            options.Exclude(option);
        SetOptions(options);
    } else if (is(QStringLiteral("CHECK$"))) {
        const int errors = ErrorCheck(nullptr, nullptr);
        if (errors == 0)
            fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                              QStringLiteral("Error check completed, no errors found"));
        else
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError, QStringLiteral("Error check completed, %1 errors found").arg(errors));
    } else if (is(QStringLiteral("LOAD\\s+(.*)"))) {
        FileCommand(expression.Match(1), QStringLiteral("Loaded %1"), QStringLiteral("Error loading %1: %2"),
                    [this](const QString& iFile) { LoadFromFile(iFile); });
    } else if (is(QStringLiteral("INSERT\\s+(.*)"))) {
        FileCommand(expression.Match(1), QStringLiteral("Inserted %1"),
                    QStringLiteral("Error inserting %1: %2"), [this](const QString& iFile) {
                        // The file is read completely before the playlist is touched, so an
                        // exception while reading leaves the items as they were. The insert
                        // position is worked out only afterwards, from the playlist as it is once
                        // the reading has ended.
                        const IPlaylistPtr playlist =
                            GetPlaylistFileLoader(fInstance)->CreatePlaylistFromFile(iFile);
                        InsertList(NextInsertIndex(*this), playlist, true);
                    });
    } else if (is(QStringLiteral("APPEND\\s+(.*)"))) {
        FileCommand(expression.Match(1), QStringLiteral("Appended %1"),
                    QStringLiteral("Error appending %1: %2"), [this](const QString& iFile) {
                        const IPlaylistPtr playlist =
                            GetPlaylistFileLoader(fInstance)->CreatePlaylistFromFile(iFile);
                        InsertList(GetCount(), playlist, true);
                    });
    } else if (is(QStringLiteral("ADDFILE\\s+(.*)"))) {
        FileCommand(expression.Match(1), QStringLiteral("Added %1"), QStringLiteral("Error adding %1: %2"),
                    [this](const QString& iFile) {
                        // As with the lists, the item is created first; an exception on the way
                        // reaches FileCommand before anything is added.
                        Add(GetPlaylistFileLoader(fInstance)->CreatePlaylistItemFromFile(
                            iFile, TFileImportTasks::All(), nullptr));
                    });
    } else if (is(QStringLiteral("INSERTFILE\\s+(.*)"))) {
        FileCommand(expression.Match(1), QStringLiteral("Inserted %1"),
                    QStringLiteral("Error inserting %1: %2"), [this](const QString& iFile) {
                        const IPlaylistItemPtr item =
                            GetPlaylistFileLoader(fInstance)->CreatePlaylistItemFromFile(
                                iFile, TFileImportTasks::All(), nullptr);
                        Insert(NextInsertIndex(*this), item);
                    });
    } else {
        // Counting starts at 1, so the enumeration's value 0 can't be sent. The text must equal
        // the whole command, with no blanks or additions tolerated.
        for (int i = 1; i < EnumCount<TPlayerCommand>(); ++i) {
            const auto command = TPlayerCommand(i);
            if (iCommand == QStringLiteral("ALL PLAYERS ") + PlayerCommandToText(command)) {
                // Loops over a copy: a command may lead to a change of fPlayer, which would
                // invalidate the iteration, and the copied pointers keep each player alive until
                // its turn is over.
                for (const TPlayerPtr& player : std::vector<TPlayerPtr>(fPlayer))
                    player->ExecutePlayerCommand(command);
                return;
            }
        }
    }
}

// Gives the file commands one frame: check the name, do the work, log the outcome. Exceptions
// derived from std::exception end here as a log entry and don't reach whoever sent the command.
void TPlaybackControl::FileCommand(const QString& iFilename, const QString& iDone, const QString& iFailed,
                                   const std::function<void(const QString&)>& iWork) {
    // An empty result means there is no file to work on: iWork isn't called and nothing is logged
    // here.
    const QString file = CheckedCommandFileName(fInstance, iFilename);
    if (file.isEmpty())
        return;
    try {
        iWork(file);
        fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo, iDone.arg(iFilename));
    } catch (const std::exception& e) {
        // Both values go into one arg call, which fills the two places at once. With two chained
        // calls, a "%2" inside the file name would be taken for the place of the error text.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, iFailed.arg(iFilename, ExceptionMessage(e)));
    }
}
