// Shows the program's dialogs in the states an operator meets them in, and saves a PNG of
// each window: gui_screenshots ROOT_FOLDER OUTPUT_FOLDER [scene...]. Run it under a real X
// server (scripts/screenshot.sh starts one); the scenes are "message", "progress",
// "password", "icons", "meter", "toolbar", "playlist", "playlistmenu", "albumart", "playbackform", "players",
// "mainwindow", "autolayout", "browsers", "cartwall", "freelayout", "settings", "remotes", "remotedevices",
// "restdialogs", "consoles", "logging", "encoder", "dspdialogs", "mixdown", "events", "autocue", "email",
// "regions", "audiosettings", "corepages", "smallpages", "guipages", "audiodevices", "devicepages", "merge",
// "dblibrary", "waveform", "cueeditor", "mixeditor", "itemproperties", "studioscreen", "studiobuttons",
// "toolwindowdialogs", "systemlog", "streaming", "streammonitor", "aircheck", "cartdialogs", "livefeed",
// "databasebrowsers" and "dbmodes", all of them when none is named.

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/OndalisInstance.h"
#include "GUI/Controls/ButtonToolbar.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PasswordCheckForm.h"
#include "GUI/Forms/PNGStore.h"
#include "GUI/Forms/ProgressForm.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/Layout/LayoutDesignerForm.h"
#include "GUI/Layout/LayoutFile.h"
#include "GUI/Layout/LayoutPositioner.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "Playlist/Items/BreakPlaylistItem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>

// The buttons of a recorder, with the recorder's glyphs.
ONDALIS_ENUM(TScreenshotRecorderButton, "srb", (srbRecord, srbPause, srbOpen, srbClose), ())

inline const TToolbarDescription& ToolbarDescriptionOf(TScreenshotRecorderButton) {
    // Built once, on the first call, and shared by every toolbar of this enum. The unnamed
    // parameter carries no data; its type alone picks this overload.
    static const TToolbarDescription description = [] {
        TToolbarDescription result;
        result.ImagePrefix = QStringLiteral("aircheckrecorder");
        result.ImageSize = 24;
        // One entry for each value of the enum, in the order of declaration. A new button needs a
        // larger size here, and the indexes below must follow.
        result.Buttons.resize(4);
        // Index 3 is srbClose, which goes to the right-hand end; the other three keep the default
        // alignment.
        result.Buttons[3].Align = TToolbarButtonAlign::tbaRight;
        return result;
    }();
    return description;
}

