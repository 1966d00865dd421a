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
class TTextPlaylistTreeView;

// "Mini Scheduler": generates the playlists of a range of days and a choice of hours for one
// sub-playlist of the connected station, from the assigned templates, and saves each hour as
// it is made. Runs on the GUI thread; the window's events are processed after every hour, so
// "Cancel" stops the run after the hour in progress.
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

    int fSubPlaylist;
    bool fIsRunning = false;
    bool fCancel = false;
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
};
