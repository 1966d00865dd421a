#pragma once

#include "GUI/Forms/BaseInstanceForm.h"

class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class TSystemLogTreeView;

// The window in which the operator reads the instance's system log: the entries of the
// chosen categories, newest first; the rows can be copied and the log cleared. The "Close"
// panel is there only when the window is shown modally.
class TSystemLogViewerForm final : public TBaseInstanceForm {
    ONDALIS_FORM(TSystemLogViewerForm, TBaseInstanceForm)
public:
    TSystemLogViewerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TSystemLogViewerForm() override;

    TSystemLogTreeView* GetTreeView() const { return fTreeView; }
    QToolButton* GetClearButton() const { return btnClear; }
    QToolButton* GetFilterButton() const { return btnFilter; }
    QMenu* GetFilterMenu() const { return mnuFilter; }
    QPushButton* GetCloseButton() const { return btnClose; }
    QWidget* GetBottomPanel() const { return pnlBottom; }
    // Asks first; on Yes the log itself is emptied, and with it every view of it.
    void Clear();

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* iEvent) override;

private:
    void UpdateFilterMenu();

    TSystemLogTreeView* fTreeView = nullptr;
    QToolButton* btnClear;
    QToolButton* btnFilter;
    QMenu* mnuFilter;
    QWidget* pnlBottom;
    QPushButton* btnClose;
};
