#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <functional>

class QListWidget;
class QPushButton;

// The favourite cartwall page files, cart set files and folders that the cartwall's favourites
// menu offers, read when the playout next starts. Dragging an item onto another swaps them.
class TCartwallFavoritesConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TCartwallFavoritesConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TCartwallFavoritesConfigPageForm"))
public:
    // Asks for an existing file or folder; empty when the user cancels.
    using TChooser = std::function<QString(QWidget* iParent, const QString& iTitle)>;

    TCartwallFavoritesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QListWidget* GetFavoritesList() const { return lbFavorites; }
    QPushButton* GetAddPageButton() const { return btnAddPage; }
    QPushButton* GetAddFolderButton() const { return btnAddFolder; }
    QPushButton* GetRemoveButton() const { return btnRemove; }
    void SetFileChooser(TChooser iChooser) { fChooseFile = std::move(iChooser); }
    void SetFolderChooser(TChooser iChooser) { fChooseFolder = std::move(iChooser); }

    // The row under the mouse when a button was last pressed on the list; -1 for none.
    int GetDragIndex() const { return fDragIndex; }
    // Ends a drag from the list on the row iTarget (-1: on no row).
    void DropOn(int iTarget);

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void AddEntry(const QString& iEntry);

    QListWidget* lbFavorites;
    QPushButton* btnAddPage;
    QPushButton* btnAddFolder;
    QPushButton* btnRemove;
    TChooser fChooseFile;
    TChooser fChooseFolder;
    int fDragIndex = -1;
};
