// The main window on the air: playlist 1 plays in automation with its next item loaded,
// playlist 2 waits in assist with its first item loaded. The plain layout of the tests
// shows the parts side by side, the automatic layout of the playout as the operator sees it.

#include "GUI/Controls/SkinCategory.h"
#include "GUI/MainFormFixtures.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"

#include "GUI/Browsers/BrowserClasses.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Browsers/ClockBrowserForm.h"
#include "GUI/Browsers/DirectoryBrowserForm.h"
#include "GUI/Browsers/LEDClockBrowserForm.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowForm.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowForm.h"
#include "GUI/ToolWindows/Display/CommentViewerToolWindowForm.h"
#include "GUI/ToolWindows/Display/ImageToolWindowForm.h"
#include "GUI/ToolWindows/Display/StaticTextToolWindowForm.h"
#include "GUI/ToolWindows/OnAir/OnAirSwitchToolWindowForm.h"
#include "GUI/ToolWindows/PreListen/PFLToolWindowForm.h"
#include "GUI/ToolWindows/Time/EventCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/HourCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/TalkTimerToolWindowForm.h"
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Shows the main window with two playlists driven by test doubles, so that the picture depends on
// set values and not on real playback. The scenes share OnAirScene(), which sets up both
// playlists, creates the form with an engine double, runs an optional preparation step, steps the
// displays and saves one picture. What the form needs while it is built, such as factory classes
// and screen objects, a scene registers or writes before that call. What needs the finished form
// goes into the preparation step.
std::shared_ptr<TPlaybackControlDouble> ScreenshotBroadcastPlaylist(const IInstanceDataPtr& iInstance,
                                                                    int iIndex, TTimeValue iOnAirPosition);

namespace {

// TForm chooses the layout. iPrepare gets the form after it is shown and before the displays are
// stepped; a scene that passes none gets the browser panel hidden instead. The result is that of
// the single iSave call.
template <class TForm>
int OnAirScene(const IInstanceDataPtr& iInstance,
               const std::function<int(const std::vector<QWidget*>&)>& iSave,
               const std::function<void(TForm&)>& iPrepare = {}) {
    IConfiguration& config = *iInstance->GetConfig();
    // Written before the form exists, so that the progress panel is already enabled when the form
    // is built.
    config.WriteOnOff(QStringLiteral("gui"), TProgressPanel::cSection, QStringLiteral("Enabled"), true);
    // The engine double is built with the journal. Locals are destroyed in reverse order, so being
    // declared first keeps the journal alive until the form, the controls and the engine pointer
    // are gone.
    TShutdownJournal journal;
    std::shared_ptr<TEngineDouble> engine;
    // Playlist index 0, with its item 75 seconds in; the assist playlist below has index 1 and
    // position 0.
    const auto onAir = ScreenshotBroadcastPlaylist(iInstance, 0, 75);
    onAir->fAutomationPlaying = true;
    // The date and time are fixed, so the times shown do not change from run to run.
    onAir->SetTimes(3600, EncodeDateTime(QDate(2026, 12, 27), QTime(15, 42, 10)), 18);
    const auto assist = ScreenshotBroadcastPlaylist(iInstance, 1, 0);
    assist->fAutomation = false;
    assist->SetTimes(3480, EncodeDateTime(QDate(2026, 12, 27), QTime(15, 40, 12)), 19);
    // In assist nothing plays yet: its first item waits, loaded, for the operator.
    assist->fPlayers[0]->Set(TPlayerState::psLoaded, assist->GetItem(2), true);
    // A null item goes with the empty state, so only the first player of this playlist has
    // something loaded.
    assist->fPlayers[1]->Set(TPlayerState::psEmpty, nullptr);
    // Each player learns the index of the playlist it belongs to. Only the first player of a
    // playlist can get a source control, and it gets one only if it has a source; without a source
    // the member is left as it is.
    for (const auto& control : {onAir, assist}) {
        const auto source = control->fPlayers[0]->GetSource();
        for (const auto& player : control->fPlayers)
            player->fParentIndex = control->fIndex;
        if (source) {
            const auto sourceControl = CreateObject<TViewSourceControl>(iInstance, source);
            sourceControl->fEOFWarning = 10;
            control->fPlayers[0]->fOnAirSourceControl = sourceControl;
        }
    }
    // The form obtains its engine through this callback. The typed pointer stays in the local
    // variable, while the form gets it as IEngine. The controls are added in the order of their
    // indexes, the one on the air first. The captures are references to locals declared before the
    // form, which therefore outlive it.
    std::unique_ptr<TForm> form(
        CreateInstanceForm<TForm>(nullptr, iInstance, [&](const IInstanceDataPtr& iEngineInstance) {
            engine = CreateObject<TEngineDouble>(iEngineInstance, journal);
            engine->AddControl(onAir);
            engine->AddControl(assist);
            return std::static_pointer_cast<IEngine>(engine);
        }));
    form->resize(1920, 1080); // the usual on-air screen
    form->move(0, 0);
    form->show();
    // The browser panel has a scene of its own; the others leave it out of the picture.
    if (iPrepare)
        iPrepare(*form);
    else
        form->ExecuteCommand(QStringLiteral("BROWSER HIDE"));
    // The displays are stepped by hand, because the scene does not wait for a timer to fire. This
    // comes after the preparation, so changes made there reach the picture. The loops cover two
    // players for each of the two playlists.
    form->GetProgressPanel()->TimerStep();
    for (int i = 0; i < 2; ++i)
        for (int p = 0; p < 2; ++p)
            form->GetPlayerForm(i, p)->TimerStep();
    return iSave({form.get()});
}

// The screen objects of "screenobjects", each switched on, from its settings lines; those
// an earlier scene of the run set up are gone.
void WriteScreenObjects(IConfiguration& ioConfig, const QList<QStringList>& iObjects) {
    const QString category = TToolWindowList::cCategory;
    // The sections are numbered from zero, so writing alone would not remove a longer earlier set.
    // After the seven objects of StudioButtonsScene(), the six of StudioScreenScene() would
    // overwrite ScreenObject0 to ScreenObject5 and leave ScreenObject6 standing.
    ioConfig.EraseCategory(category);
    for (int i = 0; i < iObjects.size(); ++i) {
        const QString section = QStringLiteral("ScreenObject%1").arg(i);
        ioConfig.WriteString(category, section, QStringLiteral("Enabled"), QStringLiteral("on"));
        // Only the first "=" divides the line: "TimeFormat=hh:nn:ss" gives the key TimeFormat and
        // the value hh:nn:ss, and any further "=" would stay in the value.
        for (const QString& line : iObjects[i])
            ioConfig.WriteString(category, section, line.section(u'=', 0, 0), line.section(u'=', 1));
    }
}

} // namespace

