#pragma once

#include "GUI/Forms/BaseInstanceForm.h"

// The window of its own of a detached part of the free layout: a top-level window with its
// own taskbar button, which the operator cannot close; it goes with the main window.
class TDetachedScreenObjectContainerForm final : public TBaseInstanceForm {
    ONDALIS_FORM(TDetachedScreenObjectContainerForm, TBaseInstanceForm)
public:
    TDetachedScreenObjectContainerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    // Moves the part into the window and lets it fill it.
    void Hold(QWidget* iControl);

protected:
    void closeEvent(QCloseEvent* iEvent) override;
};
