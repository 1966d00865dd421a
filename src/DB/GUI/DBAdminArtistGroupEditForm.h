#pragma once

#include "Classes/Storage/PersistentStorage.h"
#include "GUI/Forms/BaseInstanceForm.h"

class QPlainTextEdit;
class QPushButton;

// "Edit Artist Group": the artists that the artist separation counts as one, one a line.
// OK puts every line that holds a name into the group, in place.
class TDBAdminArtistGroupEditForm : public TBaseInstanceForm {
    ONDALIS_FORM(TDBAdminArtistGroupEditForm, TBaseInstanceForm)
public:
    TDBAdminArtistGroupEditForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                IPersistentArrayPtr iGroup);

    // What OK does.
    void Apply();

    QPlainTextEdit* memArtists;
    QPushButton* btnOk;

private:
    IPersistentArrayPtr fGroup;
};
