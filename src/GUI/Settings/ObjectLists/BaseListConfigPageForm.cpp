/*
 * Keeps a list, its tree view and the Add, Remove and Configure commands in step. A subclass
 * supplies fTreeView and fAddClasses; FormCreate then places the view, wires its signals to
 * UpdateActions and builds the Add menu. An added object travels from AddObjectOfClass to
 * AddListItem, which finds a dialog for it and decides whether it joins the list. The clicked
 * handlers refresh the enabled states first and stop when their action is disabled. The list is
 * held by the view, so without a view there is no list.
 */
#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"

#include "Classes/Object/FactoryClass.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Controls/PersistentListTreeView.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PNGStore.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A menu caption shows "&" as itself.
QString MenuCaption(QString iText) {
    // A single "&" would mark the next letter as a keyboard mnemonic and vanish: "R&D" has to be
    // passed as "R&&D" to be shown as "R&D".
    return iText.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TBaseListConfigPageForm::TBaseListConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbToolbar = new QToolBar(pnlMain);
    tbToolbar->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbToolbar->setIconSize(QSize(16, 16));
    tbToolbar->setFixedHeight(27 + 4);
    layout->addWidget(tbToolbar);

    mnuAdd = new QMenu(this);
    mnuAdd->setObjectName(QStringLiteral("mnuAdd"));
    acAdd = new QAction(StoreIcon("nuvola__16x16__actions__edit_add"), Translate("Add..."), this);
    acAdd->setObjectName(QStringLiteral("acAdd"));
    // A tool button would show the caption without its dots.
    acAdd->setIconText(acAdd->text());
    acRemove = new QAction(StoreIcon("nuvola__16x16__actions__editdelete"), Translate("Remove"), this);
    acRemove->setObjectName(QStringLiteral("acRemove"));
    acConfigure = new QAction(StoreIcon("nuvola__16x16__actions__pencil"), Translate("Configure"), this);
    acConfigure->setObjectName(QStringLiteral("acConfigure"));
    tbAdd = new QToolButton(tbToolbar);
    tbAdd->setObjectName(QStringLiteral("tbAdd"));
    // The button takes its text, icon and enabled state from acAdd, so UpdateActions needs to set
    // only the action.
    tbAdd->setDefaultAction(acAdd);
    // A toolbar applies its button style to the buttons it makes for actions, not to a tool button
    // added as a widget, so the style is set here again.
    tbAdd->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbToolbar->addWidget(tbAdd);
    tbToolbar->addAction(acRemove);
    tbToolbar->addAction(acConfigure);
    connect(acAdd, &QAction::triggered, this, [this] { AddClicked(); });
    connect(acRemove, &QAction::triggered, this, [this] { RemoveClicked(); });
    connect(acConfigure, &QAction::triggered, this, [this] { ConfigureFocusedItem(); });

    pnlTreeView = new QWidget(pnlMain);
    pnlTreeView->setObjectName(QStringLiteral("pnlTreeView"));
    auto* viewLayout = new QVBoxLayout(pnlTreeView);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTreeView, 1);
}

TBaseListConfigPageForm::~TBaseListConfigPageForm() {
    // The view goes with the page's children, after this destructor: the rows its model
    // reports removed then must not reach a page that is no longer one.
    if (fTreeView) {
        // These three senders match the connections made in FormCreate. A connection to a further
        // sender inside the view needs its own disconnect here.
        disconnect(fTreeView->model(), nullptr, this, nullptr);
        disconnect(fTreeView->selectionModel(), nullptr, this, nullptr);
        disconnect(fTreeView, nullptr, this, nullptr);
    }
}

void TBaseListConfigPageForm::FormCreate() {
    TBaseConfigPageForm::FormCreate();
    if (fTreeView) {
        // The view now belongs to pnlTreeView and is deleted with it.
        fTreeView->setParent(pnlTreeView);
        pnlTreeView->layout()->addWidget(fTreeView);
        fTreeView->SetDeleteConfirmation(true);
        // SetReadOnly may have run before there was a view, so the stored flag is applied now.
        fTreeView->SetReadOnly(fReadOnly);
        connect(fTreeView, &QAbstractItemView::doubleClicked, this, [this] { TreeViewDblClick(); });
        // Only a TPersistentListTreeView has these drag hooks; with another kind of view,
        // TreeViewDragOver and TreeViewDragDrop are not called from here.
        if (auto* view = dynamic_cast<TPersistentListTreeView*>(fTreeView)) {
            view->OnDragOver = [this](QObject* iSource, TListTreeNode* iTarget, TDropMode iMode) {
                return TreeViewDragOver(iSource, iTarget, iMode);
            };
            view->OnDragDrop = [this](QObject* iSource, const QMimeData* iData, TListTreeNode* iTarget,
                                      TDropMode iMode) { TreeViewDragDrop(iSource, iData, iTarget, iMode); };
        }
        // UpdateActions is virtual, so one handler also refreshes the commands a subclass adds.
        // The connections hold for the view's present model and selection model: setting another
        // model on the view would leave the actions without updates.
        const auto update = [this] { UpdateActions(); };
        connect(fTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, update);
        connect(fTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this, update);
        connect(fTreeView->model(), &QAbstractItemModel::rowsInserted, this, update);
        connect(fTreeView->model(), &QAbstractItemModel::rowsRemoved, this, update);
        connect(fTreeView->model(), &QAbstractItemModel::modelReset, this, update);
    }
    BuildAddMenu();
    UpdateActions();
}

IBaseListPtr TBaseListConfigPageForm::GetList() const {
    return fTreeView ? fTreeView->GetList() : nullptr;
}

