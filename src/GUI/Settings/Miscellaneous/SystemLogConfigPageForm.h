#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

// The system log file: its name and the categories of messages it takes, read by the logger
// at the next start.
class TSystemLogConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TSystemLogConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TSystemLogConfigPageForm"))
public:
    // Asks for a file name, starting at the given one; empty when the user cancels.
    using TFileChooser =
        std::function<QString(QWidget* iParent, const QString& iTitle, const QString& iStart)>;

    TSystemLogConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QLineEdit* GetFilenameEdit() const { return edFilename; }
    QPushButton* GetBrowseButton() const { return btnBrowse; }
    QListWidget* GetCategoriesList() const { return clbLogFileCategories; }
    void SetFileChooser(TFileChooser iChooser) { fChooseFile = std::move(iChooser); }

private:
    QLineEdit* edFilename;
    QPushButton* btnBrowse;
    QListWidget* clbLogFileCategories;
    TFileChooser fChooseFile;
};
