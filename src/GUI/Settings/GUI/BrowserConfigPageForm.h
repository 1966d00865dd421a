#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

// The browser panel's switches, the file extensions it shows beside the known ones and its
// quick folders. The browsers read them when they are next made.
class TBrowserConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TBrowserConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TBrowserConfigPageForm"))
public:
    // Asks for a folder, starting at the given one; empty when the user cancels.
    using TFolderChooser =
        std::function<QString(QWidget* iParent, const QString& iTitle, const QString& iStart)>;

    TBrowserConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QListWidget* GetOptionsList() const { return clbBrowserOptions; }
    QLineEdit* GetExtensionsEdit() const { return edExtraFileExtensions; }
    QListWidget* GetFoldersList() const { return lbHotDirs; }
    QPushButton* GetAddButton() const { return btnAddHotDir; }
    QPushButton* GetRemoveButton() const { return btnRemoveHotDir; }
    void SetFolderChooser(TFolderChooser iChooser) { fChooseFolder = std::move(iChooser); }

private:
    QListWidget* clbBrowserOptions;
    QLineEdit* edExtraFileExtensions;
    QListWidget* lbHotDirs;
    QPushButton* btnAddHotDir;
    QPushButton* btnRemoveHotDir;
    TFolderChooser fChooseFolder;
};
