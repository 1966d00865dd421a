/*
 * Edits an ordered list of paths that is kept in one configuration section. The constructor fills
 * the list from that section, the buttons append what a replaceable chooser returns or delete the
 * selected rows, and an event filter turns a drag within the list into a swap of two texts.
 * fDragIndex links the mouse press that starts a drag to the drop that ends it. The page leaves
 * the configuration alone until SavePermanently writes the rows back in their shown order.
 */
#include "GUI/Settings/Cartwall/CartwallFavoritesConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/Translation.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("gui");
const QString cSection = QStringLiteral("Cartwall Favorites");

QString AskForPage(QWidget* iParent, const QString& iTitle) {
    // The dialog only lets existing files be chosen.
    return QFileDialog::getOpenFileName(iParent, iTitle, QString(),
                                        Translate("Cartwall Page") + QStringLiteral(" (*.kcp);;") +
                                            Translate("Cart Set") + QStringLiteral(" (*.kxc);;") +
                                            Translate("All Files") + QStringLiteral(" (*)"));
}

QString AskForFolder(QWidget* iParent, const QString& iTitle) {
    return QFileDialog::getExistingDirectory(
        iParent, iTitle, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

} // namespace

QString TCartwallFavoritesConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Cartwall"), QStringLiteral("Favorites")});
}

TCartwallFavoritesConfigPageForm::TCartwallFavoritesConfigPageForm(QWidget* iOwner,
                                                                   const IInstanceDataPtr& iInstance,
                                                                   bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fChooseFile(&AskForPage),
      fChooseFolder(&AskForFolder) {
    auto* layout = new QHBoxLayout(pnlMain);
    lbFavorites = new QListWidget(pnlMain);
    lbFavorites->setObjectName(QStringLiteral("lbFavorites"));
    lbFavorites->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The page does the dropping itself: a drop swaps two items instead of moving one. A move
    // would make the list remove the dragged item once the drag ends.
    lbFavorites->setDragEnabled(true);
    lbFavorites->setAcceptDrops(true);
    lbFavorites->setDragDropMode(QAbstractItemView::DragDrop);
    lbFavorites->setDefaultDropAction(Qt::CopyAction);
    // Mouse and drag events arrive at the viewport, not at the list widget itself, so the filter
    // has to sit here to see them before the list does.
    lbFavorites->viewport()->installEventFilter(this);
    layout->addWidget(lbFavorites, 1);
    auto* buttons = new QVBoxLayout;
    btnAddPage = new QPushButton(Translate("Add Page..."), pnlMain);
    btnAddPage->setObjectName(QStringLiteral("btnAddPage"));
    btnAddFolder = new QPushButton(Translate("Add Folder..."), pnlMain);
    btnAddFolder->setObjectName(QStringLiteral("btnAddFolder"));
    btnRemove = new QPushButton(Translate("Remove"), pnlMain);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    buttons->addWidget(btnAddPage);
    buttons->addWidget(btnAddFolder);
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    const IStringsPtr items = fInstance->GetConfig()->ReadSectionItems(cCategory, cSection);
    for (int i = 0; i < items->GetCount(); ++i) {
        // An empty entry ends the list, as it ended a list written by hand.
        if (items->GetItem(i).isEmpty())
            break;
        AddEntry(items->GetItem(i));
    }

    // The chooser is looked up at the click, so one set later through SetFileChooser is used. A
    // cancelled dialog yields an empty string, which AddEntry drops.
    connect(btnAddPage, &QPushButton::clicked, this,
            [this] { AddEntry(fChooseFile(this, Translate("Load cart set"))); });
    connect(btnAddFolder, &QPushButton::clicked, this,
            [this] { AddEntry(fChooseFolder(this, Translate("Add folder"))); });
    // selectedItems returns its own list of pointers, and deleting an item takes it out of the
    // widget, so the rows can go while that list is walked.
    connect(btnRemove, &QPushButton::clicked, this, [this] { qDeleteAll(lbFavorites->selectedItems()); });
}

// Drops empty text because the constructor stops reading at the first empty entry: a blank saved
// in the middle would hide the entries behind it. Duplicates are accepted.
void TCartwallFavoritesConfigPageForm::AddEntry(const QString& iEntry) {
    if (!iEntry.isEmpty())
        lbFavorites->addItem(iEntry);
}

// Swaps the texts of the dragged and the target row; the items keep their places. With rows A, B,
// C and a drag from row 0 to row 2 the list becomes C, B, A. A row out of range, or a drop on the
// dragged row itself, changes nothing.
void TCartwallFavoritesConfigPageForm::DropOn(int iTarget) {
    if (iTarget < 0 || iTarget >= lbFavorites->count() || fDragIndex < 0 ||
        fDragIndex >= lbFavorites->count() || iTarget == fDragIndex)
        return;
    QListWidgetItem* dragged = lbFavorites->item(fDragIndex);
    QListWidgetItem* target = lbFavorites->item(iTarget);
    const QString text = dragged->text();
    dragged->setText(target->text());
    target->setText(text);
    lbFavorites->clearSelection();
    lbFavorites->setCurrentItem(target);
    target->setSelected(true);
    // Follows the dragged text to its new row, so a further drop without a new press starts from
    // there.
    fDragIndex = iTarget;
}

bool TCartwallFavoritesConfigPageForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched != lbFavorites->viewport())
        return TBaseConfigPageForm::eventFilter(iWatched, iEvent);
    switch (iEvent->type()) {
    case QEvent::MouseButtonPress:
        // Beside the items indexAt gives an invalid index whose row is -1, and DropOn then
        // refuses. Returning false lets the list still select the row and start the drag.
        fDragIndex = lbFavorites->indexAt(static_cast<QMouseEvent*>(iEvent)->position().toPoint()).row();
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(iEvent);
        if (drag->source() == lbFavorites) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(iEvent);
        if (drop->source() == lbFavorites) {
            DropOn(lbFavorites->indexAt(drop->position().toPoint()).row());
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        // True keeps the list's own drop code from running, which would insert a copy of the item
        // on top of the swap.
        return true;
    }
    default:
        return false;
    }
}

void TCartwallFavoritesConfigPageForm::SavePermanently() {
    auto items = std::make_shared<TStringsAdapter>();
    for (int i = 0; i < lbFavorites->count(); ++i)
        items->Add(lbFavorites->item(i)->text());
    fInstance->GetConfig()->WriteSectionItems(cCategory, cSection, items);
}
