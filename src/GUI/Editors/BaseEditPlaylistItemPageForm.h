#pragma once

#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"

#include <functional>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class ISerializable;
using ISerializablePtr = std::shared_ptr<ISerializable>;
class ISourceControl;
using ISourceControlPtr = std::shared_ptr<ISourceControl>;

// The registration key of the item properties pages: modules register each page's adapter
// under it, and the hosts make one page of every class registered.
class IEditPlaylistItemPageAdapter : public virtual IInstanceFormAdapter {};
using IEditPlaylistItemPageAdapterPtr = std::shared_ptr<IEditPlaylistItemPageAdapter>;

// A page that the dialog opens on when it starts pre-listening at once.
class IDefaultPlaybackEditPlaylistItemPage : public virtual IInterface {};

// One tab of the item properties dialog. The host gives it a working clone of the item (and
// of its entry's metadata) to edit, and the originals they were cloned from to read; a
// page never writes the originals. Every control bound with ONDALIS_FORM_LINKS is filled
// from and written back to the clone's field of that name without any code of the page.
class TBaseEditPlaylistItemPageForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBaseEditPlaylistItemPageForm, TBaseInstanceForm)
public:
    using TGetSourceControlEvent = std::function<ISourceControlPtr(TBaseEditPlaylistItemPageForm&)>;
    using TNotifyEvent = std::function<void(TBaseEditPlaylistItemPageForm&)>;

    TBaseEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TBaseEditPlaylistItemPageForm() override;

    static IFactoryClassPtr ClassCreateAdapter(const TInstanceFormClass& iClass);

    // Whether the page applies to the item; asked with the playlist's own item and
    // metadata, so the answer never depends on edits made in the pages.
    virtual bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) = 0;
    // Releases what the page held, keeps the four references and fills the controls.
    void LoadItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata,
                  const IPlaylistItemPtr& iOriginalItem, const ISerializablePtr& iOriginalMetadata);
    void SaveItem();
    // Drops the items, their metadata and the source control.
    void ReleaseItem();
    // The host's pre-listen source control, or none.
    virtual void SetSourceControl(const ISourceControlPtr& iValue);
    const ISourceControlPtr& GetSourceControl() const { return fSourceControl; }
    // The item's file is about to be written: nothing of the page may hold it open.
    virtual void ReleaseFile() {}
    // The clone announced a change with these change bits.
    virtual void ItemChange(int iDetails) {}

    const IPlaylistItemPtr& GetItem() const { return fItem; }
    const ISerializablePtr& GetMetadata() const { return fMetadata; }
    const IPlaylistItemPtr& GetOriginalItem() const { return fOriginalItem; }
    const ISerializablePtr& GetOriginalMetadata() const { return fOriginalMetadata; }

    // Asks the host to make its pre-listen source control.
    TNotifyEvent OnWantSourceControl;
    // Asks the host for its pre-listen source control, made when there is none.
    TGetSourceControlEvent OnGetPFLSourceControl;

protected:
    void FormCreate() override;
    virtual void DoLoadItem();
    virtual void DoSaveItem();
    virtual void DoReleaseItem() {}

    IPlaylistItemPtr fItem;
    IPlaylistItemPtr fOriginalItem;
    ISerializablePtr fMetadata;
    ISerializablePtr fOriginalMetadata;
    ISourceControlPtr fSourceControl;
};

// The factory record of a page class: a window class record that the hosts find under
// IEditPlaylistItemPageAdapter.
class TBaseEditPlaylistItemPageAdapter : public TBaseInstanceFormAdapter,
                                         public virtual IEditPlaylistItemPageAdapter {
public:
    using TBaseInstanceFormAdapter::TBaseInstanceFormAdapter;
};

// The pages of every class registered under IEditPlaylistItemPageAdapter, owned by iOwner,
// in tab order: ascending class priority, and of equal priorities the class registered
// later first. A registered class whose windows are no pages raises "Invalid class typecast".
std::vector<TBaseEditPlaylistItemPageForm*> CreateEditPlaylistItemPages(QWidget* iOwner,
                                                                        const IInstanceDataPtr& iInstance);
