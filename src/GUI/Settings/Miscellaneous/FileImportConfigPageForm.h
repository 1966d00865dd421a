#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// How files are imported: the import options, the item type of an imported file and the
// central folder of KMD files. Save gives them to the factory, which every import asks.
class TFileImportConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TFileImportConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TFileImportConfigPageForm"))
public:
    // Asks for a folder, starting at the given one; empty when the user cancels.
    using TFolderChooser =
        std::function<QString(QWidget* iParent, const QString& iTitle, const QString& iStart)>;

    TFileImportConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    QListWidget* GetOptionsList() const { return clbFileImportOptions; }
    QComboBox* GetDefaultItemTypeBox() const { return cbDefaultItemType; }
    QLineEdit* GetKMDFolderEdit() const { return edKMDFolder; }
    QPushButton* GetKMDFolderButton() const { return btnKMDFolder; }
    void SetFolderChooser(TFolderChooser iChooser) { fChooseFolder = std::move(iChooser); }

private:
    QListWidget* clbFileImportOptions;
    QComboBox* cbDefaultItemType;
    QLineEdit* edKMDFolder;
    QPushButton* btnKMDFolder;
    TFolderChooser fChooseFolder;
};
