#pragma once

#include "DB/Access/DBTools.h"
#include "DB/GUI/BaseDBForm.h"

#include "Playlist/Model/Playlist.h"

#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TBackgroundLoader;
class TTextPlaylistTreeView;

// "Mini Scheduler": generates the playlists of a range of days and a choice of hours for one
// sub-playlist of the connected station, from the assigned templates, and saves each hour as
// it is made. Each hour is made and saved on a thread of the window's own, so that the window
// goes on painting while a slow server answers; the log, the preview and the messages follow
// on the GUI thread before the next hour starts. "Cancel" and closing the window stop the run
// after the hour in progress (the window closes then).
class TDBSchedulerForm : public TBaseDBForm {
    ONDALIS_FORM(TDBSchedulerForm, TBaseDBForm)
public:
    TDBSchedulerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                     int iSubPlaylist);
    ~TDBSchedulerForm() override;

    void AddLogLine(const QString& iText);
    // "Go!": starts a run, or asks the running one to stop.
    void btnGoClick();
    bool IsRunning() const { return fIsRunning; }
    // The generation log of the last run with "Generate log file", in the dialog's private
    // temporary folder; empty before.
    const QString& GetLogFilename() const { return fLogFilename; }

    QWidget* pnlTop;
    QDateEdit* dtpFirstDay;
    QPushButton* btnToday;
    QPushButton* btnTomorrow;
    QPushButton* btnNextMonday;
    QDateEdit* dtpLastDay;
    QPushButton* btnOneDay;
    QPushButton* btnOneWeek;
    QListWidget* clbHours;
    QPushButton* btnHoursAll;
    QPushButton* btnHoursNone;
    QProgressBar* pbProgress;
    QPlainTextEdit* memLog;
    QGroupBox* gbPreview;
    QComboBox* cbCategory;
    QPushButton* btnGo;
    QCheckBox* cbLogging;
    QPushButton* btnClose;

    // Opens the generation log; the desktop's opener unless a test puts its own.
    std::function<void(const QString& iFilename)> OnOpenFile;
    // Shows a message; a message window unless a test answers for it.
    std::function<void(const QString& iMessage, bool iError)> OnMessage;

protected:
    void FormCreate() override;
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void ApplyFirstDayRule();
    void ApplyLastDayRule();
    void SetAllHours(bool iChecked);
    bool HourChecked(int iHour) const;
    QString TemplateName(const QMap<QString, QString>& iNames, const QString& iID) const;
    void ReadTemplateNames(const QString& iPath, QMap<QString, QString>& oNames);
    void Run();
    // GUI thread: logs the hours without a template and hands the next one with a template
    // to the generation's thread; ends the run after the last hour.
    void NextHour();
    // Counts the hour done and moves on to the next; false when the run ended (cancelled).
    bool StepHour();
    void EndRun();

    struct TRun;
    struct THourResult;
    void HourDone(const THourResult& iResult);

    int fSubPlaylist;
    bool fIsRunning = false;
    bool fCancel = false;
    // Closing was asked for while a run went on: the window closes once it ended.
    bool fCloseWhenDone = false;
    std::shared_ptr<TRun> fRun;
    IStringsPtr fSubPlaylists;
    std::vector<TTemplateAssignmentGrid> fAssignment;
    std::vector<TTemplateAssignmentGrid> fMusicAssignment;
    QMap<QString, QString> fTemplates;
    QMap<QString, QString> fMusicTemplates;
    TTextPlaylistTreeView* fTreeView = nullptr;
    IPlaylistPtr fPreviewContent;
    QString fPreferencesSection;
    bool fDontUpdate = false;
    // The log lies in a folder of the dialog's own, never at a fixed name in a shared one.
    std::unique_ptr<QTemporaryDir> fLogFolder;
    QString fLogFilename;
    // Last: it goes first, waiting for an hour in progress and dropping its answer.
    std::unique_ptr<TBackgroundLoader> fGeneration;
};
