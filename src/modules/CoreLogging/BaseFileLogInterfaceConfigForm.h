#pragma once

#include "Classes/Logging/FileLogInterface.h"
#include "GUI/Settings/Logging/BaseLogInterfaceConfigForm.h"

#include <QCheckBox>
#include <QLineEdit>

class QFileDialog;
class QPushButton;

// The file that a file log interface writes, and whether each line replaces it, on the
// page "General".
class TBaseFileLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    ONDALIS_CONFIG_FORM(TBaseFileLogInterfaceConfigForm, TBaseLogInterfaceConfigForm,
                        SupportsObjectAttribute::Of<IBaseFileLogInterface>())
    ONDALIS_FORM_LINKS(TBaseFileLogInterfaceConfigForm,
                       LinkTo(&TBaseFileLogInterfaceConfigForm::edFilename, "Filename"),
                       LinkTo(&TBaseFileLogInterfaceConfigForm::cbOverwrite, "Overwrite"))
public:
    TBaseFileLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                    IInterfacePtr iObject);

    QLineEdit* GetFilenameEdit() const { return edFilename; }
    QCheckBox* GetOverwriteCheckBox() const { return cbOverwrite; }
    QPushButton* GetBrowseButton() const { return btnFilename; }
    QFileDialog* GetFileDialog() const { return odFilename; }

protected:
    // The page "General", for the kinds' groups below the file's.
    QVBoxLayout* GetGeneralLayout() const { return fGeneralLayout; }

private:
    void BrowseClicked();

    QVBoxLayout* fGeneralLayout;
    QLineEdit* edFilename;
    QPushButton* btnFilename;
    QCheckBox* cbOverwrite;
    QFileDialog* odFilename;
};