// No preparation is passed, so the browser panel is hidden.
int MainWindowScene(const IInstanceDataPtr& iInstance,
                    const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    return OnAirScene<TTestMainForm>(iInstance, iSave);
}

// Shows the browser panel on a folder that the scene fills itself. The extension, the storages and
// the browser classes are registered before any browser is created.
int BrowserScene(const IInstanceDataPtr& iInstance,
                 const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    IFactory& factory = iInstance->GetFactory();
    factory.RegisterAudioFileExtension(QStringLiteral("mp3"));
    RegisterPlaylistStorages(factory);
    RegisterBrowserClasses(factory);
    const QString music = iInstance->GetRootFolder() + QStringLiteral("music");
    QDir().mkpath(music);
    // Opening for writing creates an empty file, or empties the one from an earlier run, and the
    // QFile closes it at the end of each pass. Names are all that the listing needs. Notes.txt is
    // the one file whose extension the scene does not register.
    for (const char* name :
         {"Morning show intro.mp3", "News at nine.mp3", "Station jingle.mp3", "Notes.txt"}) {
        QFile file(music + QLatin1Char('/') + QLatin1String(name));
        file.open(QIODevice::WriteOnly);
    }
    return OnAirScene<TAutoMainForm>(
        iInstance, iSave, std::function<void(TAutoMainForm&)>([&](TAutoMainForm& iForm) {
            TBaseBrowserHostForm* host = iForm.GetBrowserForm();
            host->AddRecycleBinBrowser();
            host->AddBrowser(CreateInstanceForm<TClockBrowserForm>(nullptr, iInstance, QString()));
            // The pointer is kept after the host has the browser, because its loading has to be
            // watched.
            auto* folder = CreateInstanceForm<TDirectoryBrowserForm>(nullptr, iInstance, QString(), music);
            host->AddBrowser(folder);
            // The folder finishes loading only while events are processed, so the loop runs the
            // event queue in turns of at most 20 ms. It stops when the folder is loaded or after
            // 5000 ms; in the second case the scene goes on and the picture shows what is there by
            // then.
            QElapsedTimer timer;
            timer.start();
            while (!folder->IsLoaded() && timer.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Row 1 is the second entry, since model rows count from zero. It is selected after
            // the wait, when the rows exist.
            folder->GetVirtualTree()->setCurrentIndex(folder->GetVirtualTree()->model()->index(1, 0));
        }));
}

// The browser panel with an LED clock page on top.
int LEDClockBrowserScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // Needed before the form is created, as in BrowserScene().
    RegisterBrowserClasses(iInstance->GetFactory());
    return OnAirScene<TAutoMainForm>(
        iInstance, iSave, std::function<void(TAutoMainForm&)>([&](TAutoMainForm& iForm) {
            TBaseBrowserHostForm* host = iForm.GetBrowserForm();
            host->AddRecycleBinBrowser();
            host->AddBrowser(CreateInstanceForm<TLEDClockBrowserForm>(nullptr, iInstance, QString()));
        }));
}

