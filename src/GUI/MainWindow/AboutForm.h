#pragma once

#include "GUI/Forms/BaseInstanceForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

// The about box: the product picture, the version with the credits of the program and of the
// libraries it is built on, and the credits of the active translation.
class TAboutForm : public TBaseInstanceForm {
    ONDALIS_FORM(TAboutForm, TBaseInstanceForm)
public:
    static constexpr int cPictureHeight = 93;

    TAboutForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    QLabel* GetPicture() const { return imgAbout; }
    QTabWidget* GetPages() const { return pcAbout; }
    QListWidget* GetCredits() const { return lbCredits; }
    QListWidget* GetLocalization() const { return lbLocalization; }
    QPushButton* GetCloseButton() const { return btnClose; }

protected:
    void FormCreate() override;

private:
    QLabel* imgAbout;
    QTabWidget* pcAbout;
    QListWidget* lbCredits;
    QListWidget* lbLocalization;
    QPushButton* btnClose;
};
