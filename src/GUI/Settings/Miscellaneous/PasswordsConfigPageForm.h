#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QLineEdit;

// The passwords that guard the settings and the closing of the main window. The store keeps
// only their hashes, so a set password shows as a placeholder; an edit left alone keeps the
// stored password, an edit cleared removes the guard. They are written already at Apply.
class TPasswordsConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TPasswordsConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TPasswordsConfigPageForm"))
public:
    TPasswordsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;

    QLineEdit* GetConfigPasswordEdit() const { return edConfigPassword; }
    QLineEdit* GetShutdownPasswordEdit() const { return edShutdownPassword; }

private:
    void SavePassword(QLineEdit* iEdit, const QString& iKey);

    QLineEdit* edConfigPassword;
    QLineEdit* edShutdownPassword;
};