// Differs from MainWindowScene() only in the form class, so the same playlists appear in the
// automatic layout.
int AutoLayoutScene(const IInstanceDataPtr& iInstance,
                    const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    return OnAirScene<TAutoMainForm>(iInstance, iSave);
}

// The studio screen beside the playlists: the clock, the LED clock, the countdowns of the
// player and of the hour, a running talk timer and the on-air lamp, as "screenobjects"
// configures them.
int StudioScreenScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    IFactory& factory = iInstance->GetFactory();
    // A screen object is configured by a type name, so the window classes have to be in the
    // factory before the form turns the settings into windows.
    for (const TInstanceFormClass* windowClass :
         {&TTimeToolWindowForm::FormClass(), &TLEDClockToolWindowForm::FormClass(),
          &TPlayerCountdownToolWindowForm::FormClass(), &THourCountdownToolWindowForm::FormClass(),
          &TOnAirStatusToolWindowForm::FormClass(), &TOnAirSwitchToolWindowForm::FormClass(),
          &TEventCountdownToolWindowForm::FormClass(), &TTalkTimerToolWindowForm::FormClass()})
        factory.RegisterClass<IToolWindow>(windowClass->CreateAdapter(), 0);
    const QList<QStringList> objects{
        {"Type=OnAirStatus", "BorderWidth=2"},
        {"Type=Time", "TimeFormat=hh:nn:ss", "FontSize=36", "BorderWidth=2", "FontStyle=1"},
        {"Type=LEDClock", "BorderWidth=2"},
        {"Type=PlayerCountdown", "TimeFormat=nn:ss", "FontSize=36", "FontStyle=1", "FontColor=#FFFFFF",
         "BackgroundColor=#1E4620", "BorderWidth=2"},
        {"Type=HourCountdown", "BorderWidth=2", "FontSize=20"},
        {"Type=TalkTimer", "TextFormat=Talk %s", "BorderWidth=2", "FontSize=20", "Align=Bottom"},
    };
    // Must precede OnAirScene(), which creates the form. The preparation step below already walks
    // through the finished windows.
    WriteScreenObjects(*iInstance->GetConfig(), objects);
    return OnAirScene<TAutoMainForm>(
        iInstance, iSave, std::function<void(TAutoMainForm&)>([&](TAutoMainForm& iForm) {
            // The countdown finds the engine among the instance's clients, as the program's
            // does, and counts the item that the source on air plays.
            iInstance->GetClients()->Add(iForm.GetEngine());
            // Sources that are not of the class TViewSource fail the cast and are passed over, as
            // are players without a source.
            for (const IPlayerControlPtr& player : iForm.GetEngine()->GetActivePlayers())
                if (auto source = std::dynamic_pointer_cast<TViewSource>(player->GetSource()))
                    source->fItem = player->GetItem();
            const auto& list = iForm.GetToolWindows();
            // The talk timer is tested first, so UpdateTick() is not called on it and its text
            // stays. It gets a fixed 83 seconds, 1 min 23 s, and so does not depend on how long
            // the scene has run. The time windows are ticked once by hand to fill them, and
            // windows of neither kind are left alone.
            for (int i = 0; i < list->GetCount(); ++i) {
                TBaseToolWindowForm* window = list->GetToolWindow(i)->GetToolWindowForm();
                if (auto* talk = dynamic_cast<TTalkTimerToolWindowForm*>(window))
                    talk->SetText(talk->FormatElapsed(83));
                else if (auto* time = dynamic_cast<TBaseTimeToolWindowForm*>(window))
                    time->UpdateTick();
            }
        }));
}

