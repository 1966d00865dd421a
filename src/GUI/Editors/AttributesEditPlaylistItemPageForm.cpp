#include "GUI/Editors/AttributesEditPlaylistItemPageForm.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "GUI/Editors/EditAttributesForm.h"

#include <QVBoxLayout>

TAttributesEditPlaylistItemPageForm::TAttributesEditPlaylistItemPageForm(QWidget* iOwner,
                                                                         const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance) {}

void TAttributesEditPlaylistItemPageForm::FormCreate() {
    TBaseEditPlaylistItemPageForm::FormCreate();
    fEditAttributesForm =
        CreateInstanceForm<TEditAttributesForm>(this, fInstance, GetAllStandardAttributes(fInstance));
    fEditAttributesForm->setWindowFlags(Qt::Widget);
    fEditAttributesForm->pnlButtons->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fEditAttributesForm);
    fEditAttributesForm->show();
}

bool TAttributesEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr&, const ISerializablePtr&) {
    return true;
}

void TAttributesEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    fEditAttributesForm->SetValues(fItem->GetAttributes());
}

void TAttributesEditPlaylistItemPageForm::DoSaveItem() {
    TBaseEditPlaylistItemPageForm::DoSaveItem();
    fItem->GetAttributes()->Assign(fEditAttributesForm->GetValues());
}
