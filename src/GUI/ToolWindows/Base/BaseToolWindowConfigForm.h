#pragma once

#include "Classes/Config/FontSettings.h"
#include "GUI/Forms/BaseInstanceForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TBaseToolWindowForm;

// The base of every tool window's settings dialog: the page "Advanced" with the edge the
// window keeps to, hiding when empty, the border and the remote ID. Kinds add pages of their
// own beside it. Nothing reaches the window before Save (OK).
class TBaseToolWindowConfigForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBaseToolWindowConfigForm, TBaseInstanceForm)
public:
    TBaseToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TBaseToolWindowForm* iForm);
    ~TBaseToolWindowConfigForm() override;

    // How well a dialog of iClass suits the object: iPriority when it is a screen object
    // whose window is of that class, else 0. Kinds' dialogs pass their class and 2.
    static int SupportsToolWindowClass(const IInterfacePtr& iObject, const TInstanceFormClass& iClass,
                                       int iPriority);
    // This dialog suits every screen object: 1.
    static int SupportsObject(const IInterfacePtr& iObject);
    // The dialog of the object's window, modal; true when closed with OK. EIntfCastError
    // for an object that is no screen object.
    static bool ConfigureExistingObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject);
    // The colour chosen in a colour dialog, or iColor when it is cancelled.
    static TColor SelectColor(QWidget* iParent, TColor iColor);
    // Fills a colour swatch (a widget that fills its background) with the colour.
    static void PaintSwatch(QWidget& ioSwatch, TColor iColor);
    // The font dialog and then, since it has no colour of its own, the colour dialog for the
    // text; false, with ioFont untouched, when the font dialog is cancelled.
    static bool SelectFont(QWidget* iParent, TFontSettings& ioFont);

    virtual void LoadValues();
    virtual void SaveValues();
    // Enter in the border width: the number, when it is one, moves the spin box.
    void BorderWidthEntered();

    TBaseToolWindowForm* GetToolWindow() const { return fForm; }
    QTabWidget* GetPages() const { return pcPages; }
    QComboBox* GetPositionBox() const { return cbPosition; }
    QCheckBox* GetAutoHideBox() const { return cbAutoHide; }
    QSpinBox* GetBorderWidthEdit() const { return udBorderWidth; }
    QWidget* GetBorderColorSwatch() const { return shBorderColor; }
    QPushButton* GetSelectColorButton() const { return btnSelectColor; }
    QGroupBox* GetRemoteGroup() const { return gbRemote; }
    QLineEdit* GetRemoteIDEdit() const { return edRemoteID; }
    QPushButton* GetOkButton() const { return btnOk; }
    TColor GetSwatchColor() const { return fSwatchColor; }
    void SetSwatchColor(TColor iColor);

protected:
    void FormCreate() override;

    TBaseToolWindowForm* fForm;

private:
    TColor fSwatchColor = 0;

    QTabWidget* pcPages;
    QComboBox* cbPosition;
    QCheckBox* cbAutoHide;
    QSpinBox* udBorderWidth;
    QWidget* shBorderColor;
    QPushButton* btnSelectColor;
    QGroupBox* gbRemote;
    QLineEdit* edRemoteID;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
