#pragma once

#include "GUI/BaseInstanceForm.h"
#include "Playout/CartwallInterfaces.h"

#include <memory>
#include <vector>

class QTabWidget;
class QWidget;
class TCartwallPageForm;
class TCartwallSkin;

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

    QTabWidget* GetTabs() const { return pcPages; }
    int PageFormCount() const { return int(fPages.size()); }
    TCartwallPageForm* PageForm(int iIndex) const { return fPages[std::size_t(iIndex)]; }
    const ICartwallPageControlPtr& GetActivePageControl() const { return fActivePageControl; }
    TCartwallSkin& GetSkin() const { return *fSkin; }

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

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

    QWidget* pnlToolbar;
    QTabWidget* pcPages;
};
