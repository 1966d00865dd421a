#pragma once

#include "GUI/ToolWindows/Display/BaseTextToolWindowConfigForm.h"

class QComboBox;
class QLineEdit;
class QTimer;
class TBaseTimeToolWindowForm;

// The settings dialog of the time windows: the text page with the time format (a choice
// of patterns or one typed in) and the text format, whose preview shows the window's value
// every 100 ms, or what is wrong with the formats.
class TBaseTimeToolWindowConfigForm : public TBaseTextToolWindowConfigForm {
    ONDALIS_FORM(TBaseTimeToolWindowConfigForm, TBaseTextToolWindowConfigForm)
public:
    TBaseTimeToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                  TBaseToolWindowForm* iForm);

    // The time windows' dialog: 3 for every time window, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;
    // The preview of the window's value in the formats as they stand.
    void UpdatePreview();

    QComboBox* GetTimeFormatBox() const { return cbTimeFormat; }
    QLineEdit* GetTextFormatEdit() const { return edTextFormat; }

protected:
    // The patterns offered; kinds offer their own.
    void SetTimeFormats(const QStringList& iFormats);
    TBaseTimeToolWindowForm* TimeWindow() const;

private:
    QComboBox* cbTimeFormat;
    QLineEdit* edTextFormat;
    QTimer* fPreviewTimer;
};
