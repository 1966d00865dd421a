#pragma once

#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "GUI/Browsers/BaseBrowserForm.h"

#include <QStringList>

#include <functional>
#include <vector>

class QMenu;
class QTabWidget;
class QToolBar;
class QToolBox;
class QToolButton;
class QAction;

// The panel (or, by option, the window) that holds the browsers as pages: Refresh, Add with
// a menu of every browser kind and of the hot folders, Close and Rename; it forwards what a
// browser inserts to its owner, executes the "BROWSER" commands and keeps its browsers in
// the desktop files. The two presentations differ only in how pages are shown.
class TBaseBrowserHostForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBaseBrowserHostForm, TBaseInstanceForm)
public:
    using TInsertEvent = std::function<void(TBaseBrowserHostForm& iSender, const IPlaylistPtr& iItems,
                                            TInsertPosition iPosition)>;

    TBaseBrowserHostForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TBaseBrowserHostForm() override;

    TBrowserOptions GetOptions() const { return fOptions; }
    void SetOnInsert(TInsertEvent iHandler) { fOnInsert = std::move(iHandler); }
    int GetCount() const { return int(fBrowsers.size()); }
    TBaseBrowserForm* GetBrowser(int iIndex) const { return fBrowsers.at(std::size_t(iIndex)); }
    const QStringList& GetHotDirs() const { return fHotDirs; }
    QMenu* GetAddMenu() const { return mnuAdd; }
    QToolBar* GetToolbar() const { return tbMain; }
    // What the host hands the engine to take part in the desktop files.
    IEngineDesktopPluginPtr GetDesktopPlugin();

    // Takes the browser as its last page, which becomes active.
    virtual void AddBrowser(TBaseBrowserForm* iBrowser);
    virtual void DeleteBrowser(int iIndex);
    void Clear();
    // -1 when no page is active.
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int iIndex) = 0;
    virtual void UpdateBrowserCaption(int iIndex) = 0;
    void RenameBrowser(int iIndex, const QString& iCaption);
    // The rename prompt for page iIndex.
    void AskRename(int iIndex);

    // The Add menu entries: a browser of class n (as the menu lists them), or of hot folder n.
    void AddBrowserOfClass(int iClass);
    void AddHotDir(int iIndex);
    void RefreshActive();
    void CloseActive();

    ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr& iDocument);
    void LoadFromXML(const ISXMLNodePtr& iXML);
    // A recycle bin page when there is none.
    void AddRecycleBinBrowser();
    void LoadDesktopContents(const ISXMLNodePtr& iXML);
    void SaveDesktopContents(const ISXMLDocumentPtr& iDocument, const ISXMLNodePtr& iParentNode,
                             bool iAsTemplate);
    void ClearDesktopContents();

    // A "BROWSER ..." text: the longest command word that the text starts with, followed by
    // white space or the end, acts once. False for other texts.
    bool ExecuteCommandText(const QString& iCommand);
    void InsertActiveSelection(TInsertPosition iPosition);

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void closeEvent(QCloseEvent* iEvent) override;
    virtual void ExecuteHostCommand(TBrowserCommand iCommand, const QString& iParameters);
    // The page widget of the presentation.
    virtual void AddPage(TBaseBrowserForm* iBrowser) = 0;
    virtual void RemovePage(int iIndex) = 0;
    QWidget* MainPanel() const { return pnlMain; }
    QIcon BrowserIcon(TBrowserImage iImage) const;

    TBrowserOptions fOptions;
    std::vector<TBaseBrowserForm*> fBrowsers;

private:
    void BrowserInsert(const IPlaylistPtr& iItems, TInsertPosition iPosition);
    void CreateToolbar();
    void Observe(bool iOn);

    QStringList fHotDirs;
    TInsertEvent fOnInsert;
    std::vector<IBrowserClassPtr> fBrowserClasses;
    IBrowserClassPtr fDefaultBrowserClass;
    IEngineDesktopPluginPtr fDesktopPlugin;
    bool fObserving = false;

    QToolBar* tbMain = nullptr;
    QAction* tbRefresh = nullptr;
    QToolButton* tbAdd = nullptr;
    QAction* tbClose = nullptr;
    QMenu* mnuAdd = nullptr;
    QWidget* pnlMain = nullptr;
};

// The pages as a stack of page buttons.
class TNewBrowserHostForm final : public TBaseBrowserHostForm {
    ONDALIS_FORM(TNewBrowserHostForm, TBaseBrowserHostForm)
public:
    using TBaseBrowserHostForm::TBaseBrowserHostForm;
    ~TNewBrowserHostForm() override;

    int GetIndex() const override;
    void SetIndex(int iIndex) override;
    void UpdateBrowserCaption(int iIndex) override;

protected:
    void FormCreate() override;
    void AddPage(TBaseBrowserForm* iBrowser) override;
    void RemovePage(int iIndex) override;

private:
    QToolBox* fPane = nullptr;
};

// The pages as tabs.
class TOldBrowserHostForm final : public TBaseBrowserHostForm {
    ONDALIS_FORM(TOldBrowserHostForm, TBaseBrowserHostForm)
public:
    using TBaseBrowserHostForm::TBaseBrowserHostForm;
    ~TOldBrowserHostForm() override;

    int GetIndex() const override;
    void SetIndex(int iIndex) override;
    void UpdateBrowserCaption(int iIndex) override;

protected:
    void FormCreate() override;
    void AddPage(TBaseBrowserForm* iBrowser) override;
    void RemovePage(int iIndex) override;

private:
    QTabWidget* pcMain = nullptr;
};
