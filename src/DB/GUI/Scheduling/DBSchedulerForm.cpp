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
#include "GUI/Forms/MessageDialog.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"

#include <QApplication>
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

const QString cCategory = QStringLiteral("preferences");

} // namespace

TDBSchedulerForm::TDBSchedulerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                   IDBConnectionPtr iDatabase, int iSubPlaylist)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), fSubPlaylist(iSubPlaylist) {
    fPreferencesSection = QStringLiteral("DBScheduler %1").arg(fDatabase->GetUniqueID());
    setWindowTitle(Translate("Mini Scheduler"));
    auto* layout = new QVBoxLayout(this);
    pnlTop = new QWidget(this);
    auto* top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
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
    clbHours->setFixedHeight(4 * cell.height() + 2 * clbHours->frameWidth() + 8);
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
        dtpFirstDay->setDate(today.addDays(8 - today.dayOfWeek()));
        ApplyFirstDayRule();
    });
    connect(dtpFirstDay, &QDateEdit::dateChanged, this, [this] { ApplyFirstDayRule(); });
    connect(dtpLastDay, &QDateEdit::dateChanged, this, [this] { ApplyLastDayRule(); });
    connect(btnOneDay, &QPushButton::clicked, this, [this] { dtpLastDay->setDate(dtpFirstDay->date()); });
    connect(btnOneWeek, &QPushButton::clicked, this,
            [this] { dtpLastDay->setDate(dtpFirstDay->date().addDays(6)); });
    connect(btnHoursAll, &QPushButton::clicked, this, [this] { SetAllHours(true); });
    connect(btnHoursNone, &QPushButton::clicked, this, [this] { SetAllHours(false); });
    connect(btnGo, &QPushButton::clicked, this, [this] { btnGoClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    OnOpenFile = [](const QString& iFilename) { ShellOpen(iFilename, QString()); };
    OnMessage = [this](const QString& iMessage, bool iError) {
        MessageDlgEx(iMessage, iError ? TMsgDlgType::mtError : TMsgDlgType::mtInformation, windowTitle(), 0,
                     0, {Translate("OK")});
    };
}

TDBSchedulerForm::~TDBSchedulerForm() {
    TByteSet hours;
    for (int hour = 0; hour < 24; ++hour)
        hours.set(std::size_t(hour), HourChecked(hour));
    fInstance->GetConfig()->WriteString(cCategory, fPreferencesSection, QStringLiteral("Hours"),
                                        ByteSetToText(hours));
    FormDestroy();
}

void TDBSchedulerForm::FormCreate() {
    TBaseDBForm::FormCreate();
    const TByteSet hours =
        TextToByteSet(fInstance->GetConfig()->ReadString(cCategory, fPreferencesSection,
                                                         QStringLiteral("Hours"), QStringLiteral("0-23")),
                      ByteSetRange(0, 23));
    for (int hour = 0; hour < 24; ++hour) {
        auto* item = new QListWidgetItem(QString::number(hour), clbHours);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(hours.test(std::size_t(hour)) ? Qt::Checked : Qt::Unchecked);
    }
    fSubPlaylists = fDatabase->GetSubPlaylists();
    const int count = std::max(1, fSubPlaylists->GetCount());
    fAssignment.resize(std::size_t(count));
    fMusicAssignment.resize(std::size_t(count));
    FillSubPlaylistComboBox(fSubPlaylists, *cbCategory, fSubPlaylist);
    cbCategory->setVisible(fSubPlaylists->GetCount() >= 2);
    ReadTemplateNames(QStringLiteral("/hourtemplates/"), fTemplates);
    ReadTemplateNames(QStringLiteral("/musictemplates/"), fMusicTemplates);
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
    fPreviewContent = CreateObject<TPlaylist>(fInstance);
    fTreeView = new TTextPlaylistTreeView(gbPreview, fPreviewContent,
                                          QStringLiteral("SchedulerPlaylist ") + fDatabase->GetDatabaseID(),
                                          fInstance);
    (new QVBoxLayout(gbPreview))->addWidget(fTreeView);
    const QDate today = DateTimeToQDateTime(fInstance->FakeNow()).date();
    fDontUpdate = true;
    dtpFirstDay->setDate(today);
    dtpLastDay->setDate(today);
    fDontUpdate = false;
}

void TDBSchedulerForm::closeEvent(QCloseEvent* iEvent) {
    // Closing while the run's loop is still on the stack would free what it works on.
    if (fIsRunning) {
        iEvent->ignore();
        return;
    }
    TBaseDBForm::closeEvent(iEvent);
}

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
            const QString key = id->GetType() == TPersistentType::ptNumber
                                    ? QString::number(id->AsNumber()->GetIntValue())
                                    : object->FindString("_id", QString());
            oNames.insert(key, object->FindString("Name", QString()));
        }
}

QString TDBSchedulerForm::TemplateName(const QMap<QString, QString>& iNames, const QString& iID) const {
    return iNames.value(iID, iID);
}

void TDBSchedulerForm::AddLogLine(const QString& iText) {
    memLog->appendPlainText(iText);
    memLog->verticalScrollBar()->setValue(memLog->verticalScrollBar()->maximum());
}

void TDBSchedulerForm::ApplyFirstDayRule() {
    if (fDontUpdate)
        return;
    if (dtpLastDay->date() < dtpFirstDay->date())
        dtpLastDay->setDate(dtpFirstDay->date());
}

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

