#pragma once

#include "GUI/Browsers/BrowserCommand.h"
#include "GUI/Browsers/BrowserInterfaces.h"
#include "GUI/Browsers/BrowserOption.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"

#include <functional>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class ISXMLDocument;
using ISXMLDocumentPtr = std::shared_ptr<ISXMLDocument>;
class QAbstractItemView;
class TTextPlaylistTreeView;

// One page of the browser panel: a source of playlist items (or a small display) that hands
// what the operator picks to the host's insert handler. Kinds are made through their class
// record (IBrowserClass) by default, after a choice of the user, or from their element of a
// desktop file, which SaveAsXML writes.
class TBaseBrowserForm : public TBaseInstanceForm, public virtual IBrowser {
    ONDALIS_FORM(TBaseBrowserForm, TBaseInstanceForm)
public:
    using TInsertEvent =
        std::function<void(TBaseBrowserForm& iSender, const IPlaylistPtr& iItems, TInsertPosition iPosition)>;

    TBaseBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const QString& iCustomCaption);
    // Takes the element's "Caption".
    TBaseBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const ISXMLNodePtr& iXML);

    const QString& GetCustomCaption() const { return fCustomCaption; }
    void SetCustomCaption(const QString& iValue) { fCustomCaption = iValue; }
    TBrowserOptions GetOptions() const { return fOptions; }
    void SetOnInsert(TInsertEvent iHandler) { fOnInsert = std::move(iHandler); }

    // The custom caption, else the class description.
    virtual QString GetCaption() const;
    virtual QString GetHintCaption() const { return GetCaption(); }
    virtual TBrowserImage GetImage() const = 0;
    // The selected items as a new playlist of the caller's.
    virtual IPlaylistPtr GetSelection();
    virtual void Reload() {}
    virtual void ExecuteBrowserCommand(TBrowserCommand iCommand, const QString& iParameters);
    // An element named by the class ID, with "Caption" only when the user gave one.
    virtual ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr& iDocument);
    QString GetClassID() const;

    // Hands the selection to the insert handler, when there is one and the selection is not
    // empty.
    void InsertSelection(TInsertPosition iPosition);

protected:
    void FormCreate() override;

    QString fCustomCaption;
    TBrowserOptions fOptions;
    TInsertEvent fOnInsert;
};

// A browser whose content is one item view: the browser skin and the keyboard commands.
class TBaseVTBrowserForm : public TBaseBrowserForm {
    ONDALIS_FORM(TBaseVTBrowserForm, TBaseBrowserForm)
public:
    using TBaseBrowserForm::TBaseBrowserForm;

    QAbstractItemView* GetVirtualTree() const { return fVirtualTree; }
    void ExecuteBrowserCommand(TBrowserCommand iCommand, const QString& iParameters) override;

protected:
    // The view's colours, font and row height from the skin section "Browser".
    void DoLoadSkin();

    QAbstractItemView* fVirtualTree = nullptr;
};

// A browser that shows a playlist in a text playlist view; the kind sets fPlaylist before
// the form's creation runs.
class TBasePlaylistBrowserForm : public TBaseVTBrowserForm {
    ONDALIS_FORM(TBasePlaylistBrowserForm, TBaseVTBrowserForm)
public:
    using TBaseVTBrowserForm::TBaseVTBrowserForm;
    ~TBasePlaylistBrowserForm() override;

    TTextPlaylistTreeView* GetTreeView() const { return fTreeView; }
    const IPlaylistPtr& GetPlaylist() const { return fPlaylist; }
    IPlaylistPtr GetSelection() override;

protected:
    void FormCreate() override;
    // Where the view keeps its column layout.
    virtual QString GetColumnConfigSection() const { return {}; }

    TTextPlaylistTreeView* fTreeView = nullptr;
    IPlaylistPtr fPlaylist;
};

// The class record of browser kind TForm: it makes its browsers without owner. A kind that
// asks the user first declares a static AskInteractive(instance) returning the new browser
// or none.
template <class TForm>
class TBrowserAdapter : public TBaseInstanceFormAdapter, public virtual IBrowserClass {
public:
    TBrowserAdapter() : TBaseInstanceFormAdapter(TForm::FormClass()) {}

    TBaseBrowserForm* CreateInstanceDefault(const IInstanceDataPtr& iInstance) override {
        return CreateInstanceForm<TForm>(nullptr, iInstance, QString());
    }
    TBaseBrowserForm* CreateInstanceInteractive(const IInstanceDataPtr& iInstance) override {
        if constexpr (requires { TForm::AskInteractive(iInstance); })
            return TForm::AskInteractive(iInstance);
        else
            return CreateInstanceDefault(iInstance);
    }
    TBaseBrowserForm* CreateInstanceXML(const IInstanceDataPtr& iInstance,
                                        const ISXMLNodePtr& iXML) override {
        return CreateInstanceForm<TForm>(nullptr, iInstance, iXML);
    }
};

template <class TForm>
class TDirectoryBrowserAdapter final : public TBrowserAdapter<TForm>, public virtual IDirectoryBrowserClass {
public:
    TBaseBrowserForm* CreateInstanceDirectory(const IInstanceDataPtr& iInstance,
                                              const QString& iDirectory) override {
        return CreateInstanceForm<TForm>(nullptr, iInstance, QString(), iDirectory);
    }
};
