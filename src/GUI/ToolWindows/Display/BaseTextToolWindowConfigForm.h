#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

class QGroupBox;
class QRadioButton;
class QVBoxLayout;
class TBaseTextToolWindowForm;
class TToolWindowPanel;

// The settings dialog of the text windows: the page "Appearance" with a preview of the
// panel, its alignment, font and background colour, before the common "Advanced" page.
class TBaseTextToolWindowConfigForm : public TBaseToolWindowConfigForm {
    ONDALIS_FORM(TBaseTextToolWindowConfigForm, TBaseToolWindowConfigForm)
public:
    TBaseTextToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                  TBaseToolWindowForm* iForm);

    void LoadValues() override;
    void SaveValues() override;

    TToolWindowPanel* GetPreview() const { return pnlPreview; }
    QRadioButton* GetAlignmentButton(int iIndex) const { return rbAlignment[iIndex]; }

protected:
    // A group of a panel's look: preview, alignment, font and background buttons.
    struct TPanelGroup {
        QGroupBox* Group = nullptr;
        TToolWindowPanel* Preview = nullptr;
        QRadioButton* Alignment[3] = {};
    };
    TPanelGroup AddPanelGroup(const QString& iTitle);
    static void LoadPanel(const TPanelGroup& iGroup, const TToolWindowPanel& iPanel);
    static void SavePanel(const TPanelGroup& iGroup, TToolWindowPanel& iPanel);
    TBaseTextToolWindowForm* TextWindow() const;

    QWidget* fAppearance;
    QVBoxLayout* fAppearanceLayout;

private:
    TPanelGroup fText;
    TToolWindowPanel* pnlPreview;
    QRadioButton* rbAlignment[3];
};
