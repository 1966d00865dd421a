/*
 * Adds a leading tab on which a database and one of its sub-playlists are chosen. DoLoad gathers
 * the databases that SupportsDatabase accepts into fDatabases, which runs parallel to the entries
 * of the database box. DatabaseChanged refills the sub-playlist box for the selected database,
 * both on loading and when the user picks another. DoSave uses the same index to find the database
 * whose ID it stores.
 */
#include "GUI/Settings/Actions/DatabaseActionConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "DB/Actions/DatabasePlaylistAction.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::shared_ptr<IDatabaseAction> DatabaseActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IDatabaseAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TDatabaseActionConfigForm::TDatabaseActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    tsDatabase = new QWidget(GetPages());
    tsDatabase->setObjectName(QStringLiteral("tsDatabase"));
    // Goes in front of the options page. Inserting a tab before the current one leaves the old one
    // current, so the new tab is selected explicitly.
    GetPages()->insertTab(0, tsDatabase, Translate("Database"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(tsDatabase);
    auto* gbDatabase = new QGroupBox(Translate("Database Connection"), tsDatabase);
    cbDatabase = new QComboBox(gbDatabase);
    cbDatabase->setObjectName(QStringLiteral("cbDatabase"));
    (new QVBoxLayout(gbDatabase))->addWidget(cbDatabase);
    layout->addWidget(gbDatabase);
    gbSubPlaylist = new QGroupBox(Translate("Sub-Playlist"), tsDatabase);
    gbSubPlaylist->setObjectName(QStringLiteral("gbSubPlaylist"));
    cbSubPlaylist = new QComboBox(gbSubPlaylist);
    cbSubPlaylist->setObjectName(QStringLiteral("cbSubPlaylist"));
    (new QVBoxLayout(gbSubPlaylist))->addWidget(cbSubPlaylist);
    layout->addWidget(gbSubPlaylist);
    layout->addStretch(1);
    // The signal's index is not needed, as DatabaseChanged reads it from the box.
    connect(cbDatabase, &QComboBox::currentIndexChanged, this, [this] { DatabaseChanged(); });
}

int TDatabaseActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IDatabaseAction>(iObject) ? 2 : 0;
}

// Called from DoLoad and not from the constructor, so a derived dialog's override takes effect.
bool TDatabaseActionConfigForm::SupportsDatabase(const IDatabasePtr&) {
    return true;
}

void TDatabaseActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const auto action = DatabaseActionOf(fObject);
    fDatabases.clear();
    int selected = -1;
    bool found = false;
    if (const IDatabaseListPtr list = fInstance->GetDatabases())
        for (int i = 0; i < list->GetCount(); ++i) {
            const IDatabasePtr database = list->GetItem(i);
            if (!database || !SupportsDatabase(database))
                continue;
            // The first database with the action's ID wins; later matches no longer move the
            // selection. The position is the size of fDatabases before the database is added, so
            // skipped databases do not count: if the second of three is not offered and the third
            // is named, index 1 is selected.
            const bool named = database->GetUniqueID() == action->GetDatabaseID();
            if ((i == 0 && !found) || (named && !found))
                selected = int(fDatabases.size());
            found = found || named;
            fDatabases.push_back(database);
        }
    {
        // Filling the box changes its current index, which would refill the sub-playlists along
        // the way. The signal is held back and DatabaseChanged is called once below, when the box
        // and fDatabases agree again.
        const QSignalBlocker block(cbDatabase);
        cbDatabase->clear();
        for (const IDatabasePtr& database : fDatabases)
            cbDatabase->addItem(database->GetCaption());
        cbDatabase->setCurrentIndex(selected);
    }
    DatabaseChanged();
    // Must follow DatabaseChanged, which refills the box and so loses any selection. With three
    // names, 4 is clamped to 2 and -1 to 0. The count is tested first because std::clamp requires
    // that the upper bound is not below the lower one.
    cbSubPlaylist->setCurrentIndex(cbSubPlaylist->count() > 0
                                       ? std::clamp(action->GetSubPlaylist(), 0, cbSubPlaylist->count() - 1)
                                       : -1);
}

void TDatabaseActionConfigForm::DatabaseChanged() {
    cbSubPlaylist->clear();
    // Hidden up front, so that the early return without a database leaves no empty group on
    // screen.
    gbSubPlaylist->setVisible(false);
    const int index = cbDatabase->currentIndex();
    if (index < 0 || index >= int(fDatabases.size()))
        return;
    if (const IStringsPtr names = fDatabases[std::size_t(index)]->GetSubPlaylists())
        for (int i = 0; i < names->GetCount(); ++i)
            cbSubPlaylist->addItem(names->GetItem(i));
    // A single sub-playlist leaves nothing to choose, so the group stays hidden, but its entry is
    // still in the box and selected, and DoSave stores index 0.
    gbSubPlaylist->setVisible(cbSubPlaylist->count() > 1);
}

void TDatabaseActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    const auto action = DatabaseActionOf(fObject);
    const int index = cbDatabase->currentIndex();
    // Without a selection an empty ID is stored. The sub-playlist below is then -1, because its
    // box is empty too.
    action->SetDatabaseID(index >= 0 && index < int(fDatabases.size())
                              ? fDatabases[std::size_t(index)]->GetUniqueID()
                              : QString());
    action->SetSubPlaylist(cbSubPlaylist->currentIndex());
}
