/*
 * Adds a box for choosing a remote to the options page and ties its entry index to the action's
 * remote number. FormCreate collects the matching remotes and fills the box before it calls the
 * base, since loading selects an entry by index and needs the entries in place. The concrete
 * dialog must have set fRemoteGUID by then. DoLoad and DoSave translate between index and number.
 */
#include "GUI/Settings/Actions/BaseRemoteActionConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Actions/BaseRemoteAction.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

IRemoteActionPtr ActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IRemoteAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TBaseRemoteActionConfigForm::TBaseRemoteActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // Page 0 is the options page here, because the base constructor has just created it and no
    // other tab exists yet.
    QWidget* tsOptions = GetPages()->widget(0);
    auto* options = qobject_cast<QVBoxLayout*>(tsOptions->layout());
    auto* gbRemote = new QGroupBox(Translate("Remote"), tsOptions);
    auto* remoteLayout = new QVBoxLayout(gbRemote);
    cbRemote = new QComboBox(gbRemote);
    cbRemote->setObjectName(QStringLiteral("cbRemote"));
    remoteLayout->addWidget(cbRemote);
    // Above the stretch that closes the page.
    options->insertWidget(options->count() - 1, gbRemote);
}

void TBaseRemoteActionConfigForm::FormCreate() {
    // Stops before the loop dereferences the pointer to pick out the remotes.
    Check(fRemoteGUID != nullptr, "A remote action's dialog names the interface of its remotes");
    const IRemoteControllerPtr remotes = fInstance->GetRemoteController();
    {
        // Held while walking the list so that count and items belong together; released before the
        // base goes on to load the action.
        TUpdateObject::TReadLocker lock(*remotes);
        for (int i = 0; i < remotes->GetCount(); ++i) {
            const IInterfacePtr remote = remotes->GetListItem(i);
            if (!fRemoteGUID->IsImplementedBy(remote.get()))
                continue;
            // Added before the caption is made, so the size is already the number to show. Remotes
            // of another kind take no number: if the second of three does not match, the third
            // becomes "Remote 2" with index 1.
            fRemotes.push_back(remote);
            cbRemote->addItem(
                Translate("Remote %d").replace(QStringLiteral("%d"), QString::number(fRemotes.size())));
        }
    }
    if (fRemotes.empty())
        cbRemote->addItem(Translate("Default remote"));
    TBaseActionConfigForm::FormCreate();
}

void TBaseRemoteActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const qint32 id = std::max<qint32>(ActionOf(fObject)->GetRemoteID(), 0);
    // Beyond the last entry: no entry is selected.
    cbRemote->setCurrentIndex(id < cbRemote->count() ? id : -1);
}

void TBaseRemoteActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    ActionOf(fObject)->SetRemoteID(cbRemote->currentIndex());
}