namespace {

// Levels that stand still, one per channel.
class TStillLevels final : public ILevelInfo {
public:
    // Takes the levels by value and moves them in, so the caller can pass a temporary such as
    // TLevelArray{1.2f, 0.1f}.
    explicit TStillLevels(TLevelArray iLevels) : fLevels(std::move(iLevels)) {}
    // The channel count follows from the number of levels given, so an array of three makes a
    // three-channel source.
    int GetLevelChannelCount() override { return int(fLevels.size()); }
    // Hands out a copy of the same levels on every call and always reports success, so a meter
    // reads the same values however often it ticks.
    bool GetLevels(TLevelArray& oLevels) override {
        oLevels = fLevels;
        return true;
    }

private:
    // Set in the constructor and not changed afterwards, which is what makes the pictures
    // repeatable.
    TLevelArray fLevels;
};

// Waits, handling events, until every window is on the screen and drawn.
void Settle(const std::vector<QWidget*>& iWindows) {
    // Bounds the wait below, so that a window that never appears cannot hang the whole run.
    QElapsedTimer timer;
    timer.start();
    // True when all windows are exposed. A widget has no window handle until its native window
    // exists, so the null check comes first. An embedded child without a native window would never
    // count as exposed, so callers should pass top-level windows. An empty list counts as exposed
    // at once.
    auto exposed = [&] {
        for (QWidget* window : iWindows)
            if (!window->windowHandle() || !window->windowHandle()->isExposed())
                return false;
        return true;
    };
    // Gives up after five seconds and returns without an error; Save then grabs the windows in
    // whatever state they are in. Each round handles events for up to 20 ms.
    while (!exposed() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Two more rounds for the paint events that the exposure queued.
    for (int i = 0; i < 2; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Writes one PNG for each window and returns how many could not be written, so 0 means success.
// The scenes pass this count up, and main adds it to its total. The pointers are used unchecked
// and must not be null.
int Save(const QString& iFolder, const QString& iScene, const std::vector<QWidget*>& iWindows) {
    // The windows are grabbed only after they have been exposed and painted, so that sizes and
    // layouts are final.
    Settle(iWindows);
    int failures = 0;
    for (std::size_t i = 0; i < iWindows.size(); ++i) {
        // File numbers count from 1 in the order of the list: the scene "message" with three
        // windows gives message-1.png to message-3.png. Changing the order of the windows in a
        // scene therefore renames its pictures. Existing files of the same name are overwritten.
        const QString file = QDir(iFolder).filePath(QStringLiteral("%1-%2.png").arg(iScene).arg(i + 1));
        // grab() renders the widget itself with its children, not the screen. Windows that overlap
        // therefore do not show in each other's pictures, and the frame of the window manager is
        // left out.
        if (iWindows[i]->grab().save(file, "PNG")) {
            // The title goes to standard output beside the file name, so the log tells which
            // window each number stands for.
            QTextStream(stdout) << file << ": " << iWindows[i]->windowTitle() << "\n";
        } else {
            QTextStream(stderr) << "gui_screenshots: cannot write " << file << "\n";
            // A failed file is counted and the loop goes on, so one bad write does not cost the
            // remaining pictures.
            ++failures;
        }
    }
    return failures;
}

// Three message boxes with one, two and three buttons, and with texts of different length to show
// how the lines wrap. They are kept in local variables until Save has returned, because Save works
// on plain pointers.
int MessageScene(const IInstanceDataPtr&, const QString& iFolder) {
    const auto confirm = CreateMessageDialogEx(
        QStringLiteral("Remove the 3 selected items from the playlist? The item on air stays where it is."),
        TMsgDlgType::mtConfirmation, QStringLiteral("Confirmation"), 1, 0,
        {QStringLiteral("Yes"), QStringLiteral("No")});
    const auto error = CreateMessageDialogEx(
        QStringLiteral(
            "Cannot read /srv/audio/archive/2024/Morning show - part 2.flac: the file is damaged."),
        TMsgDlgType::mtConfirmation, QStringLiteral("Error"), 2, 1,
        {QStringLiteral("Skip"), QStringLiteral("Retry"), QStringLiteral("Abort")});
    const auto warning = CreateMessageDialogEx(
        QStringLiteral(
            "The database server does not answer. The playlist goes on with the items it has loaded; "
            "new items from the database can be added once the connection is back. Check the network "
            "cable and the server's address in the configuration."),
        TMsgDlgType::mtWarning, QStringLiteral("Database"), 0, 0, {QStringLiteral("OK")});
    // The casts give the braced list the single element type QWidget*. The dialogs are opened with
    // show(), which returns at once; a modal exec() would block here until somebody pressed a
    // button.
    for (QWidget* window : {static_cast<QWidget*>(confirm.get()), static_cast<QWidget*>(error.get()),
                            static_cast<QWidget*>(warning.get())})
        window->show();
    return Save(iFolder, QStringLiteral("message"), {confirm.get(), error.get(), warning.get()});
}

// Two progress windows: one halfway through an export counted in bytes, and one finished check
// that lists its messages.
int ProgressScene(const IInstanceDataPtr& iInstance, const QString& iFolder) {
    // One mebibyte, 1024 * 1024 bytes, in 64 bits so that the sizes computed from it are 64-bit as
    // well.
    constexpr std::int64_t cMB = 1048576;
    const auto copying = std::make_shared<TProgressFormWrapper>(
        iInstance, QStringLiteral("Exporting playlist"), 5 * cMB, true);
    copying->SetRateMode(TProgressRateMode::rmBytes);
    copying->SetCurrentItem(QStringLiteral("/srv/audio/music/Artist - A song with a long title.mp3"));
    // 2.5 MB of the 5 MB total given above, which is 2621440 of 5242880 bytes, so the bar stands
    // at one half.
    copying->SetPosition(2 * cMB + cMB / 2);
    TProgressForm* copyingForm = copying->GetForm();
    copyingForm->move(100, 100);
    // One rate update is requested directly, after the mode and the position have been set, so the
    // scene does not have to wait for one.
    copyingForm->RateTick();

    // A guarded pointer that turns null if the form is deleted. It is declared outside the block
    // because the form is used after its wrapper has gone.
    QPointer<TProgressForm> checked;
    {
        // This wrapper is released at the end of the block, as it would be when the work is over,
        // while its form has to stay open: Save uses the form afterwards and needs it alive.
        const auto check = std::make_shared<TProgressFormWrapper>(
            iInstance, QStringLiteral("Check playlist for errors"), 12, false);
        check->SetRateMode(TProgressRateMode::rmNumber);
        // The position equals the total of 12, so the check is complete. The single error among
        // the messages matches the count in the closing line.
        check->SetPosition(12);
        check->AddMessage(QStringLiteral("Morning show - part 2: File not found"));
        check->AddMessage(QStringLiteral("Error check completed, 1 errors found"));
        checked = check->GetForm();
        // Placed 200 pixels below the first form, which was moved to (100, 100).
        checked->move(100, 300);
    }
    // The wrapper of the first form is still in scope here, unlike that of the second.
    return Save(iFolder, QStringLiteral("progress"), {copyingForm, checked.data()});
}

// Shows the password form twice, once with text in its edit and once built with an argument. Both
// live on the stack and are opened with show(), so nothing waits for input, and both close when
// the function returns.
int PasswordScene(const IInstanceDataPtr&, const QString& iFolder) {
    TPasswordCheckForm form;
    form.GetPasswordEdit()->setText(QStringLiteral("secret"));
    form.show();
    TPasswordCheckForm waiting(4);
    waiting.move(100, 300);
    waiting.show();
    return Save(iFolder, QStringLiteral("password"), {&form, &waiting});
}

// Draws every icon named in the built-in alias list on one sheet, with its name beside it. If the
// list cannot be opened the scene counts as one failure and writes no picture.
int IconScene(const IInstanceDataPtr&, const QString& iFolder) {
    QFile file(QStringLiteral(":/ondalis/pngaliases.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    QWidget sheet;
    sheet.setWindowTitle(QStringLiteral("Built-in icons"));
    auto* grid = new QGridLayout(&sheet);
    int index = 0;
    while (!file.atEnd()) {
        // Keeps the part before the first equals sign, without blanks and without the line end
        // that readLine leaves on. A line like "play=start" gives "play"; a line without an equals
        // sign gives the whole line.
        const QString name = QString::fromUtf8(file.readLine()).section(QLatin1Char('='), 0, 0).trimmed();
        if (name.isEmpty())
            continue;
        // The labels get the sheet as parent and are deleted with it.
        auto* icon = new QLabel(&sheet);
        // The result of GetPNG is used unchecked, so every name in the list must lead to an image.
        // The icons are requested at size 32.
        icon->setPixmap(QPixmap::fromImage(PNGStore().GetPNG(name, 32)->GetImage()));
        auto* caption = new QLabel(name, &sheet);
        // Fills downwards, 32 icons to a column. Each column of icons takes two grid columns, one
        // for the picture and one for the caption: icon 33 goes to row 1, column 2, and its
        // caption to column 3.
        const int row = index % 32;
        const int column = index / 32 * 2;
        grid->addWidget(icon, row, column);
        grid->addWidget(caption, row, column + 1);
        // Counts only the icons that were placed, so blank lines in the list leave no gap in the
        // grid.
        ++index;
    }
    sheet.show();
    return Save(iFolder, QStringLiteral("icons"), {&sheet});
}

// Four level meters in one window: two horizontal ones, a vertical one and one without a source.
// The levels come from TStillLevels, so no audio has to run.
int MeterScene(const IInstanceDataPtr& iInstance, const QString& iFolder) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Level meters"));
    window.resize(360, 220);
    auto* layout = new QVBoxLayout(&window);
    // Stereo at -3 and -20 dB with an overload on the left; three channels; one without source.
    const auto stereo = std::make_shared<TStillLevels>(TLevelArray{1.2f, 0.1f});
    // Taken as linear amplitudes, these are about -3, -9 and -26 dB (20 * log10 of 0.7, 0.35 and
    // 0.05). The first level of the stereo source, 1.2, lies above full scale and so gives the
    // overload.
    const auto three = std::make_shared<TStillLevels>(TLevelArray{0.7f, 0.35f, 0.05f});
    // The meters are created with new and owned by the window, which deletes them when it goes out
    // of scope.
    auto* horizontal = new TPeakmeter(&window, iInstance);
    horizontal->setFixedHeight(20);
    horizontal->SetLevelInfo(stereo);
    auto* threeChannels = new TPeakmeter(&window, iInstance);
    threeChannels->setFixedHeight(20);
    threeChannels->SetLevelInfo(three);
    // Has no parent yet; addLayout below hands it to the outer layout.
    auto* row = new QHBoxLayout();
    auto* vertical = new TPeakmeter(&window, iInstance);
    vertical->SetOrientation(TPeakmeterOrientation::poVertical);
    vertical->setFixedWidth(40);
    // Uses the same source object as the horizontal three-channel meter, so the two orientations
    // can be compared on equal levels.
    vertical->SetLevelInfo(three);
    // Gets no SetLevelInfo call, to show how a meter looks when nothing feeds it.
    auto* empty = new TPeakmeter(&window, iInstance);
    empty->setFixedSize(120, 20);
    row->addWidget(vertical);
    // Aligned to the top because the row is as tall as the vertical meter; otherwise this 20-pixel
    // meter would be centred in it.
    row->addWidget(empty, 0, Qt::AlignTop);
    row->addStretch();
    layout->addWidget(horizontal);
    layout->addWidget(threeChannels);
    // The stretch factor of 1 gives this row the height that the two fixed meters leave over, and
    // the vertical meter grows with it.
    layout->addLayout(row, 1);
    // The levels are taken over by one tick by hand, before the window is shown and grabbed. The
    // meter without a source is left out.
    for (TPeakmeter* meter : {horizontal, threeChannels, vertical})
        meter->Tick();
    window.show();
    return Save(iFolder, QStringLiteral("meter"), {&window});
}

// Two toolbars with the same buttons: one with its default look, one at full width with a skin on
// the record button. The button set comes from ToolbarDescriptionOf above.
int ToolbarScene(const IInstanceDataPtr&, const QString& iFolder) {
    using B = TScreenshotRecorderButton;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Toolbars"));
    window.resize(420, 150);
    auto* layout = new QVBoxLayout(&window);
    // Each controller gets a host widget of fixed height, and the stretch at the end keeps both
    // hosts at the top of the window.
    auto* plainHost = new QWidget(&window);
    plainHost->setFixedHeight(50);
    auto* fullHost = new QWidget(&window);
    fullHost->setFixedHeight(50);
    layout->addWidget(plainHost);
    layout->addWidget(fullHost);
    layout->addStretch();
    // The controllers are declared after the window, so they are destroyed before it and before
    // their hosts.
    TALButtonToolbarController<B> plain(plainHost);
    plain.SetActive(B::srbRecord, true);
    // Here the pause button is disabled without being active, the counterpart to the last case on
    // the second toolbar.
    plain.SetEnabled(B::srbPause, false);
    TALButtonToolbarController<B> full(fullHost);
    full.SetFullWidth(true);
    full.SetActive(B::srbRecord, true);
    // Only the active state of this one button is given a colour and a font, so the skin shows
    // only because srbRecord was set active just above.
    full.GetSkin(B::srbRecord).SetColor(TButtonState::bsActive, 0x3030C0);
    full.GetSkin(B::srbRecord).GetFont(TButtonState::bsActive).Color = 0xFFFFFF;
    full.GetSkin(B::srbRecord).GetFont(TButtonState::bsActive).Style = TFontStyles{TFontStyle::fsBold};
    full.SetActive(B::srbPause, true);
    full.SetEnabled(B::srbPause, false); // active but disabled: drawn active
    window.show();
    return Save(iFolder, QStringLiteral("toolbar"), {&window});
}

// An hour of a station's playlist in automation: two items played, one on air, one next,
// a break, a hard fixed time that the items before it do not reach, an item that overflows
// its fixed time and one that failed its check.
std::shared_ptr<TPlaybackControlDouble> BroadcastPlaylist(const IInstanceDataPtr& iInstance, int iIndex,
                                                          TTimeValue iOnAirPosition) {
    using S = TPlayerState;
    using P = TPlaylistItemType;
    using SF = TPlaylistItemStatusFlag;
    // The double takes its state through plain fields and setters, so the scene can put the
    // playlist into any state without playing audio. iIndex is the playlist's number counted from
    // 0, and iOnAirPosition is the position within the item on air, in seconds.
    const auto playlist = CreateObject<TPlaybackControlDouble>(iInstance);
    playlist->fIndex = iIndex;
    playlist->fAutomation = true;
    // The position in this table matters: the code below addresses items by index, such as 10 for
    // the news, 6 for the break and 16 for the voice track. A row inserted in the middle shifts
    // all of them. Durations are in seconds.
    const struct {
        const char* Title;
        const char* Artist;
        TTimeValue Duration;
        P Type;
    } songs[] = {
        {"Morning Light", "The Harbour Lights", 212, P::pitMusic},
        {"Station ID: Sixty Minutes of Music", "", 9, P::pitStationID},
        {"Paper Planes Over the River", "Mara Quinn", 245, P::pitMusic},
        {"Slow Train Home", "Del Morrow & The Cinders", 198, P::pitMusic},
        {"Sweeper: More Music Now", "", 6, P::pitSweeper},
        {"Glass Houses", "Northbound", 231, P::pitMusic},
        {"", "", 0, P::pitBreak},
        {"Ad: Garden Centre Spring Sale", "Harbour Garden Centre", 30, P::pitAdvertising},
        {"Ad: City Car Wash", "Shine Bros", 20, P::pitAdvertising},
        {"Traffic at the top of the hour", "", 45, P::pitTraffic},
        {"News: Headlines", "Newsroom", 180, P::pitNews},
        {"Weather", "Newsroom", 40, P::pitWeather},
        {"Summer in the City Tonight", "Lena Vale", 204, P::pitMusic},
        {"Jingle: Drive Time", "", 7, P::pitJingle},
        {"Every Little Window", "The Quiet Hours", 226, P::pitMusic},
        {"Old Roads", "Sam Hollis", 189, P::pitMusic},
        {"Voice track: evening show", "Anna", 35, P::pitVoice},
        {"Northern Skies", "Kite Parade", 251, P::pitMusic},
        {"Long Way Down", "Ruby Crane", 217, P::pitMusic},
        {"Last Call", "The Harbour Lights", 240, P::pitMusic},
    };
    // Filled in step with the table, so items[i] is always made from songs[i].
    std::vector<IPlaylistItemPtr> items;
    // The items before the news end 74 seconds before its fixed time, 15:06:00.
    constexpr TTimeValue cNewsTime = 15 * 3600 + 6 * 60;
    // Used twice, for the start times and for the underrun shown at the news, so the two cannot
    // drift apart.
    constexpr TTimeValue cUnderrun = 74;
    // Works back from the news. The ten items before it last 996 seconds together, so with the gap
    // of 74 the first one starts at 54360 - 74 - 996 = 53290 seconds, which is 14:48:10, and the
    // tenth ends at 15:04:46.
    TTimeValue start = cNewsTime - cUnderrun;
    for (int i = 0; i < 10; ++i)
        start -= songs[i].Duration;
    // A fixed day instead of the current one, so that the pictures do not change from run to run.
    const TDateTime day = EncodeDateTime(QDate(2026, 12, 27));
    for (const auto& song : songs) {
        // The size is read before the item is added, so 10 means that the news is next. Its start
        // jumps forward from 15:04:46 to its fixed time of 15:06:00, and the items after it count
        // on from there.
        if (items.size() == 10)
            start = cNewsTime;
        IPlaylistItemPtr item;
        // A break is not a song: it is created and added by hand, while AddSong does both in one
        // step. Its duration of 0 leaves the start of the following item unchanged.
        if (song.Type == P::pitBreak) {
            item = CreateObject<TBreakPlaylistItem>(iInstance);
            playlist->Add(item);
        } else {
            // The table holds UTF-8 text, so titles with accents or umlauts would come through as
            // well.
            item = playlist->AddSong(QString::fromUtf8(song.Title), QString::fromUtf8(song.Artist),
                                     song.Duration, song.Type);
        }
        // The start time and the state are kept in the playlist's entry for the item, not in the
        // item itself.
        const IPlaylistItemMetadataPtr entry = playlist->Entry(item);
        // Date values count in days, so the seconds since midnight are converted before they are
        // added: 43200 seconds would be 0.5.
        entry->SetStartTime(TStartTimeType::sttCalculated, day + SecondsToDays(start));
        start += song.Duration;
        items.push_back(item);
    }
    // Items 0 and 1 have been played. Item 2 is put on air and item 3 loaded by the two players
    // further down, so the states together read as one consistent moment.
    for (int i = 0; i < 2; ++i)
        playlist->Entry(items[std::size_t(i)])->SetState(TPlaylistItemState::pisHistory);
    // The news has a hard fixed time the music before it does not reach.
    items[10]->SetTiming(TTiming::timHard);
    // The values and flags of this part are set by hand on the entries; they have to agree with
    // the start times from the loop above.
    playlist->Entry(items[10])->SetCalculatedDuration(TCalculatedDurationType::cdtUnderrun, cUnderrun);
    playlist->Entry(items[10])->SetStatusFlags({SF::pisfFixedStart, SF::pisfFixedStartWait});
    // The last break was at the top of the previous hour.
    playlist->Entry(items[6])->SetStartTime(TStartTimeType::sttSinceLastBreak, SecondsToDays(14 * 60 + 21));
    // The voice track gets a soft fixed time and is marked as overflowing it, in contrast to the
    // hard time of the news, which is not reached.
    items[16]->SetTiming(TTiming::timSoft);
    playlist->Entry(items[16])->SetStatusFlags({SF::pisfOverflow});
    // "Long Way Down" stands for an item whose check has failed.
    playlist->Entry(items[18])->SetStatusFlags({SF::pisfError});
    items[5]->SetComment(QStringLiteral("Back-announce the competition winners after this one."));
    // With a ramp up to 14 seconds and an outro from 230, the on-air position picks the phase
    // shown: 6 lies within the ramp with 8 seconds to go, 75 lies between the two.
    items[2]->SetCuePosition(TCuePositionType::ptRamp1, 14);
    items[2]->SetCuePosition(TCuePositionType::ptOutro, 230);
    items[3]->SetCuePosition(TCuePositionType::ptRamp1, 12);
    // Items 3 and 4 make up a link chain: the first carries the option, the second only the flag
    // that it belongs to a chain. Both have to be set for the pair to look linked.
    items[3]->SetOptions({TPlaylistItemOption::pioLinked});
    playlist->Entry(items[4])->SetStatusFlags({SF::pisfInLinkChain});
    // The map is keyed by the plain pointer of the item, so the key stays valid only as long as
    // the item itself is kept alive. The source of this item stands at position 0, as it has not
    // started.
    playlist->fSourceControls[items[3].get()] =
        CreateObject<TViewSourceControl>(iInstance, CreateObject<TViewSource>(iInstance, 0));
    const auto a = playlist->AddPlayer(QStringLiteral("A"), 0x7FE07F);
    const auto b = playlist->AddPlayer(QStringLiteral("B"), 0x7FE0FF);
    // Player A plays item 2 from the requested position, and player B holds item 3 ready.
    // PlaylistMenuScene and PlaybackFormScene rely on these places when they pick a row by index.
    a->Set(S::psPlaying, items[2], false, CreateObject<TViewSource>(iInstance, iOnAirPosition));
    b->Set(S::psLoaded, items[3], true);
    return playlist;
}

// Shows the same hour in two windows, first with the default look and then with a skin. The skin
// is read from the configuration, so it is written before the views are created. It stays in the
// shared instance after this scene has ended.
int PlaylistScene(const IInstanceDataPtr& iInstance, const QString& iFolder) {
    // The second view carries a station's skin: state colours for the rows and single-line rows.
    IConfiguration& config = *iInstance->GetConfig();
    // The section named after playlist index 1, the index given to the second playlist below. The
    // first playlist has index 0 and is not touched by these settings.
    const QString skin = QStringLiteral("Playlist1");
    // Later rules win: the rows of every second entry first, the states over them.
    config.WriteString(cSkinCategory, skin, QStringLiteral("AlternateRowColor"), QStringLiteral("#F6F6F6"));
    // One colour for each state that BroadcastPlaylist sets up: item 2 is playing, item 3 is next,
    // items 0 and 1 are history and item 6 is the break.
    config.WriteString(cSkinCategory, skin, QStringLiteral("PlayingRowColor"), QStringLiteral("#FFE9A8"));
    config.WriteString(cSkinCategory, skin, QStringLiteral("NextRowColor"), QStringLiteral("#DDF0FF"));
    config.WriteString(cSkinCategory, skin, QStringLiteral("HistoryRowColor"), QStringLiteral("#E4E4E4"));
    config.WriteString(cSkinCategory, skin, QStringLiteral("BreakRowColor"), QStringLiteral("#FFD6D6"));
    // Concerns the titles of the two advertising items that follow the break.
    config.WriteString(cSkinCategory, skin, QStringLiteral("AdvertisingTitleFontColor"),
                       QStringLiteral("#8A1C1C"));
    // Without this the two played items could be missing from the view, and the history colour
    // with them.
    config.WriteString(QStringLiteral("gui"), skin, QStringLiteral("HidePlayedItems"), QStringLiteral("off"));
    config.WriteString(QStringLiteral("gui"), skin, QStringLiteral("Extended"), QStringLiteral("off"));

    // The item on air has a ramp of 14 seconds: at 75 the first playlist is well past it, at 6 the
    // second is still inside it.
    const auto automation = BroadcastPlaylist(iInstance, 0, 75);
    const auto skinned = BroadcastPlaylist(iInstance, 1, 6);
    std::vector<std::unique_ptr<QWidget>> windows;
    // Overwritten in each round, so after the loop it points to the view of the skinned playlist,
    // which is the last in the list. Swapping the two playlists would move the selection and the
    // focus.
    TPlaybackTreeView* view = nullptr;
    for (const auto& playlist : {automation, skinned}) {
        auto window = std::make_unique<QWidget>();
        // Titles count from 1, indexes from 0: the playlist with index 1 is titled "Playlist 2".
        window->setWindowTitle(QStringLiteral("Playlist %1").arg(playlist->GetIndex() + 1));
        window->resize(1000, 900);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new TPlaybackTreeView(window.get(), playlist, iInstance);
        layout->addWidget(view);
        window->show();
        // After the move the local pointer is empty, so everything that uses the window comes
        // before. The view stays valid, because its window lives on in the vector.
        windows.push_back(std::move(window));
    }
    // The skinned view is the operator's: it has the focus and a selected row.
    view->selectionModel()->setCurrentIndex(
        view->GetTreeModel().IndexOf(view->NodeOfItem(skinned->GetItem(5))),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The window is activated first, since a widget can hold the keyboard focus only in the active
    // window.
    windows[1]->activateWindow();
    view->setFocus();
    // The order of this list fixes the file names: playlist-1.png is the default look,
    // playlist-2.png the skinned one.
    return Save(iFolder, QStringLiteral("playlist"), {windows[0].get(), windows[1].get()});
}

// The popup menu of the rows with one unplayed row selected, and its submenu of item options.
int PlaylistMenuScene(const IInstanceDataPtr& iInstance, const QString& iFolder) {
    // Index 2 gives this playlist a section of its own, so the skin that PlaylistScene writes for
    // index 1 does not reach it.
    const auto playlist = BroadcastPlaylist(iInstance, 2, 6);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Playlist 3"));
    window.resize(1000, 600);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new TPlaybackTreeView(&window, playlist, iInstance);
    layout->addWidget(view);
    window.show();
    // The way from an item to a row goes through the view's node and then the model's index. Item
    // 5 comes after the one on air, so it is still unplayed.
    const QModelIndex row = view->GetTreeModel().IndexOf(view->NodeOfItem(playlist->GetItem(5)));
    view->selectionModel()->setCurrentIndex(row,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Has to follow the selection, because the menu is brought up to date for the rows that are
    // selected at that moment.
    view->UpdatePopupMenu();
    QMenu* menu = view->GetPopupMenu();
    // popup() returns at once, whereas exec() would block until the menu was closed. The position
    // is converted from window to screen coordinates.
    menu->popup(window.mapToGlobal(QPoint(200, 120)));
    QMenu* itemOptions = nullptr;
    // The submenu is found by its visible caption, so the search depends on the English text. A
    // renamed entry makes the scene report a failure instead of saving an incomplete set.
    for (QAction* entry : menu->actions())
        if (entry->menu() && entry->text() == QLatin1String("Item Options"))
            itemOptions = entry->menu();
    if (!itemOptions)
        return 1;
    // Opened directly and further to the right, as no mouse is there to hover over the entry.
    itemOptions->popup(window.mapToGlobal(QPoint(500, 120)));
    // Menus are widgets with windows of their own, so each gets its own file: the playlist is
    // number 1, the menu 2 and the submenu 3.
    const int failures = Save(iFolder, QStringLiteral("playlistmenu"), {&window, menu, itemOptions});
    // The popups are closed from the inside out before the window and its view are destroyed. The
    // result is kept in a variable so that this can happen after the saving.
    itemOptions->hide();
    menu->hide();
    return failures;
}

// The playlist window on the hour of automation, with its edit bar open on the next item.
int PlaybackFormScene(const IInstanceDataPtr& iInstance, const QString& iFolder) {
    // The same index and on-air position as the first playlist of PlaylistScene, so the two
    // pictures show the same moment with and without the window's controls.
    const auto playlist = BroadcastPlaylist(iInstance, 0, 75);
    // The state and the times are put in before the window is created, so it starts out with them.
    playlist->fAutomationPlaying = true;
    playlist->SetTimes(3600, EncodeDateTime(QDate(2026, 12, 27), QTime(15, 42, 10)), 18);
    std::unique_ptr<TPlaybackForm> window(CreateInstanceForm<TPlaybackForm>(nullptr, iInstance, playlist));
    window->setWindowTitle(QStringLiteral("Playlist 1"));
    window->resize(1100, 800);
    window->show();
    // The view belongs to the window, so the reference is good for as long as the window exists.
    TPlaybackTreeView& view = *window->GetTreeView();
    // Item 3 is the one that player B has loaded, which makes it the next item. It is selected
    // before the button is pressed, so that the edit bar opens on it.
    view.selectionModel()->select(view.GetTreeModel().IndexOf(view.NodeOfItem(playlist->GetItem(3))),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Goes through the same handler as a press of the button, so the edit bar opens the way it
    // does for an operator.
    window->ButtonClick(TControlBarButton::cbbEditBar);
    return Save(iFolder, QStringLiteral("playbackform"), {window.get()});
}

// Parts of a free layout placed from the layout file on a window, with the layout designer
// beside it: two playlist windows, a toolbar and a clock as screen object.
int FreeLayoutScene(const IInstanceDataPtr& iInstance, const QString& iFolder) {
    const IConfigurationPtr config = iInstance->GetConfig();
    // Clears what an earlier run or scene has left in the layout, so that the sections written
    // below are the only ones.
    config->EraseCategory(cLayoutCategory);
    // Pixels within the window of 1240 by 900. The parts do not overlap: the first playlist ends
    // at 52 + 420 = 472 and the second begins at 480, while the clock starts at 930, right of the
    // playlists' edge at 922. That is why both playlists can share ZOrder 1.
    const struct {
        const char* Section;
        QRect Bounds;
        int ZOrder;
    } layout[] = {{"Toolbar", QRect(0, 0, 1240, 44), 5},
                  {"ScreenObject0", QRect(930, 52, 302, 120), 3},
                  {"Playlist0", QRect(8, 52, 914, 420), 1},
                  {"Playlist1", QRect(8, 480, 914, 412), 1}};
    // Each part becomes one section with its position, size and stacking order. Width and height
    // are stored, not the right and bottom edges.
    for (const auto& part : layout) {
        config->WriteInteger(cLayoutCategory, part.Section, QStringLiteral("Left"), part.Bounds.left());
        config->WriteInteger(cLayoutCategory, part.Section, QStringLiteral("Top"), part.Bounds.top());
        config->WriteInteger(cLayoutCategory, part.Section, QStringLiteral("Width"), part.Bounds.width());
        config->WriteInteger(cLayoutCategory, part.Section, QStringLiteral("Height"), part.Bounds.height());
        config->WriteInteger(cLayoutCategory, part.Section, QStringLiteral("ZOrder"), part.ZOrder);
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Free layout from layout.ini"));
    window.resize(1240, 900);
    // Has the window as its parent and is deleted with it. The positioner also receives it, and
    // being declared later is destroyed before both.
    auto* designer = new TLayoutDesignerForm(&window, iInstance);
    TLayoutPositioner positioner(&window, iInstance, designer);
    // Plain labels take the place of the real toolbar and clock, since only their position and
    // size matter here.
    auto* toolbar = new QLabel(QStringLiteral("  Toolbar"), &window);
    toolbar->setAutoFillBackground(true);
    toolbar->setStyleSheet(QStringLiteral("background: #d8dde4; font-weight: bold;"));
    // The part is looked up by section name, so this constant has to match the literal "Toolbar"
    // in the table above. The same holds for the names made for the clock and for the playlists.
    positioner.PositionScreenObject(cLayoutToolbarSection, toolbar);
    auto* clock = new QLabel(QStringLiteral("15:42:10"), &window);
    clock->setAlignment(Qt::AlignCenter);
    clock->setStyleSheet(
        QStringLiteral("background: black; color: #ff5050; font-size: 48px; font-weight: bold;"));
    positioner.PositionScreenObject(LayoutScreenObjectSection(0), clock);
    // The forms are children of the window but also owned here. This vector is declared after the
    // window and is emptied first; each form then removes itself from its parent, so none is
    // deleted twice.
    std::vector<std::unique_ptr<TPlaybackForm>> playlists;
    std::vector<std::shared_ptr<TPlaybackControlDouble>> controls;
    for (int i = 0; i < 2; ++i) {
        // The first playlist is shown at 40 seconds, past the ramp of its item on air, the second
        // at 12, with 2 seconds of the ramp left.
        controls.push_back(BroadcastPlaylist(iInstance, i, i == 0 ? 40 : 12));
        playlists.emplace_back(CreateInstanceForm<TPlaybackForm>(&window, iInstance, controls.back()));
        // Turns the form from a window of its own into an embedded part of the parent. Changing
        // the flags hides a widget, so show() has to come after it.
        playlists.back()->setWindowFlags(Qt::Widget);
        playlists.back()->show();
        positioner.PositionScreenObject(LayoutPlaylistSection(i), playlists.back().get());
    }
    // Done once, after all parts have been placed, because the stacking order concerns the parts
    // in relation to each other.
    positioner.ApplyStacking();
    window.show();
    designer->show();
    // Uses the position of the window on the screen, so it comes after the window has been shown.
    designer->move(window.x() + 40, window.y() + 560);
    // The designer selects by number, so the name is looked up first. The number depends on the
    // order in which it lists the sections, not on the table above.
    designer->Select(int(designer->GetPositions().Sections().indexOf(QStringLiteral("Playlist0"))));
    return Save(iFolder, QStringLiteral("freelayout"), {&window, designer});
}

} // namespace

// Gives the scenes in other source files access to the same hour of playlist, as BroadcastPlaylist
// has internal linkage and cannot be called from outside.
std::shared_ptr<TPlaybackControlDouble> ScreenshotBroadcastPlaylist(const IInstanceDataPtr& iInstance,
                                                                    int iIndex, TTimeValue iOnAirPosition) {
    return BroadcastPlaylist(iInstance, iIndex, iOnAirPosition);
}

// From here on come the scenes that live in source files of their own. All share one signature:
// the scene sets up its windows, calls iSave with them once or several times, and returns the sum
// of the failures. They are declared by hand, so a changed name or parameter list shows up only
// when linking.
int MainWindowScene(const IInstanceDataPtr& iInstance,
                    const std::function<int(const std::vector<QWidget*>&)>& iSave);
int AutoLayoutScene(const IInstanceDataPtr& iInstance,
                    const std::function<int(const std::vector<QWidget*>&)>& iSave);
int BrowserScene(const IInstanceDataPtr& iInstance,
                 const std::function<int(const std::vector<QWidget*>&)>& iSave);
int ConfigUtilityScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave);
int SystemLogScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave);
int AlbumArtScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave);
int LEDClockBrowserScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave);
int MergePlaylistScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DatabaseBrowsersScene(const IInstanceDataPtr& iInstance,
                          const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DBLibraryScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave);
// Runs under the name "dbmain"; the scene names on the command line are often shorter than the
// functions.
int DBMainWindowScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DBFileSettingsScene(const IInstanceDataPtr& iInstance,
                        const std::function<int(const std::vector<QWidget*>&)>& iSave);
// Runs under the name "dbtemplates".
int TemplateEditorsScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DBToolsScene(const IInstanceDataPtr& iInstance,
                 const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DBSchedulingScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DBCalendarScene(const IInstanceDataPtr& iInstance,
                    const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DBActionsScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave);
int CartwallScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave);
int PlayerScene(const IInstanceDataPtr& iInstance,
                const std::function<int(const std::vector<QWidget*>&)>& iSave);
int SettingsScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave);
int RemoteDialogsScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave);
int ConsoleDialogsScene(const IInstanceDataPtr& iInstance,
                        const std::function<int(const std::vector<QWidget*>&)>& iSave);
int RESTDialogsScene(const IInstanceDataPtr& iInstance,
                     const std::function<int(const std::vector<QWidget*>&)>& iSave);
int RemoteDeviceDialogsScene(const IInstanceDataPtr& iInstance,
                             const std::function<int(const std::vector<QWidget*>&)>& iSave);
// Runs under the name "logging".
int LogInterfaceDialogsScene(const IInstanceDataPtr& iInstance,
                             const std::function<int(const std::vector<QWidget*>&)>& iSave);
int EncoderSettingsScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave);
int MixdownScene(const IInstanceDataPtr& iInstance,
                 const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DSPDialogsScene(const IInstanceDataPtr& iInstance,
                    const std::function<int(const std::vector<QWidget*>&)>& iSave);
int EventsScene(const IInstanceDataPtr& iInstance,
                const std::function<int(const std::vector<QWidget*>&)>& iSave);
int AudioSettingsScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave);
int AutoCueSettingsScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave);
// Runs under the name "email".
int SMTPSettingsScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave);
int RegionsScene(const IInstanceDataPtr& iInstance,
                 const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DatabaseModesScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave);
