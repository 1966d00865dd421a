#pragma once

#include "DB/GUI/BaseDBForm.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"

class QCheckBox;
class QComboBox;
class QTabBar;

// The list of an import preview: the database and outside IDs, title, artist, duration and
// file name of each item, without positions and times.
class TPreviewTextPlaylistTreeView : public TTextPlaylistTreeView {
public:
    TPreviewTextPlaylistTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);

    std::vector<TColumn> GetDefaultColumns() const override;
};

// "Import Preview": what an import of a database content file found before anything is
// saved: the library items it changed ("Modified Items") and those it could not match
// ("Unidentified Items"), and whether, where and as what type the unmatched ones are added.
// The choices are kept per database.
class TDBImportPreviewForm : public TBaseDBForm {
    ONDALIS_FORM(TDBImportPreviewForm, TBaseDBForm)
public:
    TDBImportPreviewForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                         IPlaylistPtr iPlaylistModified, IPlaylistPtr iPlaylistNew);
    ~TDBImportPreviewForm() override;

    // "Add unidentified item as new items to Library" is on.
    bool GetAddNew() const;
    // The folder ID chosen in "Add to folder:".
    QString GetAddFolder() const;
    // The item type chosen in "Set type:" as its index; 0 keeps each item's own type.
    int GetAddType() const;

    QTabBar* tcPlaylist;
    TPreviewTextPlaylistTreeView* fTreeView;
    QCheckBox* cbAddNew;
    QComboBox* cbAddFolder;
    QComboBox* cbAddType;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void ShowTab(int iIndex);
    void UpdateChoices();

    IPlaylistPtr fPlaylistModified;
    IPlaylistPtr fPlaylistNew;
    IStringsPtr fFolders;
    QString fPreferencesSection;
};
