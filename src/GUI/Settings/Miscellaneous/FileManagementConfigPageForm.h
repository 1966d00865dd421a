#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

// The file manager's settings: whether callers use it, the size below which files are read
// into memory, and its options. Save gives them to the running file manager; a memory
// limit that is no whole number of the up-down's range is refused on the page and nothing
// is applied.
class TFileManagementConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TFileManagementConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TFileManagementConfigPageForm"))
public:
    static constexpr int cMaxMemoryFileLimit = 32767;

    TFileManagementConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    QCheckBox* GetEnabledBox() const { return cbFileManagementEnabled; }
    QLineEdit* GetMemoryFileLimitEdit() const { return edMemoryFileLimit; }
    QSpinBox* GetMemoryFileLimitUpDown() const { return udMemoryFileLimit; }
    QListWidget* GetOptionsList() const { return clbFileManagementOptions; }
    QGroupBox* GetSettingsGroup() const { return gbSettings; }
    QGroupBox* GetOptionsGroup() const { return gbOptions; }
    // The refusal the page shows, empty while there is none.
    QString GetErrorText() const;

private:
    void UpdateEnabled();
    void MemoryFileLimitEdited(const QString& iText);

    QCheckBox* cbFileManagementEnabled;
    QGroupBox* gbSettings;
    QLineEdit* edMemoryFileLimit;
    QSpinBox* udMemoryFileLimit;
    QGroupBox* gbOptions;
    QListWidget* clbFileManagementOptions;
    QLabel* lblError;
};
