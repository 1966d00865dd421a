#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QUrl;

// Where the instance keeps its data and its configuration, shown for reference; each folder
// opens in the desktop's file manager. The page saves nothing.
class TDataFoldersConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TDataFoldersConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TDataFoldersConfigPageForm"))
public:
    // Hands a folder to the desktop; false when nothing took it.
    using TFolderOpener = std::function<bool(const QUrl& iFolder)>;

    TDataFoldersConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    QLineEdit* GetRootFolderEdit() const { return edRootFolder; }
    QLineEdit* GetConfigFolderEdit() const { return edConfigFolder; }
    QPushButton* GetExploreRootButton() const { return btnExploreRoot; }
    QPushButton* GetExploreConfigButton() const { return btnExploreConfig; }
    void SetFolderOpener(TFolderOpener iOpener) { fOpenFolder = std::move(iOpener); }

private:
    void Explore(const QString& iFolder);

    QLineEdit* edRootFolder;
    QLineEdit* edConfigFolder;
    QPushButton* btnExploreRoot;
    QPushButton* btnExploreConfig;
    TFolderOpener fOpenFolder;
};