// Calls iSave four times, for three pages of one editor and for the text editor, so its entry in
// the table of scenes needs a counter.
int CueEditorScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave);
int WaveformScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave);
int MixEditorScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave);
int CorePagesScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave);
int GUIPagesScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave);
// Runs under the name "smallpages", while "corepages" belongs to CorePagesScene.
int CoreSettingsPagesScene(const IInstanceDataPtr& iInstance,
                           const std::function<int(const std::vector<QWidget*>&)>& iSave);
int AudioDevicesScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave);
int DevicePagesScene(const IInstanceDataPtr& iInstance,
                     const std::function<int(const std::vector<QWidget*>&)>& iSave);
int StudioScreenScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave);
int StudioButtonsScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave);
// Calls iSave once with four windows, so its files are told apart by the window number alone.
int ToolWindowDialogsScene(const IInstanceDataPtr& iInstance,
                           const std::function<int(const std::vector<QWidget*>&)>& iSave);
int ItemPropertiesScene(const IInstanceDataPtr& iInstance,
                        const std::function<int(const std::vector<QWidget*>&)>& iSave);
int LiveFeedScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave);
int StreamingScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave);
int StreamMonitorScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave);
int AircheckScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave);
// Runs under the name "cartdialogs", next to "cartwall" for CartwallScene.
int CartwallDialogsScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave);

