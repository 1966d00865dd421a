#pragma once

#include "Classes/Object/InterfaceID.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Settings/Window/ConfigPage.h"

#include <vector>

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TBaseConfigPageForm;

// The settings window of the running program: every page registered under
// IRuntimeConfigPage, in a tree by its path, the selected one on the right. Apply gives the
// values to the running instance; OK does too and, with the global option of automatic
// saving, writes them; "Save Configuration" always writes them.
//
// A page whose Save or SavePermanently raises stops the pass at that page, shows it, and keeps
// the window open whichever button ran the pass: an EAbort (the page has said why on itself)
// without a message, any other fault in a message box.
class TControlPanelForm : public TBaseInstanceForm {
    ONDALIS_FORM(TControlPanelForm, TBaseInstanceForm, ClassIDAttribute("TControlPanelForm"))
public:
    // iDefaultPage: the first page shown is the first in tree order that carries that
    // interface, or with ILastActivePage the page that was active when the window last closed.
    TControlPanelForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const TInterfaceID& iDefaultPage);
    ~TControlPanelForm() override;

    QTreeWidget* GetTree() const { return tvMenu; }
    const std::vector<TBaseConfigPageForm*>& GetPages() const { return fPages; }
    // The page whose sheet is shown, or none.
    TBaseConfigPageForm* GetActivePage() const;
    QPushButton* GetOkButton() const { return btnOk; }
    QPushButton* GetApplyButton() const { return btnApply; }
    QPushButton* GetCancelButton() const { return btnCancel; }
    QPushButton* GetSaveConfigButton() const { return btnSaveConfig; }

    // The buttons' work; false when a page raised (the window then stays open).
    bool Apply();
    bool SaveConfiguration();
    void OkClicked();
    void CancelClicked();
    void SaveConfigClicked();

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* iEvent) override;

private:
    template <class F>
    bool ForEachPage(F&& iStep);
    void NodeChanged(QTreeWidgetItem* iNode);
    void ShowFirstPage();
    void ShowPage(TBaseConfigPageForm* iPage);
    void StoreActivePage();

    const TInterfaceID& fDefaultPage;
    std::vector<TBaseConfigPageForm*> fPages;
    bool fFirstShow = true;
    bool fAutoSave = false;
    bool fActivePageStored = false;
    // The sheet shown, -1 before one is chosen.
    int fActiveSheet = -1;

    QTreeWidget* tvMenu;
    QStackedWidget* pcConfig;
    QPushButton* btnSaveConfig;
    QPushButton* btnOk;
    QPushButton* btnApply;
    QPushButton* btnCancel;
};
