/*
 * Fills a read-only two-column tree with the ID and description of each module in the instance's
 * list. The constructor does all the work once, so the tree does not follow later changes of that
 * list.
 */
#include "GUI/Settings/Advanced/ModulesConfigPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/Module.h"
#include "Classes/Routines/Translation.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

QString TModulesConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Advanced"), QStringLiteral("Modules")});
}

TModulesConfigPageForm::TModulesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pages = new QTabWidget(pnlMain);
    auto* tab = new QWidget(pages);
    auto* inner = new QVBoxLayout(tab);
    lvModules = new QTreeWidget(tab);
    lvModules->setObjectName(QStringLiteral("lvModules"));
    // The order of the labels must match the order of the texts given to each row below.
    lvModules->setHeaderLabels({Translate("Name"), Translate("Description")});
    lvModules->setRootIsDecorated(false);
    lvModules->setSelectionMode(QAbstractItemView::SingleSelection);
    lvModules->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvModules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    inner->addWidget(lvModules);
    pages->addTab(tab, Translate("Enabled Modules"));
    layout->addWidget(pages, 1);

    const IModuleListPtr modules = fInstance->GetModules();
    for (int i = 0; i < modules->GetCount(); ++i) {
        const IModulePtr module = modules->GetItem(i);
        // The row adds itself to the tree through its parent argument, and the tree then owns and
        // deletes it.
        new QTreeWidgetItem(lvModules, {module->GetID(), module->GetDescription()});
    }
    // Sorted once after filling, by the text of column 0, so the rows appear by ID whatever the
    // list's own order.
    lvModules->sortItems(0, Qt::AscendingOrder);
    lvModules->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}
