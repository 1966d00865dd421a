#pragma once

#include "DB/Access/BatchPlaylistExport.h"
#include "DB/Access/BatchPlaylistImport.h"
#include "DB/GUI/BaseDBForm.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;
class TDBTextPlaylistTreeView;

// "Playlist Import": cuts playlists read from files into hour playlists by a split rule,
// shows the hours it made and saves them into a sub-playlist of the database at
// consecutive slots.
class TDBBatchPlaylistImportForm : public TBaseDBForm {
    ONDALIS_FORM(TDBBatchPlaylistImportForm, TBaseDBForm)
public:
    // Raises "No playlists." for an empty list.
    TDBBatchPlaylistImportForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                               int iSubPlaylist, TDateTime iFirstSlot, std::vector<IPlaylistPtr> iPlaylists);

    // "Apply/Generate"; false when the split text is missing.
    bool Generate();
    // What OK does: saves every hour, showing the progress on iProgress (a progress window of
    // its own when none is given); false when a cancel or an error stopped the saving, with
    // the hours saved so far kept.
    bool SaveOutputs(const IProgressIndicatorPtr& iProgress = nullptr);
    const std::vector<TOutputPlaylistInfo>& GetOutputs() const { return fOutputPlaylists; }
    // Shows the input or the output of that index and steps the previous/next buttons.
    void ShowInput(int iIndex);
    void ShowOutput(int iIndex);

    QDateEdit* dtpDay;
    QComboBox* cbHour;
    QComboBox* cbSplitMode;
    QTimeEdit* dtpSplitDuration;
    QLineEdit* edSplitText;
    QComboBox* cbInput;
    QPushButton* btnInputPrev;
    QPushButton* btnInputNext;
    TDBTextPlaylistTreeView* tvInput;
    QComboBox* cbOutput;
    QPushButton* btnOutputPrev;
    QPushButton* btnOutputNext;
    TDBTextPlaylistTreeView* tvOutput;
    QComboBox* cbSubPlaylist;
    QLabel* lblStatus;
    QPushButton* btnOK;

private:
    void UpdateSplitControls();
    // A group with a choice of playlists, previous/next and the view of the chosen one.
    QGroupBox* PlaylistGroup(const QString& iTitle, QComboBox* iBox, QPushButton* iPrev, QPushButton* iNext,
                             TDBTextPlaylistTreeView* iView);

    std::vector<IPlaylistPtr> fPlaylists;
    std::vector<TOutputPlaylistInfo> fOutputPlaylists;
};

// "Export Playlists": writes the database playlists of a range of days and a set of hours
// to one file per hour, in a chosen playlist file format.
class TDBBatchPlaylistExportForm : public TBaseDBForm {
    ONDALIS_FORM(TDBBatchPlaylistExportForm, TBaseDBForm)
public:
    TDBBatchPlaylistExportForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                               int iSubPlaylist, TDateTime iFirstSlot);

    // "Export": false when a choice is missing or an error ended the export. The progress goes
    // to iProgress, or to a progress window of its own when none is given.
    bool Export(const IProgressIndicatorPtr& iProgress = nullptr);
    // The date shortcuts; iToday stands for the current day.
    void SetToday(QDate iToday);
    void SetTomorrow(QDate iToday);
    void SetNextMonday(QDate iToday);
    void SetOneDay();
    void SetOneWeek();
    void TickAllHours(bool iTicked);

    QDateEdit* dtpFirstDay;
    QDateEdit* dtpLastDay;
    QListWidget* lbHours;
    QLineEdit* edOutputFolder;
    QLineEdit* edFilenameFormat;
    QComboBox* cbFileFormat;
    QComboBox* cbSubPlaylist;

private:
    struct TFormat {
        IFactoryClassPtr Class;
        QString Extension;
    };
    QString fPreferencesSection;
    std::vector<TFormat> fFormats;
};
