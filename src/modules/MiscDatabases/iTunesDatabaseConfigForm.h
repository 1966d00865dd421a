#pragma once

#include "DB/GUI/BaseDatabaseConfigForm.h"
#include "modules/MiscDatabases/iTunesDatabase.h"

#include <QLineEdit>

class QFileDialog;
class QLabel;
class QPushButton;

// The library file of a music player's library database, the path prefix it replaces and the
// pattern of its hourly playlists with what the pattern gives for the current hour.
class TiTunesDatabaseConfigForm : public TBaseDatabaseConfigForm {
    ONDALIS_CONFIG_FORM(TiTunesDatabaseConfigForm, TBaseDatabaseConfigForm,
                        SupportsObjectAttribute::Of<IiTunesDatabase>())
    ONDALIS_FORM_LINKS(TiTunesDatabaseConfigForm,
                       LinkTo(&TiTunesDatabaseConfigForm::edFilename, "MusicLibrary"),
                       LinkTo(&TiTunesDatabaseConfigForm::edSubstPathFrom, "SubstPathFrom"),
                       LinkTo(&TiTunesDatabaseConfigForm::edSubstPathTo, "SubstPathTo"),
                       LinkTo(&TiTunesDatabaseConfigForm::edPlaylistPattern, "PlaylistPattern"))
public:
    TiTunesDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                              IInterfacePtr iObject);

    // "...": the file dialog, started at the field's file.
    void btnFilenameClick();
    // The pattern expanded for the instance's current time.
    void UpdatePreview();

    QLineEdit* edFilename;
    QPushButton* btnFilename;
    QLineEdit* edSubstPathFrom;
    QLineEdit* edSubstPathTo;
    QLineEdit* edPlaylistPattern;
    QLabel* lblPreview;
    QFileDialog* odFilename;

protected:
    void DoLoad() override;
};