// The operator's buttons and displays beside the playlists: a simple button, an extended
// button switched on, a static text, the station's picture, a comment dragged onto the
// comment viewer and the empty pre-listen deck.
int StudioButtonsScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    IFactory& factory = iInstance->GetFactory();
    // Registered before the form is created, for the same reason as in StudioScreenScene().
    for (const TInstanceFormClass* windowClass :
         {&TButtonToolWindowForm::FormClass(), &TALButtonToolWindowForm::FormClass(),
          &TStaticTextToolWindowForm::FormClass(), &TImageToolWindowForm::FormClass(),
          &TCommentViewerToolWindowForm::FormClass(), &TPFLToolWindowForm::FormClass(),
          &TTimeToolWindowForm::FormClass()})
        factory.RegisterClass<IToolWindow>(windowClass->CreateAdapter(), 0);
    const QString picture = iInstance->GetRootFolder() + QStringLiteral("station.png");
    {
        // The picture is drawn here, so the scene needs no image file from elsewhere. A new QImage
        // has undefined contents, hence the fill before anything is painted.
        QImage image(360, 60, QImage::Format_ARGB32);
        image.fill(QColor(0x1f, 0x3b, 0x63));
        QPainter painter(&image);
        painter.setPen(Qt::white);
        // font() gives the painter's current font; the changes are made to a copy and take effect
        // only through setFont().
        QFont font = painter.font();
        font.setPixelSize(30);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("RADIO 101.5"));
        // The painter has to finish before the image is saved, as it is still active on the image
        // until then.
        painter.end();
        image.save(picture, "PNG");
    }
    // The image object refers to the file just saved. Its path is an ordinary settings value,
    // joined to the name in the same "Name=value" form.
    const QList<QStringList> objects{
        {"Type=Time", "TimeFormat=hh:nn:ss", "FontSize=28", "BorderWidth=2", "FontStyle=1"},
        {"Type=Button", "Caption=Start next item", "FontSize=12", "BorderWidth=2"},
        {"Type=ExtendedButton", "Style=Toggle", "DefaultActive=on", "DefaultCaption=Microphone",
         "ActiveCaption=MIC LIVE", "ActiveColor=#CC0000", "ActiveFontColor=#FFFFFF", "ActiveFontStyle=1",
         "BorderWidth=2"},
        {"Type=StaticText", "Text=Studio A", "FontSize=20", "BackgroundColor=#FFF4C2", "BorderWidth=2"},
        {"Type=Image", "Filename=" + picture, "BorderWidth=2", "Align=Bottom"},
        {"Type=CommentViewer", "BorderWidth=2", "Align=Bottom"},
        {"Type=PFLPlayer", "BorderWidth=2", "Align=Bottom"},
    };
    WriteScreenObjects(*iInstance->GetConfig(), objects);
    return OnAirScene<TAutoMainForm>(
        iInstance, iSave, std::function<void(TAutoMainForm&)>([&](TAutoMainForm& iForm) {
            const auto& list = iForm.GetToolWindows();
            for (int i = 0; i < list->GetCount(); ++i) {
                TBaseToolWindowForm* window = list->GetToolWindow(i)->GetToolWindowForm();
                // Handing over a playlist takes the place of the operator's drag. It holds one
                // item that has nothing but a comment, and the line break in the text makes the
                // viewer show more than one line.
                if (auto* comments = dynamic_cast<TCommentViewerToolWindowForm*>(window)) {
                    auto items = CreateObject<TPlaylist>(iInstance);
                    auto item = CreateObject<TFilePlaylistItem>(iInstance);
                    item->SetComment(QStringLiteral("Live read: the sponsor's text for the top of the "
                                                    "hour.\nMention the phone number twice."));
                    items->Add(item);
                    comments->ShowItems(items);
                } else if (auto* time = dynamic_cast<TBaseTimeToolWindowForm*>(window)) {
                    // The clock is ticked once by hand, so that it shows a time without waiting
                    // for its timer.
                    time->UpdateTick();
                }
            }
        }));
}