// Exit codes: 0 when every picture was written, 1 when a scene failed or is unknown, 2 when the
// folders are missing from the command line.
int main(int argc, char** argv) {
    // Set before the application is constructed, so that no desktop style is picked first. Fusion
    // comes with Qt and does not depend on the desktop, which keeps the pictures alike between
    // machines.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // The program's own name counts as the first argument, so 3 means that both folders are given.
    if (arguments.size() < 3) {
        QTextStream(stderr) << "Usage: gui_screenshots ROOT_FOLDER OUTPUT_FOLDER [scene...]\n";
        return 2;
    }
    // Ends in a slash because "config" is appended as plain text: /tmp/shots becomes
    // /tmp/shots/config. The output folder needs none, as Save joins its paths through QDir.
    const QString root = QDir(arguments[1]).absolutePath() + QLatin1Char('/');
    const QString output = QDir(arguments[2]).absolutePath();
    // The folders are created before the instance is, which gets the root folder as its first
    // argument. mkpath also makes missing parents and accepts a folder that already exists.
    QDir().mkpath(root + QStringLiteral("config"));
    QDir().mkpath(output);
    // One instance serves all scenes of a run. What a scene writes to its configuration is
    // therefore still there for the scenes after it, and a scene may look different alone than in
    // a full run. No modules are passed in.
    const auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), TModuleConstructors{});

    // Maps the names from the command line to the scenes. Scenes of this file take the output
    // folder directly; the others are wrapped in a lambda that binds Save to the folder and a file
    // name. Being a map, it is sorted by name, so a full run goes in alphabetical order and not in
    // the order written here.
    const std::map<QString, std::function<int(const IInstanceDataPtr&, const QString&)>> scenes{
        {QStringLiteral("message"), MessageScene},
        {QStringLiteral("progress"), ProgressScene},
        {QStringLiteral("password"), PasswordScene},
        {QStringLiteral("icons"), IconScene},
        {QStringLiteral("meter"), MeterScene},
        {QStringLiteral("toolbar"), ToolbarScene},
        {QStringLiteral("playlist"), PlaylistScene},
        {QStringLiteral("playlistmenu"), PlaylistMenuScene},
        {QStringLiteral("albumart"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             // The inner lambda refers to the folder by reference, so the scene may call it only
             // until it returns and must not keep it.
             return AlbumArtScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 // The name is fixed, which suits a scene that saves once. A second call would
                 // write over albumart-1.png, so a scene that comes to save several times needs a
                 // counter like the one of "itemproperties".
                 return Save(iFolder, QStringLiteral("albumart"), iWindows);
             });
         }},
        {QStringLiteral("playbackform"), PlaybackFormScene},
        {QStringLiteral("freelayout"), FreeLayoutScene},
        {QStringLiteral("players"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return PlayerScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("players"), iWindows);
             });
         }},
        {QStringLiteral("itemproperties"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             // Numbers the calls of iSave, so that several pictures of the same window get
             // different names. It starts anew each time the scene is run.
             int shot = 0;
             return ItemPropertiesScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 // Counts up before use, so the first call gives itemproperties1-1.png: first the
                 // number of the call, then the number of the window within it.
                 return Save(iFolder, QStringLiteral("itemproperties%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("mainwindow"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return MainWindowScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("mainwindow"), iWindows);
             });
         }},
        {QStringLiteral("studioscreen"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return StudioScreenScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("studioscreen"), iWindows);
             });
         }},
        {QStringLiteral("studiobuttons"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return StudioButtonsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("studiobuttons"), iWindows);
             });
         }},
        {QStringLiteral("toolwindowdialogs"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return ToolWindowDialogsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 // Gives toolwindowdialogs-1.png to toolwindowdialogs-4.png, in the order of the
                 // list in the scene.
                 return Save(iFolder, QStringLiteral("toolwindowdialogs"), iWindows);
             });
         }},
        {QStringLiteral("autolayout"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return AutoLayoutScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("autolayout"), iWindows);
             });
         }},
        {QStringLiteral("remotes"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return RemoteDialogsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("remotes"), iWindows);
             });
         }},
        {QStringLiteral("remotedevices"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return RemoteDeviceDialogsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("remotedevices"), iWindows);
             });
         }},
        {QStringLiteral("restdialogs"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return RESTDialogsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("restdialogs"), iWindows);
             });
         }},
        {QStringLiteral("consoles"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return ConsoleDialogsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("consoles"), iWindows);
             });
         }},
        {QStringLiteral("logging"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return LogInterfaceDialogsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("logging"), iWindows);
             });
         }},
        {QStringLiteral("encoder"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return EncoderSettingsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("encoder"), iWindows);
             });
         }},
        {QStringLiteral("livefeed"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return LiveFeedScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("livefeed"), iWindows);
             });
         }},
        {QStringLiteral("streaming"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return StreamingScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("streaming"), iWindows);
             });
         }},
        {QStringLiteral("streammonitor"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return StreamMonitorScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("streammonitor"), iWindows);
             });
         }},
        {QStringLiteral("aircheck"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return AircheckScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("aircheck"), iWindows);
             });
         }},
        {QStringLiteral("cartdialogs"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return CartwallDialogsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("cartdialogs"), iWindows);
             });
         }},
        {QStringLiteral("mixdown"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return MixdownScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("mixdown%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dspdialogs"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return DSPDialogsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dspdialogs"), iWindows);
             });
         }},
        {QStringLiteral("settings"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return SettingsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("settings%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("corepages"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return CorePagesScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("corepages%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("smallpages"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return CoreSettingsPagesScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("smallpages%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("guipages"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return GUIPagesScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("guipages%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("autocue"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return AutoCueSettingsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("autocue%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("email"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return SMTPSettingsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("email%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("regions"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return RegionsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("regions%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dbmodes"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return DatabaseModesScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dbmodes%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("audiosettings"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return AudioSettingsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("audiosettings%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("cueeditor"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return CueEditorScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 // Gives cueeditor1-1.png to cueeditor4-1.png: the graphical editor's three pages,
                 // then the text editor.
                 return Save(iFolder, QStringLiteral("cueeditor%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("waveform"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return WaveformScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 // The first number tells the zoom apart: waveform1-1.png is the view before
                 // zooming in, waveform2-1.png the one after.
                 return Save(iFolder, QStringLiteral("waveform%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("mixeditor"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return MixEditorScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("mixeditor%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("audiodevices"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return AudioDevicesScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("audiodevices%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("devicepages"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return DevicePagesScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("devicepages%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("events"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return EventsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("events%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("browsers"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return BrowserScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("browsers"), iWindows);
             });
         }},
        {QStringLiteral("configutility"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return ConfigUtilityScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("configutility%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("ledclockbrowser"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return LEDClockBrowserScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("ledclockbrowser"), iWindows);
             });
         }},
        {QStringLiteral("systemlog"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return SystemLogScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("systemlog%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("databasebrowsers"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return DatabaseBrowsersScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("databasebrowsers"), iWindows);
             });
         }},
        {QStringLiteral("dblibrary"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return DBLibraryScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dblibrary%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dbmain"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return DBMainWindowScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dbmain%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dbfilesettings"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return DBFileSettingsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dbfilesettings%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dbtemplates"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return TemplateEditorsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dbtemplates%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dbtools"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return DBToolsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dbtools%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dbscheduling"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return DBSchedulingScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dbscheduling%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dbcalendar"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return DBCalendarScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dbcalendar%1").arg(++shot), iWindows);
             });
         }},
        {QStringLiteral("dbactions"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return DBActionsScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("dbactions"), iWindows);
             });
         }},
        {QStringLiteral("merge"),
         [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             return MergePlaylistScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("merge"), iWindows);
             });
         }},
        {QStringLiteral("cartwall"), [](const IInstanceDataPtr& iInstance, const QString& iFolder) {
             int shot = 0;
             return CartwallScene(iInstance, [&](const std::vector<QWidget*>& iWindows) {
                 return Save(iFolder, QStringLiteral("cartwall%1").arg(++shot), iWindows);
             });
         }}};
    // Leaves out the program name and the two folders. What remains are the scene names, possibly
    // none.
    QStringList chosen = arguments.mid(3);
    // Without names all scenes are run, in the sorted order of the map.
    if (chosen.isEmpty())
        for (const auto& [name, scene] : scenes)
            chosen.append(name);
    int failures = 0;
    // Named scenes run in the order given. A name given twice runs twice, and the later pictures
    // replace the earlier ones.
    for (const QString& name : chosen) {
        // The name has to match exactly, including upper and lower case.
        const auto scene = scenes.find(name);
        if (scene == scenes.end()) {
            QTextStream(stderr) << "gui_screenshots: no scene " << name << "\n";
            // An unknown name counts as a failure but does not stop the others, so a typing error
            // still shows in the exit code.
            ++failures;
            continue;
        }
        // Each scene returns its number of failures, not a yes or no, so the counts can simply be
        // added up.
        failures += scene->second(instance, output);
    }
    // The count is reduced to 0 or 1, because an exit status keeps only its low eight bits on
    // Unix: 256 failures would otherwise read as success.
    return failures == 0 ? 0 : 1;
}
