/*
 * Lets the user pick days, hours and a sub-playlist, then makes and saves one playlist after
 * another while the window stays responsive. FormCreate loads the stored hours, the template names
 * and the weekly assignments; Run freezes the user's choice in a TRun and starts the walk. From
 * there NextHour queues one hour on the background loader, its answer comes back through HourDone,
 * StepHour advances the position, and NextHour is called again until EndRun restores the controls.
 * The shared state is fRun, which exists only between Run and EndRun, and the flags fIsRunning,
 * fCancel and fCloseWhenDone. Cancelling only sets a flag, which StepHour reads between two hours.
 */
#include "DB/GUI/Scheduling/DBSchedulerForm.h"

#include "DB/Generation/DBPlaylistGenerator.h"
#include "DB/GUI/DBItemEdits.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/ShellExecute.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "GUI/Forms/BackgroundLoader.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The destructor writes the checked hours under this category and FormCreate reads them back, so
// both must keep using the same one.
const QString cCategory = QStringLiteral("preferences");

} // namespace

TDBSchedulerForm::TDBSchedulerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                   IDBConnectionPtr iDatabase, int iSubPlaylist)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), fSubPlaylist(iSubPlaylist) {
    // The unique ID in the section name makes the remembered hours belong to one database, not to
    // the window in general.
    fPreferencesSection = QStringLiteral("DBScheduler %1").arg(fDatabase->GetUniqueID());
    setWindowTitle(Translate("Mini Scheduler"));
    auto* layout = new QVBoxLayout(this);
    pnlTop = new QWidget(this);
    auto* top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    // Builds one titled box with a date picker, stores the picker through the reference in the
    // form's member, and returns the box's layout so that the caller can add its buttons under the
    // picker.
    const auto dateGroup = [&](const char* iTitle, QDateEdit*& oPicker) {
        auto* group = new QGroupBox(Translate(iTitle), pnlTop);
        auto* groupLayout = new QVBoxLayout(group);
        oPicker = new QDateEdit(group);
        oPicker->setCalendarPopup(true);
        oPicker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
        groupLayout->addWidget(oPicker);
        top->addWidget(group);
        return groupLayout;
    };
    QVBoxLayout* first = dateGroup("First Day", dtpFirstDay);
    auto* firstButtons = new QHBoxLayout;
    btnToday = new QPushButton(Translate("Today"), pnlTop);
    btnTomorrow = new QPushButton(Translate("Tomorrow"), pnlTop);
    btnNextMonday = new QPushButton(Translate("Next Monday"), pnlTop);
    for (QPushButton* button : {btnToday, btnTomorrow, btnNextMonday})
        firstButtons->addWidget(button);
    first->addLayout(firstButtons);
    first->addStretch(1);
    QVBoxLayout* last = dateGroup("Last Day", dtpLastDay);
    auto* lastButtons = new QHBoxLayout;
    btnOneDay = new QPushButton(Translate("One Day"), pnlTop);
    btnOneWeek = new QPushButton(Translate("One Week"), pnlTop);
    lastButtons->addWidget(btnOneDay);
    lastButtons->addWidget(btnOneWeek);
    last->addLayout(lastButtons);
    last->addStretch(1);
    auto* hours = new QGroupBox(Translate("Hours"), pnlTop);
    auto* hoursLayout = new QHBoxLayout(hours);
    clbHours = new QListWidget(hours);
    clbHours->setObjectName(QStringLiteral("clbHours"));
    clbHours->setFlow(QListView::TopToBottom);
    clbHours->setWrapping(true);
    clbHours->setResizeMode(QListView::Adjust);
    // Six columns of four hours: each cell holds a check box and "23", and the list is as high
    // as four cells, so the wrapping makes the columns.
    const QSize cell(clbHours->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 36,
                     clbHours->fontMetrics().height() + 8);
    clbHours->setGridSize(cell);
    clbHours->setUniformItemSizes(true);
    // The spare 8 pixels cannot let a fifth row in, because a cell is the font height plus 8 and
    // so is always taller than the spare room. With a font height of 16 a cell is 24 high, and the
    // four rows take 96.
    clbHours->setFixedHeight(4 * cell.height() + 2 * clbHours->frameWidth() + 8);
    // 24 hours in rows of four give six columns. The horizontal scroll bar is switched off, so a
    // narrower list would leave the last columns out of reach.
    clbHours->setMinimumWidth(6 * cell.width() + 2 * clbHours->frameWidth() + 4);
    clbHours->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hoursLayout->addWidget(clbHours, 1);
    auto* hourButtons = new QVBoxLayout;
    btnHoursAll = new QPushButton(Translate("All"), hours);
    btnHoursNone = new QPushButton(Translate("None"), hours);
    hourButtons->addWidget(btnHoursAll);
    hourButtons->addWidget(btnHoursNone);
    hourButtons->addStretch(1);
    hoursLayout->addLayout(hourButtons);
    top->addWidget(hours, 1);
    layout->addWidget(pnlTop);

    auto* middle = new QHBoxLayout;
    auto* progress = new QGroupBox(Translate("Progress"), this);
    auto* progressLayout = new QVBoxLayout(progress);
    pbProgress = new QProgressBar(progress);
    memLog = new QPlainTextEdit(progress);
    memLog->setReadOnly(true);
    progressLayout->addWidget(pbProgress);
    progressLayout->addWidget(memLog, 1);
    middle->addWidget(progress, 1);
    gbPreview = new QGroupBox(Translate("Preview"), this);
    middle->addWidget(gbPreview, 1);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    cbCategory = new QComboBox(this);
    bottom->addWidget(cbCategory);
    btnGo = new QPushButton(Translate("Go!"), this);
    QFont bold = btnGo->font();
    bold.setBold(true);
    btnGo->setFont(bold);
    bottom->addWidget(btnGo);
    cbLogging = new QCheckBox(Translate("Generate log file"), this);
    bottom->addWidget(cbLogging);
    bottom->addStretch(1);
    btnClose = new QPushButton(Translate("Close"), this);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    SetCancelButton(btnClose);
    resize(900, 600);

    // The day comes from the instance's own clock, FakeNow, as it does in FormCreate. The rule is
    // called directly as well, since setDate sends no signal when the date stays the same; running
    // it twice does no harm.
    connect(btnToday, &QPushButton::clicked, this, [this] {
        dtpFirstDay->setDate(DateTimeToQDateTime(fInstance->FakeNow()).date());
        ApplyFirstDayRule();
    });
    connect(btnTomorrow, &QPushButton::clicked, this, [this] {
        dtpFirstDay->setDate(DateTimeToQDateTime(fInstance->FakeNow()).date().addDays(1));
        ApplyFirstDayRule();
    });
    connect(btnNextMonday, &QPushButton::clicked, this, [this] {
        const QDate today = DateTimeToQDateTime(fInstance->FakeNow()).date();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the result lies 1 to 7 days ahead.
        // On a Wednesday it adds 8 - 3 = 5 days, on a Sunday 1, and on a Monday 7, which is the
        // following Monday and not today.
        dtpFirstDay->setDate(today.addDays(8 - today.dayOfWeek()));
        ApplyFirstDayRule();
    });
    connect(dtpFirstDay, &QDateEdit::dateChanged, this, [this] { ApplyFirstDayRule(); });
    connect(dtpLastDay, &QDateEdit::dateChanged, this, [this] { ApplyLastDayRule(); });
    connect(btnOneDay, &QPushButton::clicked, this, [this] { dtpLastDay->setDate(dtpFirstDay->date()); });
    // Both days belong to the range, so six days after the first make seven days in all.
    connect(btnOneWeek, &QPushButton::clicked, this,
            [this] { dtpLastDay->setDate(dtpFirstDay->date().addDays(6)); });
    connect(btnHoursAll, &QPushButton::clicked, this, [this] { SetAllHours(true); });
    connect(btnHoursNone, &QPushButton::clicked, this, [this] { SetAllHours(false); });
    connect(btnGo, &QPushButton::clicked, this, [this] { btnGoClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Both handlers can be replaced from outside. OnOpenFile may be left empty, since EndRun tests
    // it first, but OnMessage is called without a test and must hold something callable.
    OnOpenFile = [](const QString& iFilename) { ShellOpen(iFilename, QString()); };
    OnMessage = [this](const QString& iMessage, bool iError) {
        MessageDlgEx(iMessage, iError ? TMsgDlgType::mtError : TMsgDlgType::mtInformation, windowTitle(), 0,
                     0, {Translate("OK")});
    };
}

TDBSchedulerForm::~TDBSchedulerForm() {
    // Waits for an hour in progress and drops its answer, which would find the window gone.
    fGeneration.reset();
    // Collected from the list while its items still exist. An hour without an item counts as
    // unchecked, see HourChecked.
    TByteSet hours;
    for (int hour = 0; hour < 24; ++hour)
        hours.set(std::size_t(hour), HourChecked(hour));
    fInstance->GetConfig()->WriteString(cCategory, fPreferencesSection, QStringLiteral("Hours"),
                                        ByteSetToText(hours));
    FormDestroy();
}

void TDBSchedulerForm::FormCreate() {
    TBaseDBForm::FormCreate();
    // Without a stored value the default "0-23" checks all 24 hours.
    const TByteSet hours =
        TextToByteSet(fInstance->GetConfig()->ReadString(cCategory, fPreferencesSection,
                                                         QStringLiteral("Hours"), QStringLiteral("0-23")),
                      ByteSetRange(0, 23));
    // Items are added in the order of the hours, so the row number is the hour. HourChecked,
    // SetAllHours and the destructor rely on that.
    for (int hour = 0; hour < 24; ++hour) {
        auto* item = new QListWidgetItem(QString::number(hour), clbHours);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(hours.test(std::size_t(hour)) ? Qt::Checked : Qt::Unchecked);
    }
    fSubPlaylists = fDatabase->GetSubPlaylists();
    // At least one grid is kept even when the station reports no sub-playlists, so that index 0,
    // which Run falls back to, can be read.
    const int count = std::max(1, fSubPlaylists->GetCount());
    fAssignment.resize(std::size_t(count));
    fMusicAssignment.resize(std::size_t(count));
    FillSubPlaylistComboBox(fSubPlaylists, *cbCategory, fSubPlaylist);
    cbCategory->setVisible(fSubPlaylists->GetCount() >= 2);
    ReadTemplateNames(QStringLiteral("/hourtemplates/"), fTemplates);
    ReadTemplateNames(QStringLiteral("/musictemplates/"), fMusicTemplates);
    // The position n is at once the number in the request, the index into both grids and the
    // sub-playlist number that Run takes from the combo box. The assignments are read only here,
    // so a change made on the server later is not seen until the window is opened again.
    for (int n = 0; n < fSubPlaylists->GetCount(); ++n) {
        ParseTemplateAssignments(
            fDatabase->ProcessRequest("GET", QStringLiteral("/hourtemplateassignments/%1").arg(n), nullptr,
                                      nullptr, nullptr),
            fAssignment[std::size_t(n)]);
        ParseTemplateAssignments(
            fDatabase->ProcessRequest("GET", QStringLiteral("/musictemplateassignments/%1").arg(n), nullptr,
                                      nullptr, nullptr),
            fMusicAssignment[std::size_t(n)]);
    }
    // The tree view is built on this one playlist object. HourDone copies results into it and
    // EndRun clears it, so the object itself must not be exchanged while the view lives.
    fPreviewContent = CreateObject<TPlaylist>(fInstance);
    fTreeView = new TTextPlaylistTreeView(gbPreview, fPreviewContent,
                                          QStringLiteral("SchedulerPlaylist ") + fDatabase->GetDatabaseID(),
                                          fInstance);
    (new QVBoxLayout(gbPreview))->addWidget(fTreeView);
    const QDate today = DateTimeToQDateTime(fInstance->FakeNow()).date();
    // Holds back the rules for the two days while both pickers are set. Otherwise the first
    // setDate would already move the other picker, which still has its initial date.
    fDontUpdate = true;
    dtpFirstDay->setDate(today);
    dtpLastDay->setDate(today);
    fDontUpdate = false;
}

void TDBSchedulerForm::closeEvent(QCloseEvent* iEvent) {
    // The hour in progress is saved first, and its answer still finds the window.
    if (fIsRunning) {
        // The close is refused for now and remembered: StepHour sees fCancel after the current
        // hour, and EndRun then calls close() again, which arrives here with fIsRunning cleared
        // and goes through.
        fCancel = true;
        fCloseWhenDone = true;
        iEvent->ignore();
        return;
    }
    TBaseDBForm::closeEvent(iEvent);
}

// Fills a map from template ID to display name. The map is emptied first, so an answer that is
// missing or not an array leaves it empty, and the log then shows plain IDs.
void TDBSchedulerForm::ReadTemplateNames(const QString& iPath, QMap<QString, QString>& oNames) {
    oNames.clear();
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest("GET", iPath, nullptr, nullptr, nullptr);
    if (!answer || answer->GetType() != TPersistentType::ptArray)
        return;
    const IPersistentArrayPtr items = answer->AsArray();
    for (int i = 0; i < items->GetCount(); ++i)
        if (const IPersistentStoragePtr item = items->GetItem(i);
            item->GetType() == TPersistentType::ptObject) {
            const IPersistentObjectPtr object = item->AsObject();
            const IPersistentStoragePtr id = object->FindValue("_id");
            if (!id)
                continue;
            // The ID may arrive as a number or as text, while the assignments look it up as text,
            // so a numeric 12 becomes the key "12". Entries without an ID are skipped, as nothing
            // could refer to them.
            const QString key = id->GetType() == TPersistentType::ptNumber
                                    ? QString::number(id->AsNumber()->GetIntValue())
                                    : object->FindString("_id", QString());
            oNames.insert(key, object->FindString("Name", QString()));
        }
}

QString TDBSchedulerForm::TemplateName(const QMap<QString, QString>& iNames, const QString& iID) const {
    // An unknown ID is returned unchanged, so a log line still says which template was meant.
    return iNames.value(iID, iID);
}

// Scrolls to the end after each line, even if the user has scrolled up in the meantime.
void TDBSchedulerForm::AddLogLine(const QString& iText) {
    memLog->appendPlainText(iText);
    memLog->verticalScrollBar()->setValue(memLog->verticalScrollBar()->maximum());
}

// Keeps the first day from lying after the last by moving the last day. With the last day on 8
// May, choosing 10 May as first day makes both 10 May. Changing the other picker calls
// ApplyLastDayRule in turn, which finds the days equal and stops there.
void TDBSchedulerForm::ApplyFirstDayRule() {
    if (fDontUpdate)
        return;
    if (dtpLastDay->date() < dtpFirstDay->date())
        dtpLastDay->setDate(dtpFirstDay->date());
}

// The counterpart of ApplyFirstDayRule: here the last day was changed, so the first day gives way.
// The picker the user has just touched keeps its value in both cases.
void TDBSchedulerForm::ApplyLastDayRule() {
    if (fDontUpdate)
        return;
    if (dtpFirstDay->date() > dtpLastDay->date())
        dtpFirstDay->setDate(dtpLastDay->date());
}

void TDBSchedulerForm::SetAllHours(bool iChecked) {
    for (int hour = 0; hour < clbHours->count(); ++hour)
        clbHours->item(hour)->setCheckState(iChecked ? Qt::Checked : Qt::Unchecked);
}

// The test for a missing item covers the time before FormCreate has filled the list, when every
// hour counts as unchecked.
bool TDBSchedulerForm::HourChecked(int iHour) const {
    const QListWidgetItem* item = clbHours->item(iHour);
    return item && item->checkState() == Qt::Checked;
}

void TDBSchedulerForm::btnGoClick() {
    if (fIsRunning) {
        // Only asks for the stop. The hour in progress is finished and saved, and StepHour then
        // ends the run.
        fCancel = true;
        return;
    }
    // Counting down leaves the earliest checked hour in the variable: with 6 and 14 checked it
    // ends at 6. It stays at -1 when nothing is checked, and Run must not be entered then, because
    // its own search needs a checked hour to stop at.
    int firstHour = -1;
    for (int hour = 23; hour >= 0; --hour)
        if (HourChecked(hour))
            firstHour = hour;
    if (firstHour < 0) {
        OnMessage(Translate("Please select at least one hour."), false);
        return;
    }
    Run();
}

// One run's walk through its hours, on the GUI thread. The generator is made and used on the
// generation's thread only, one hour at a time; the GUI thread lets go of it once no hour is
// in progress.
struct TDBSchedulerForm::TRun {
    // Held by shared pointer so that queued work can keep it alive after the window and its TRun
    // are gone. Run fills the first four fields before the first hour is queued, and the GUI
    // thread leaves them alone afterwards.
    struct TGeneration {
        IInstanceDataPtr Instance;
        IDBConnectionPtr Database;
        TDateTime ReferenceSlot = 0;
        QString LogFilename;
        // Made by the first hour that has a template and then used for the rest of the run, so a
        // run whose hours are all skipped never creates one.
        std::unique_ptr<TDBPlaylistGenerator> Generator;
    };
    std::shared_ptr<TGeneration> Generation = std::make_shared<TGeneration>();
    int SubPlaylist = 0;
    TTimeValue Target = 3600;
    TByteSet Hours;
    // Date and Hour together are the current position. It starts at hour 0 of the first day and
    // passes unchecked hours too, which keeps the progress bar in step.
    QDate Date;
    int Hour = 0;
    // The day after the last one, so the walk goes on while Date is less than EndDay.
    QDate EndDay;
    // Tells EndRun to leave out "Finished.". It is separate from fCancel, which is only the
    // request and is cleared for the next run.
    bool Canceled = false;
    // Counts playlists, not problems: one with 2 errors and 1 underrun adds 1 here, 2 to
    // TotalErrors and 1 to TotalUnderruns.
    int Faulty = 0;
    int TotalErrors = 0;
    int TotalUnderruns = 0;
};

// What the generation's thread hands back for one hour.
struct TDBSchedulerForm::THourResult {
    // Saved; null when nothing was generated.
    IPlaylistPtr Playlist;
    // May be null, and is kept when the hour fails, so warnings given before the failure still
    // reach the log.
    IStringsPtr Warnings;
    // Why nothing was generated or saved.
    QString Error;
};

// Prepares the whole run in a local object and changes the form only at the end. If the temporary
// folder cannot be made, the exception leaves the window idle and its buttons usable.
void TDBSchedulerForm::Run() {
    auto run = std::make_shared<TRun>();
    // An index of -1 from an empty combo box becomes 0, and the upper bound is the last grid. The
    // number is copied into the run, so changing the combo box later does not affect a run under
    // way.
    run->SubPlaylist = std::clamp(cbCategory->currentIndex(), 0, std::max(0, int(fAssignment.size()) - 1));
    for (int hour = 0; hour < 24; ++hour)
        run->Hours.set(std::size_t(hour), HourChecked(hour));
    int firstHour = 0;
    while (!run->Hours.test(std::size_t(firstHour)))
        ++firstHour;
    fLogFilename.clear();
    if (cbLogging->isChecked()) {
        // The folder is made once and used again by later runs. QTemporaryDir deletes it together
        // with the form, so the log does not outlive the window.
        if (!fLogFolder || !fLogFolder->isValid()) {
            fLogFolder = std::make_unique<QTemporaryDir>();
            if (!fLogFolder->isValid())
                throw Exception(fLogFolder->errorString());
        }
        fLogFilename = fLogFolder->filePath(QStringLiteral("MiniSchedulerLog.txt"));
    }
    run->Generation->Instance = fInstance;
    run->Generation->Database = fDatabase;
    // The first day plus the earliest checked hour, counted in days: hour 6 is 21600 seconds,
    // which adds 0.25.
    run->Generation->ReferenceSlot = EncodeDateTime(dtpFirstDay->date()) + SecondsToDays(firstHour * 3600.0);
    run->Generation->LogFilename = fLogFilename;
    run->Target = fSubPlaylists->GetCount() > run->SubPlaylist
                      ? TTimeValue(fSubPlaylists->GetData(run->SubPlaylist))
                      : 3600;
    run->Date = dtpFirstDay->date();
    run->EndDay = dtpLastDay->date().addDays(1);
    if (!fGeneration)
        fGeneration = std::make_unique<TBackgroundLoader>(this, QStringLiteral("MiniScheduler"));
    fRun = std::move(run);
    fIsRunning = true;
    pnlTop->setEnabled(false);
    btnClose->setEnabled(false);
    btnGo->setText(Translate("Cancel"));
    memLog->clear();
    pbProgress->setMinimum(0);
    // Every hour of every day counts, checked or not, because StepHour advances the bar for each
    // of them. Monday to Wednesday has Thursday as EndDay and gives 3 * 24 = 72 steps.
    pbProgress->setMaximum(int(fRun->Date.daysTo(fRun->EndDay)) * 24);
    pbProgress->setValue(0);
    // This may end the run before it returns, namely when no checked hour has a template, so
    // nothing that needs fRun may follow.
    NextHour();
}

void TDBSchedulerForm::NextHour() {
    TRun& run = *fRun;
    // The slots are counted as day and hour on the wall clock: every day has its 24 hours,
    // whatever a change of daylight saving time does, and no day fractions add up.
    while (run.Date < run.EndDay) {
        if (run.Hours.test(std::size_t(run.Hour))) {
            const TDateTime slot = EncodeDateTime(run.Date, QTime(run.Hour, 0));
            const QString text = FormatDateTime(QStringLiteral("ddddd t"), slot);
            // The grids count weekdays from 0 for Monday while dayOfWeek counts from 1, so a
            // Tuesday reads index 1.
            const auto day = std::size_t(run.Date.dayOfWeek() - 1);
            const auto s = std::size_t(run.SubPlaylist);
            const QString h = fAssignment[s][day][std::size_t(run.Hour)];
            const QString m = fMusicAssignment[s][day][std::size_t(run.Hour)];
            // An hour without a template is no error: it is logged and passed over, and nothing is
            // saved for it. A missing music template does not skip the hour.
            if (h.isEmpty()) {
                AddLogLine(Translate("Skipping %1: no template").arg(text));
            } else {
                AddLogLine(Translate("Processing %1 with template \"%2\", music template \"%3\"")
                               .arg(text, TemplateName(fTemplates, h), TemplateName(fMusicTemplates, m)));
                // The work holds what it needs by value: the window may go while it runs.
                fGeneration->Queue([generation = run.Generation, h, m, slot, subPlaylist = run.SubPlaylist,
                                    target = run.Target, this]() -> TBackgroundLoader::TApply {
                    // Whatever goes wrong in here is caught and carried back as text, because the
                    // messages and the log belong to the GUI thread. The form pointer is used only
                    // in the closure returned at the end, not by the work itself.
                    THourResult result;
                    try {
                        if (!generation->Generator)
                            generation->Generator = std::make_unique<TDBPlaylistGenerator>(
                                generation->Instance, generation->Database, generation->ReferenceSlot,
                                generation->LogFilename);
                        IPlaylistPtr playlist = generation->Generator->GenerateSinglePlaylist(
                            h, m, slot, target, result.Warnings);
                        if (playlist)
                            generation->Database->SavePlaylist(slot, subPlaylist, playlist);
                        // Set only after SavePlaylist has returned, so HourDone never shows a
                        // playlist in the preview whose saving failed.
                        result.Playlist = std::move(playlist);
                    } catch (const Exception& error) {
                        // Nothing was saved: the hour's stored playlist stays as it was.
                        result.Playlist = nullptr;
                        result.Error = error.Message();
                    } catch (const std::exception& error) {
                        result.Playlist = nullptr;
                        result.Error = QString::fromLocal8Bit(error.what());
                    } catch (...) {
                        result.Playlist = nullptr;
                        result.Error = Translate("The hour could not be generated.");
                    }
                    return [this, result = std::move(result)] { HourDone(result); };
                });
                // One hour at a time is queued. HourDone takes up the walk again when the answer
                // arrives.
                return;
            }
        }
        // On false EndRun has already given up fRun, so the reference taken above must not be
        // touched any more.
        if (!StepHour())
            return;
    }
    EndRun();
}

// Runs on the GUI thread and reports in the order warnings, error, playlist. Only then does the
// position move, so the log lines of one hour stay together.
void TDBSchedulerForm::HourDone(const THourResult& iResult) {
    TRun& run = *fRun;
    for (int i = 0; iResult.Warnings && i < iResult.Warnings->GetCount(); ++i)
        AddLogLine(Translate("Warning: %1").arg(iResult.Warnings->GetItem(i)));
    if (!iResult.Error.isEmpty()) {
        AddLogLine(iResult.Error);
        OnMessage(iResult.Error, true);
        // A failed hour stops the whole run the same way the Cancel button does: StepHour below
        // finds the flag and ends it.
        fCancel = true;
    }
    if (const IPlaylistPtr& p = iResult.Playlist) {
        fPreviewContent->Copy(p);
        const int e = p->GetErrorCount();
        const int u = p->GetUnderrunCount();
        if (e >= 1)
            AddLogLine(Translate("Playlist has %1 errors").arg(e));
        if (u >= 1)
            AddLogLine(Translate("Playlist has %1 underruns").arg(u));
        if (e >= 1 || u >= 1) {
            ++run.Faulty;
            run.TotalErrors += e;
            run.TotalUnderruns += u;
        }
    }
    if (StepHour())
        NextHour();
}

bool TDBSchedulerForm::StepHour() {
    TRun& run = *fRun;
    pbProgress->setValue(pbProgress->value() + 1);
    // After hour 23 the counter reaches 24 and turns into hour 0 of the next day.
    if (++run.Hour == 24) {
        run.Hour = 0;
        run.Date = run.Date.addDays(1);
    }
    // Tested after the hour has been counted, so a request made during the very last hour still
    // ends the run as cancelled.
    if (!fCancel)
        return true;
    AddLogLine(Translate("Canceled."));
    run.Canceled = true;
    pbProgress->setValue(0);
    EndRun();
    return false;
}

// Moving fRun into a local pointer clears the member and still keeps the figures readable until
// the function returns.
void TDBSchedulerForm::EndRun() {
    // No hour is in progress: the generation's thread no longer uses the generator, and
    // letting go of it here closes its log before the log is opened.
    const std::shared_ptr<TRun> run = std::move(fRun);
    if (run->Faulty > 0)
        OnMessage(Translate("%1 generated playlists had errors or underruns (total errors: %2, total "
                            "underruns: %3")
                      .arg(run->Faulty)
                      .arg(run->TotalErrors)
                      .arg(run->TotalUnderruns),
                  false);
    run->Generation->Generator.reset();
    if (!run->Canceled)
        AddLogLine(Translate("Finished."));
    // The flags are cleared only after the summary message, so a click on the button while it is
    // shown cannot start a second run, and a late cancel request does not carry over into the next
    // one.
    fIsRunning = false;
    fCancel = false;
    pnlTop->setEnabled(true);
    btnGo->setText(Translate("Go!"));
    fPreviewContent->Clear();
    btnClose->setEnabled(true);
    // The check box is read again here: if it was cleared during the run, the log is not opened.
    if (cbLogging->isChecked() && !fLogFilename.isEmpty() && OnOpenFile)
        OnOpenFile(fLogFilename);
    if (fCloseWhenDone) {
        // Cleared before closing, and fIsRunning is already false, so closeEvent does not hold the
        // window back a second time.
        fCloseWhenDone = false;
        close();
    }
}
