#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The repository's files: the items a hook container starts with, puts between its hooks
// and ends with, one row each in category "Ondalis", section "Repository".
class TRepositoryConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TRepositoryConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TRepositoryConfigPageForm"))
public:
    // Asks for a file, starting at the given one; empty when the user cancels.
    using TFileChooser =
        std::function<QString(QWidget* iParent, const QString& iTitle, const QString& iStart)>;

    TRepositoryConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QTableWidget* GetGrid() const { return vleRepository; }
    // The value field and the ellipsis button of the row.
    QLineEdit* GetValueEdit(int iRow) const;
    QPushButton* GetEllipsisButton(int iRow) const;
    void SetFileChooser(TFileChooser iChooser) { fChooseFile = std::move(iChooser); }

private:
    void EllipsisClicked(int iRow);

    QTableWidget* vleRepository;
    TFileChooser fChooseFile;
};
