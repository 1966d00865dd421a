#pragma once

#include "GUI/BaseInstanceForm.h"
#include "Playout/CartwallInterfaces.h"

#include <memory>
#include <vector>

class QTabWidget;
class QWidget;
class TCartwallPageForm;
class TCartwallSkin;
class TPlaylistDropTarget;

// The cartwall's window: a tab per open page, each with its grid of cart tiles, kept in step
// with the control's page list; it opens pages and answers the window's "CARTWALL" commands.
class TCartwallForm : public TBaseInstanceForm {
    ONDALIS_FORM(TCartwallForm, TBaseInstanceForm)
public:
    TCartwallForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iStandalone,
                  ICartwallControlPtr iControl);
    ~TCartwallForm() override;

    // Activates the tab of a page open from exactly this file, else loads the file as a new
    // page; a loading error reaches the caller and adds no page.
    void OpenPage(const QString& iFilename);
    // 96 pixels per grid row plus 73.
    void ResizeVertically();
    void ResizeHorizontally() {}
    bool GetDesignMode() const { return fDesignMode; }
    void SetDesignMode(bool iValue);
    void SyncPages();
    // A new page, made the active one, with the items on it from the cell under the screen
    // point on.
    void NewPageWithItems(const IPlaylistPtr& iItems, QPoint iScreenPoint);

    QTabWidget* GetTabs() const { return pcPages; }
    int PageFormCount() const { return int(fPages.size()); }
    TCartwallPageForm* PageForm(int iIndex) const { return fPages[std::size_t(iIndex)]; }
    const ICartwallPageControlPtr& GetActivePageControl() const { return fActivePageControl; }
    TCartwallSkin& GetSkin() const { return *fSkin; }

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void showEvent(QShowEvent* iEvent) override;

private:
    void ExecuteCommand(const QString& iCommand);
    void ActivateTab(int iIndex);
    void TabChanged();
    void UpdateActivePage();
    void UpdateTabs();

    bool fStandalone;
    ICartwallControlPtr fCartwallControl;
    std::unique_ptr<TCartwallSkin> fSkin;
    std::vector<TCartwallPageForm*> fPages;
    bool fDesignMode = false;
    ICartwallPageControlPtr fActivePageControl;
    bool fSyncing = false;
    TPlaylistDropTarget* fDropTarget = nullptr;

    QWidget* pnlToolbar;
    QTabWidget* pcPages;
};
