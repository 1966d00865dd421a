#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

class QLabel;

// The settings dialog of the image window: a preview of the chosen picture and "Load...".
// A file that cannot be shown is reported here, unlike in the window.
class TImageToolWindowConfigForm : public TBaseToolWindowConfigForm {
    ONDALIS_FORM(TImageToolWindowConfigForm, TBaseToolWindowConfigForm)
public:
    TImageToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                               TBaseToolWindowForm* iForm);

    // 2 for an image window, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    const QString& GetChosenFile() const { return fFilename; }
    QLabel* GetPreview() const { return imgPreview; }
    // Shows the picture of the file in the preview; an error message when it cannot.
    void ChooseFile(const QString& iFilename);

private:
    QString fFilename;
    QLabel* imgPreview;
};
