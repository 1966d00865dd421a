#pragma once

#include "GUI/Forms/BaseInstanceForm.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

class QListWidget;
class QPushButton;
class IStrings;
using IStringsPtr = std::shared_ptr<IStrings>;

// The page's play sequence for NEXT, built by dragging the page's carts between the
// sequence and the carts left out of it. Nothing reaches the page before Apply or OK.
class TEditCartwallPageForm : public TBaseInstanceForm {
    ONDALIS_FORM(TEditCartwallPageForm, TBaseInstanceForm)
public:
    TEditCartwallPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, ICartwallPageControlPtr iPage);
    ~TEditCartwallPageForm() override;

    QListWidget* GetSequenceList() const { return lbSequence; }
    QListWidget* GetAvailableList() const { return lbAvailableItems; }
    QPushButton* GetOkButton() const { return btnOk; }
    QPushButton* GetApplyButton() const { return btnApply; }

    // The drop of iSource's selected entry on iTarget at a point of iTarget's viewport;
    // false for the drags that are refused.
    bool DragDrop(QListWidget* iTarget, QListWidget* iSource, QPoint iPoint);
    bool AcceptsDrag(QListWidget* iTarget, QListWidget* iSource) const;

    void btnApplyClick();
    void btnOkClick();

protected:
    void FormCreate() override;

private:
    void AddEntry(QListWidget* iList, int iCart, int iRow = -1);

    ICartwallPageControlPtr fPageControl;
    IStringsPtr fCartwallItems;

    QListWidget* lbSequence;
    QListWidget* lbAvailableItems;
    QPushButton* btnOk;
    QPushButton* btnApply;
    QPushButton* btnCancel;
};