bool TDBSchedulerForm::HourChecked(int iHour) const {
    const QListWidgetItem* item = clbHours->item(iHour);
    return item && item->checkState() == Qt::Checked;
}

void TDBSchedulerForm::btnGoClick() {
    if (fIsRunning) {
        fCancel = true;
        return;
    }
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

void TDBSchedulerForm::Run() {
    const int s = std::clamp(cbCategory->currentIndex(), 0, std::max(0, int(fAssignment.size()) - 1));
    int firstHour = 0;
    while (!HourChecked(firstHour))
        ++firstHour;
    fLogFilename.clear();
    if (cbLogging->isChecked()) {
        if (!fLogFolder || !fLogFolder->isValid()) {
            fLogFolder = std::make_unique<QTemporaryDir>();
            if (!fLogFolder->isValid())
                throw Exception(fLogFolder->errorString());
        }
        fLogFilename = fLogFolder->filePath(QStringLiteral("MiniSchedulerLog.txt"));
    }
    const TDateTime firstDay = EncodeDateTime(dtpFirstDay->date());
    auto generator = std::make_unique<TDBPlaylistGenerator>(
        fInstance, fDatabase, firstDay + SecondsToDays(firstHour * 3600.0), fLogFilename);
    fIsRunning = true;
    pnlTop->setEnabled(false);
    btnClose->setEnabled(false);
    btnGo->setText(Translate("Cancel"));
    memLog->clear();
    const QDate endDay = dtpLastDay->date().addDays(1);
    pbProgress->setMinimum(0);
    pbProgress->setMaximum(int(dtpFirstDay->date().daysTo(endDay)) * 24);
    pbProgress->setValue(0);
    bool canceled = false;
    int faulty = 0;
    int totalErrors = 0;
    int totalUnderruns = 0;
    const TTimeValue target = fSubPlaylists->GetCount() > s ? TTimeValue(fSubPlaylists->GetData(s)) : 3600;
    const auto finish = [&] {
        if (!canceled)
            AddLogLine(Translate("Finished."));
        fIsRunning = false;
        fCancel = false;
        pnlTop->setEnabled(true);
        btnGo->setText(Translate("Go!"));
        fPreviewContent->Clear();
        btnClose->setEnabled(true);
        // The generator closes its log as it goes.
        generator.reset();
        if (cbLogging->isChecked() && !fLogFilename.isEmpty() && OnOpenFile)
            OnOpenFile(fLogFilename);
    };
    try {
        // The slots are counted as day and hour on the wall clock: every day has its 24 hours,
        // whatever a change of daylight saving time does, and no day fractions add up.
        QDate date = dtpFirstDay->date();
        int hour = 0;
        while (date < endDay) {
            if (HourChecked(hour)) {
                const TDateTime slot = EncodeDateTime(date, QTime(hour, 0));
                const QString text = FormatDateTime(QStringLiteral("ddddd t"), slot);
                const int day = date.dayOfWeek() - 1;
                const QString h = fAssignment[std::size_t(s)][std::size_t(day)][std::size_t(hour)];
                const QString m = fMusicAssignment[std::size_t(s)][std::size_t(day)][std::size_t(hour)];
                if (h.isEmpty()) {
                    AddLogLine(Translate("Skipping %1: no template").arg(text));
                } else {
                    AddLogLine(Translate("Processing %1 with template \"%2\", music template \"%3\"")
                                   .arg(text, TemplateName(fTemplates, h), TemplateName(fMusicTemplates, m)));
                    IPlaylistPtr p;
                    try {
                        IStringsPtr warnings;
                        p = generator->GenerateSinglePlaylist(h, m, slot, target, warnings);
                        for (int i = 0; warnings && i < warnings->GetCount(); ++i)
                            AddLogLine(Translate("Warning: %1").arg(warnings->GetItem(i)));
                    } catch (const EMessage& error) {
                        // Nothing was generated: the hour's stored playlist stays as it was.
                        AddLogLine(error.Message());
                        OnMessage(error.Message(), true);
                        fCancel = true;
                    }
                    if (p) {
                        fPreviewContent->Copy(p);
                        fDatabase->SavePlaylist(slot, s, p);
                        const int e = p->GetErrorCount();
                        const int u = p->GetUnderrunCount();
                        if (e >= 1)
                            AddLogLine(Translate("Playlist has %1 errors").arg(e));
                        if (u >= 1)
                            AddLogLine(Translate("Playlist has %1 underruns").arg(u));
                        if (e >= 1 || u >= 1) {
                            ++faulty;
                            totalErrors += e;
                            totalUnderruns += u;
                        }
                    }
                }
            }
            pbProgress->setValue(pbProgress->value() + 1);
            QApplication::processEvents();
            if (++hour == 24) {
                hour = 0;
                date = date.addDays(1);
            }
            if (fCancel) {
                AddLogLine(Translate("Canceled."));
                canceled = true;
                pbProgress->setValue(0);
                break;
            }
        }
        if (faulty > 0)
            OnMessage(Translate("%1 generated playlists had errors or underruns (total errors: %2, total "
                                "underruns: %3")
                          .arg(faulty)
                          .arg(totalErrors)
                          .arg(totalUnderruns),
                      false);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
