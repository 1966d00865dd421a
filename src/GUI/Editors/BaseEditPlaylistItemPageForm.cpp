/*
 * Holds the item a page of the playlist item editor works on and creates the pages of an instance
 * in display order. LoadItem stores the item, its metadata and the originals, then calls
 * DoLoadItem; SaveItem calls DoSaveItem. By default both copy between the item and the linked
 * controls, and a page with other contents overrides them.
 */
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Storage/SerializableObject.h"
#include "GUI/Forms/ControlLinks.h"

TBaseEditPlaylistItemPageForm::TBaseEditPlaylistItemPageForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance) {
    setWindowFlags(Qt::Widget);
    resize(750, 447);
}

TBaseEditPlaylistItemPageForm::~TBaseEditPlaylistItemPageForm() = default;

IFactoryClassPtr TBaseEditPlaylistItemPageForm::ClassCreateAdapter(const TInstanceFormClass& iClass) {
    return std::make_shared<TBaseEditPlaylistItemPageAdapter>(iClass);
}

void TBaseEditPlaylistItemPageForm::FormCreate() {
    setAutoFillBackground(false);
    TBaseInstanceForm::FormCreate();
}

// Releasing first lets a page clear what it built for the previous item before new data arrives.
// It also drops the source control, so SetSourceControl has to be called after LoadItem, not
// before.
void TBaseEditPlaylistItemPageForm::LoadItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata,
                                             const IPlaylistItemPtr& iOriginalItem,
                                             const ISerializablePtr& iOriginalMetadata) {
    ReleaseItem();
    fItem = iItem;
    fMetadata = iMetadata;
    fOriginalItem = iOriginalItem;
    fOriginalMetadata = iOriginalMetadata;
    DoLoadItem();
}

void TBaseEditPlaylistItemPageForm::SaveItem() {
    DoSaveItem();
}

// The fields are already null when DoReleaseItem runs, so an override cannot reach the old item
// through them.
void TBaseEditPlaylistItemPageForm::ReleaseItem() {
    fItem.reset();
    fMetadata.reset();
    fOriginalItem.reset();
    fOriginalMetadata.reset();
    fSourceControl.reset();
    DoReleaseItem();
}

void TBaseEditPlaylistItemPageForm::SetSourceControl(const ISourceControlPtr& iValue) {
    fSourceControl = iValue;
}

void TBaseEditPlaylistItemPageForm::DoLoadItem() {
    if (fItem)
        LoadLinkToControls(*this, fItem);
}

void TBaseEditPlaylistItemPageForm::DoSaveItem() {
    if (fItem)
        SaveLinkToControls(*this, fItem);
}

// Throws if a registered class is no page adapter or its form is not a page; such a form is
// deleted first.
std::vector<TBaseEditPlaylistItemPageForm*> CreateEditPlaylistItemPages(QWidget* iOwner,
                                                                        const IInstanceDataPtr& iInstance) {
    std::vector<TBaseEditPlaylistItemPageForm*> pages;
    for (const IFactoryClassPtr& factoryClass :
         iInstance->GetFactory().GetClasses<IEditPlaylistItemPageAdapter>()) {
        const auto adapter = std::dynamic_pointer_cast<IEditPlaylistItemPageAdapter>(factoryClass);
        if (!adapter)
            throw Exception(QStringLiteral("Invalid class typecast"));
        TBaseInstanceForm* form = adapter->CreateForm(iOwner, iInstance);
        auto* page = dynamic_cast<TBaseEditPlaylistItemPageForm*>(form);
        if (!page) {
            delete form;
            throw Exception(QStringLiteral("Invalid class typecast"));
        }
        // Before the first page of the same or a higher priority: ascending priorities, and
        // among equal ones the later registration first.
        const qint32 priority = factoryClass->GetClassPriority();
        // Registered as A with priority 2, B with 1 and C with 2, the pages end up as B, C, A: C
        // passes B, since 1 is below 2, and stops before A.
        auto at = pages.begin();
        while (at != pages.end() && (*at)->GetFormClass().GetClassPriority() < priority)
            ++at;
        pages.insert(at, page);
    }
    return pages;
}
