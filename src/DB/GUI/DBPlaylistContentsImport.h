#pragma once

#include "DB/Access/PlaylistContentsImport.h"
#include "DB/GUI/BaseDBForm.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDBTextPlaylistTreeView;

// "Import Playlist Contents": the dated files to import, the importer that reads them, whether
// a file holds a day, an hour or a block, and how a day is cut into hours. Its choices are
// kept for the next import.
class TDBPlaylistImportSelectFilesForm : public TBaseInstanceForm {
    ONDALIS_FORM(TDBPlaylistImportSelectFilesForm, TBaseInstanceForm)
public:
    TDBPlaylistImportSelectFilesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    // What "Select..." does once files are chosen: iFilterIndex (from 0) is the entry of the
    // file type list they were chosen with.
    void ChooseFiles(const QStringList& iFilenames, int iFilterIndex);

    QStringList GetFilenames() const { return fFilenames; }
    // A new importer of the chosen file type; "Invalid file format." when none is chosen.
    IPlaylistImporterPtr GetImporter() const;
    TPlaylistImportStyle GetImportStyle() const;
    TPlaylistSplitMode GetHourSplitMode() const;
    QString GetHourSplitParameter() const;
    // The open dialog's filter: every file type of every importer, one a line.
    const QStringList& GetFilters() const { return fFilters; }

    QListWidget* lbFiles;
    QPushButton* btnSelect;
    QLabel* lblFileFormat;
    QComboBox* cbImportStyle;
    QComboBox* cbHourSplitMode;
    QLineEdit* edHourSplitParameter;
    QPushButton* btnOK;

private:
    void SelectClicked();
    void OkClicked();

    QStringList fFilters;
    std::vector<IFactoryClassPtr> fFilterClasses;
    int fFilterIndex = -1;
    QStringList fFilenames;
};

// "Import Playlist Contents - Preview": the hours read from the files, each shown when its
// slot is picked, and the sub-playlist they go into.
class TDBPlaylistImportPreviewForm : public TBaseDBForm {
    ONDALIS_FORM(TDBPlaylistImportPreviewForm, TBaseDBForm)
public:
    TDBPlaylistImportPreviewForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                 IDBConnectionPtr iDatabase, std::vector<IPlaylistPtr> iPlaylists,
                                 int iSubPlaylist);

    int GetSubPlaylist() const;
    void ShowSlot(int iIndex);

    QListWidget* lbSlots;
    TDBTextPlaylistTreeView* tvPlaylist;
    QComboBox* cbSubPlaylist;

private:
    std::vector<IPlaylistPtr> fPlaylists;
};

// The database window's "Import > Playlist Contents...": the file choice, the reading of the
// files with a progress window of their own, the preview, and the saving of every previewed
// hour into the sub-playlist chosen there, shown on iProgress (the window's own display).
// iSubPlaylist is the one the window shows. Errors are shown here; nothing is saved unless
// every file was read. Returns the number of playlists saved.
int ImportPlaylistContents(QWidget* iParent, const IDBConnectionPtr& iDatabase,
                           const IInstanceDataPtr& iInstance, int iSubPlaylist,
                           const IProgressIndicatorPtr& iProgress);
