#pragma once

#include "DB/Access/BatchPlaylistExport.h"
#include "DB/Access/BatchPlaylistImport.h"
#include "DB/GUI/BaseDBForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;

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
    // What OK does: saves every hour; false when the saving stopped.
    bool SaveOutputs();
    const std::vector<TOutputPlaylistInfo>& GetOutputs() const { return fOutputPlaylists; }

    QDateEdit* dtpDay;
    QComboBox* cbHour;
    QComboBox* cbSplitMode;
    QTimeEdit* dtpSplitDuration;
    QLineEdit* edSplitText;
    QListWidget* lbOutputs;
    QComboBox* cbSubPlaylist;
    QLabel* lblStatus;
    QPushButton* btnOK;

private:
    void UpdateSplitControls();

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

    // "Export": false when a choice is missing or an error ended the export.
    bool Export();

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
