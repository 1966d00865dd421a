#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "GUI/Settings/Window/FolderEditLink.h"

#include <QStringList>

class QTableWidget;

// The start folder of each kind of file dialog, read by the dialogs when they open: one row
// per purpose, whose folder is edited in place as soon as the row is focused.
class TDefaultDirectoriesConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TDefaultDirectoriesConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TDefaultDirectoriesConfigPageForm"))
public:
    TDefaultDirectoriesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QTableWidget* GetGrid() const { return vstDirectories; }
    TFolderEditLink* GetEditLink() const { return fEditLink; }
    const QStringList& GetDirectories() const { return fDirectories; }
    void SetFolderChooser(TFolderEditLink::TFolderChooser iChooser);

private:
    // Opens the row's editor once the focus change that asked for it is done.
    void StartEditingStations(int iRow);

    QStringList fDirectories;
    QTableWidget* vstDirectories;
    TFolderEditLink* fEditLink;
};