void TBaseListConfigPageForm::SetList(const IBaseListPtr& iValue) {
    if (fTreeView)
        fTreeView->SetList(iValue);
    UpdateActions();
}

void TBaseListConfigPageForm::SetReadOnly(bool iValue) {
    fReadOnly = iValue;
    if (fTreeView)
        fTreeView->SetReadOnly(iValue);
    UpdateActions();
}

void TBaseListConfigPageForm::BuildAddMenu() {
    mnuAdd->clear();
    // With one class the button adds directly, and with none it is disabled, so neither case needs
    // a menu. The old menu is detached in case an earlier set of classes had one.
    if (fAddClasses.size() < 2) {
        tbAdd->setMenu(nullptr);
        tbAdd->setPopupMode(QToolButton::DelayedPopup);
        return;
    }
    // A submenu per category, in the order the categories first occur, then the classes
    // without one.
    std::vector<std::pair<QString, QMenu*>> categories;
    // The first pass makes the submenus, so they stand above the classes without a category. For
    // classes A (Net), B (none), C (Net) and D (File) the menu becomes Net with A and C, File with
    // D, then B.
    for (const IFactoryClassPtr& addClass : fAddClasses) {
        const QString category = addClass->GetClassCategory();
        if (category.isEmpty())
            continue;
        const bool known = std::any_of(categories.begin(), categories.end(),
                                       [&](const auto& iEntry) { return iEntry.first == category; });
        if (!known)
            categories.emplace_back(category, mnuAdd->addMenu(MenuCaption(category)));
    }
    for (std::size_t i = 0; i < fAddClasses.size(); ++i) {
        const QString category = fAddClasses[i]->GetClassCategory();
        QMenu* menu = mnuAdd;
        for (const auto& [name, submenu] : categories)
            if (name == category)
                menu = submenu;
        QAction* item = menu->addAction(MenuCaption(fAddClasses[i]->GetClassDescription()));
        // The item remembers a position in fAddClasses, not the class. The menu must therefore be
        // rebuilt whenever fAddClasses changes, or an item would add another class than it names.
        connect(item, &QAction::triggered, this, [this, i] { AddObjectOfClass(int(i)); });
    }
    tbAdd->setMenu(mnuAdd);
    // The main part of the button still triggers acAdd; only the arrow beside it opens the menu
    // directly.
    tbAdd->setPopupMode(QToolButton::MenuButtonPopup);
}

void TBaseListConfigPageForm::UpdateActions() {
    const bool listed = !fReadOnly && GetList();
    acAdd->setEnabled(listed && !fAddClasses.empty());
    // listed is true only when GetList found a list, which needs a view, so fTreeView is not null
    // when it is used here.
    const bool focused = listed && fTreeView->FocusedNode();
    acRemove->setEnabled(focused);
    acConfigure->setEnabled(focused);
}

void TBaseListConfigPageForm::AddClicked() {
    UpdateActions();
    if (!acAdd->isEnabled())
        return;
    // The base UpdateActions disables acAdd for zero classes, so the other branch means two or
    // more, for which BuildAddMenu has attached the menu.
    if (fAddClasses.size() == 1)
        AddObjectOfClass(0);
    else
        tbAdd->showMenu();
}

void TBaseListConfigPageForm::AddObjectOfClass(int iIndex) {
    // An index outside the classes is ignored: with two classes, 0 and 1 are valid and 2 does
    // nothing.
    if (iIndex < 0 || std::size_t(iIndex) >= fAddClasses.size())
        return;
    AddListItem(fAddClasses[std::size_t(iIndex)]->CreateInstance(fInstance));
}

void TBaseListConfigPageForm::AddListItem(const IInterfacePtr& iItem) {
    // This pointer keeps the list alive while the modal dialog runs. It also makes sure that a
    // later Add or Remove goes to the list that was current at the start, even if the page is
    // given another one meanwhile.
    const IBaseListPtr list = GetList();
    if (!list || !iItem)
        return;
    const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, iItem);
    // An object that no dialog can edit joins the list as it was made.
    if (!adapter) {
        list->Add(iItem);
        return;
    }
    if (!adapter->PreConfigureObject(fInstance, iItem, fConfigData))
        return;
    // Joining first lets the dialog work on an object that is already in its list, at the price of
    // taking it out again on Cancel. In the other branch the list does not see a cancelled object
    // at all.
    if (fAddImmediately) {
        list->Add(iItem);
        if (!adapter->ConfigureObject(fInstance, iItem, fConfigData))
            list->Remove(iItem);
    } else if (adapter->ConfigureObject(fInstance, iItem, fConfigData)) {
        list->Add(iItem);
    }
}

void TBaseListConfigPageForm::RemoveClicked() {
    UpdateActions();
    if (!acRemove->isEnabled())
        return;
    if (ConfirmDlg(Translate("Remove selected items?"), false))
        fTreeView->DeleteSelected();
}

void TBaseListConfigPageForm::ConfigureFocusedItem() {
    if (!fTreeView)
        return;
    TListTreeNode* node = fTreeView->FocusedNode();
    const IInterfacePtr item = fTreeView->FocusedListItem();
    // Focus and selection can differ: Ctrl+click may deselect a row and leave it focused. Such a
    // row is not configured.
    if (!node || !item || !fTreeView->selectionModel()->isSelected(fTreeView->GetTreeModel().IndexOf(node)))
        return;
    // The dialog's result is not needed, because the item is already in the list and OK has
    // written to the item itself.
    if (const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, item))
        adapter->ConfigureObject(fInstance, item, fConfigData);
}
