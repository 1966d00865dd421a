#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

class TToolWindowPanel;

// The tool windows that show one line of text on a coloured panel: the panel fills the
// window and the window's own colour shows as the border around it. Their keys carry a
// prefix of the kind's choosing before "FontName", "FontSize", "FontStyle", "FontColor",
// "BackgroundColor" and "Alignment".
class TBaseTextToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TBaseTextToolWindowForm, TBaseToolWindowForm)
public:
    TBaseTextToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TBaseTextToolWindowForm() override;

    TToolWindowPanel* GetPanel() const { return pnlText; }
    QString GetText() const;
    void SetText(const QString& iText);

    // The height of a line of the panel's font and the border above and below it.
    int GetPreferredHeight() const override;
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

protected:
    // A left click on the panel.
    virtual void PanelClicked() {}
    // A left double-click on the panel, after its clicks.
    virtual void PanelDoubleClicked() {}
    // Writes and reads the look of a panel under the prefix; reading keeps what is missing.
    static void WritePanel(const IConfigValuesPtr& iConfig, const QString& iPrefix,
                           const TToolWindowPanel& iPanel);
    static void ReadPanel(const IConfigValuesPtr& iConfig, const QString& iPrefix, TToolWindowPanel& iPanel);

    QString fConfigPrefix;
    TToolWindowPanel* pnlText;
};
