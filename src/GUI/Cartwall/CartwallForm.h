#pragma once

#include "Classes/Lists/Strings.h"
#include "GUI/Cartwall/CartwallToolbarButton.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

#include <QPoint>

#include <memory>
#include <vector>

class QColorDialog;
class QFileDialog;
class QMenu;
class QTabWidget;
class QWidget;
class TCartwallPageForm;
class TCartwallSkin;
class TPlaylistDropTarget;

using TCartwallToolbar = TALButtonToolbarController<TCartwallToolbarButtons>;

// The cartwall's window: a toolbar above a tab per open page, each with its grid of cart
// tiles, kept in step with the control's page list; it opens, saves and closes pages, offers
// the favourite page files and answers the window's "CARTWALL" commands.
class TCartwallForm : public TBaseInstanceForm {
    ONDALIS_FORM(TCartwallForm, TBaseInstanceForm, PNGImageAttribute("nuvola__16x16__actions__ledlightgreen"),
                 PNGImageAttribute("nuvola__16x16__actions__ledred"))
public:
    TCartwallForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iStandalone,
                  ICartwallControlPtr iControl);
    ~TCartwallForm() override;

    // The dialog of "Open audio files...": the registered audio file types.
    QFileDialog* GetInsertFilesDialog() const { return odInsertFiles; }

    // Activates the tab of a page open from exactly this file, else loads the file as a new
    // page; a loading error reaches the caller and adds no page.
    void OpenPage(const QString& iFilename);
    // False when the page has a playing cart or the operator keeps it.
    bool ClosePage(int iIndex);
    // Whether the page of a tab may go, after asking to save it when it is modified.
    bool QueryClosePage(int iIndex, bool iAskToClose);
    // Every modified page asked about in tab order; false as soon as the operator cancels.
    bool SaveConfirmation();
    // The save dialog for the page; false when the operator cancels it.
    bool SaveActivePage(const ICartwallPageControlPtr& iPage);
    // 96 pixels per grid row plus 73.
    void ResizeVertically();
    void ResizeHorizontally() {}
    bool GetDesignMode() const { return fDesignMode; }
    void SetDesignMode(bool iValue);
    void SyncPages();
    // A new page, made the active one, with the items on it from the cell under the screen
    // point on.
    void NewPageWithItems(const IPlaylistPtr& iItems, QPoint iScreenPoint);
    // Folders add their ".kcp" files, then their ".kxc" files, each kind sorted.
    void AddFavorites(const IStringsPtr& iEntries);

    virtual void ToolbarButtonClick(TCartwallToolbarButtons iButton);
    void UpdateToolbar();
    // The most recently started current cart of all pages.
    void UpdateCurrentItem();
    // The play position of the current cart's source, 0 without one.
    TTimeValue GetCurrentPosition();

    QTabWidget* GetTabs() const { return pcPages; }
    int PageFormCount() const { return int(fPages.size()); }
    TCartwallPageForm* PageForm(int iIndex) const { return fPages[std::size_t(iIndex)]; }
    const ICartwallPageControlPtr& GetActivePageControl() const { return fActivePageControl; }
    TCartwallSkin& GetSkin() const { return *fSkin; }
    TCartwallToolbar& GetToolbar() const { return *fToolbar; }
    QWidget* GetToolbarPanel() const { return pnlToolbar; }
    QMenu* GetPopupMenu() const { return poPopup; }
    QMenu* GetFavoritesMenu() const { return poFavorites; }
    const IStringsPtr& GetFavorites() const { return fFavorites; }
    const IAudioCartwallItemPtr& GetCurrentItem() const { return fCurrentItem; }
    const ICartPlayerControlPtr& GetCurrentPlayerControl() const { return fCurrentPlayerControl; }

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void showEvent(QShowEvent* iEvent) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;

private:
    void DoToolbarButtonClick(TCartwallToolbarButtons iButton);
    void CreateToolbar();
    void CreateMenus();
    void PopupAboutToShow();
    void OpenAudioFiles();
    void RenamePage();
    void EditPageSettings();
    void ChooseColor();
    void TabMoved(int iFrom, int iTo);
    void ExecuteCommand(const QString& iCommand);
    void ActivateTab(int iIndex);
    void TabChanged();
    void UpdateActivePage();
    void UpdateTabs();
    int TabOfPage(const ICartwallPageControlPtr& iPage) const;

    bool fStandalone;
    ICartwallControlPtr fCartwallControl;
    std::unique_ptr<TCartwallSkin> fSkin;
    std::vector<TCartwallPageForm*> fPages;
    bool fDesignMode = false;
    ICartwallPageControlPtr fActivePageControl;
    bool fSyncing = false;
    TPlaylistDropTarget* fDropTarget = nullptr;
    IStringsPtr fFavorites;
    QPoint fLastMouseScreenPos;
    IAudioCartwallItemPtr fCurrentItem;
    ICartPlayerControlPtr fCurrentPlayerControl;

    QWidget* pnlToolbar;
    QTabWidget* pcPages;
    TCartwallToolbar* fToolbar = nullptr;
    QMenu* poPopup;
    QMenu* poFavorites;
    QMenu* mnuNumbering = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* miRenamePage = nullptr;
    QAction* miPageSettings = nullptr;
    QFileDialog* sdSavePage;
    QFileDialog* odOpenPage;
    QFileDialog* odInsertFiles;
    QColorDialog* cdColor;
};
