/*
 * Opens the dialog of a remote action over a fixture's remotes and checks which of them it offers
 * and which number it saves. Two remote classes share a base, but just one carries the interface
 * that the dialog filters by, so positions among the matching remotes differ from positions among
 * all. The box index, the action's remote ID and the controller's lookup by interface must agree
 * on one numbering.
 */
#include "GUI/Settings/Actions/BaseRemoteActionConfigForm.h"

#include "Classes/Remote/BaseRemote.h"
#include "Classes/RemoteFixtures.h"
#include "Playlist/Actions/BaseRemoteAction.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Adds no members: it exists so that a lookup by interface ID can tell one kind of remote from
// another.
class IDeskRemote : public virtual IRemote {};

class TDeskRemote : public TBaseRemote, public virtual IDeskRemote {
    ONDALIS_OBJECT(TDeskRemote, TBaseRemote, ClassIDAttribute("Desk"))
public:
    using TBaseRemote::TBaseRemote;
};

class TOtherKindRemote : public TBaseRemote {
    ONDALIS_OBJECT(TOtherKindRemote, TBaseRemote, ClassIDAttribute("OtherKind"))
public:
    using TBaseRemote::TBaseRemote;
};

class TDeskAction : public TBaseRemoteAction {
    ONDALIS_OBJECT(TDeskAction, TBaseRemoteAction, ClassIDAttribute("DeskAction"))
public:
    using TBaseRemoteAction::TBaseRemoteAction;

protected:
    void DoExecute(qint32, qint32) override {}
};

// A family's dialog names its remote interface; the base does the rest.
class TDeskActionConfigForm : public TBaseRemoteActionConfigForm {
    ONDALIS_CONFIG_FORM(TDeskActionConfigForm, TBaseRemoteActionConfigForm)
public:
    TDeskActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                          IInterfacePtr iObject)
        : TBaseRemoteActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
        // Runs after the base constructor has finished, so the base can filter by this interface
        // only later than its own construction. The form keeps the address, not a copy.
        fRemoteGUID = &InterfaceID<IDeskRemote>();
    }
};

QStringList Entries(const QComboBox* iBox) {
    QStringList entries;
    for (int i = 0; i < iBox->count(); ++i)
        entries << iBox->itemText(i);
    return entries;
}

TEST(BaseRemoteActionConfigForm, ListsTheRemotesOfTheFamilysKindInTheNumberingOfTheLookup) {
    TRemoteFixture f;
    // The kinds alternate on purpose: counted from 0 in the order added, the second desk remote is
    // number 3 of all but number 1 of its kind.
    f.AddRemote<TOtherKindRemote>({});
    const auto first = f.AddRemote<TDeskRemote>({});
    f.AddRemote<TOtherKindRemote>({});
    const auto second = f.AddRemote<TDeskRemote>({});
    const auto action = CreateObject<TDeskAction>(f.fInstance);
    struct TCase {
        qint32 Stored;
        int Shown;
        qint32 Saved;
    };
    // Negative reads as the first entry; beyond the entries selects none, saved as -1.
    const TCase cases[] = {{1, 1, 1}, {0, 0, 0}, {-3, 0, 0}, {2, -1, -1}, {7, -1, -1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        action->SetRemoteID(c.Stored);
        const std::unique_ptr<TDeskActionConfigForm> form(
            CreateInstanceForm<TDeskActionConfigForm>(nullptr, f.fInstance, nullptr, action));
        // Captions count from 1 and IDs from 0, so a stored 1 shows as "Remote 2".
        EXPECT_EQ(Entries(form->GetRemoteBox()), (QStringList{"Remote 1", "Remote 2"}));
        EXPECT_EQ(form->GetRemotes(), (std::vector<IInterfacePtr>{first, second}));
        EXPECT_EQ(form->GetRemoteBox()->currentIndex(), c.Shown);
        // No case expects 99, so a matching ID afterwards must have been written by Save from the
        // box, not left over.
        action->SetRemoteID(99);
        form->Save();
        EXPECT_EQ(action->GetRemoteID(), c.Saved);
    }
    // The entry picked is the remote the action then addresses.
    const std::unique_ptr<TDeskActionConfigForm> form(
        CreateInstanceForm<TDeskActionConfigForm>(nullptr, f.fInstance, nullptr, action));
    // The last case left -1 in the action, which opens on entry 0, so picking entry 1 is a real
    // change.
    form->GetRemoteBox()->setCurrentIndex(1);
    form->Save();
    EXPECT_EQ(
        f.fInstance->GetRemoteController()->FindItemByGUID(InterfaceID<IDeskRemote>(), action->GetRemoteID()),
        IInterfacePtr(second));
}

TEST(BaseRemoteActionConfigForm, WithoutARemoteOfTheKindOffersTheDefaultRemote) {
    TRemoteFixture f;
    f.AddRemote<TOtherKindRemote>({});
    const auto action = CreateObject<TDeskAction>(f.fInstance);
    const std::unique_ptr<TDeskActionConfigForm> form(
        CreateInstanceForm<TDeskActionConfigForm>(nullptr, f.fInstance, nullptr, action));
    EXPECT_EQ(Entries(form->GetRemoteBox()), QStringList{"Default remote"});
    EXPECT_EQ(form->GetRemoteBox()->currentIndex(), 0);
    // The default entry has no remote behind it: the box has one row while the remotes are empty,
    // so a box index is not always an index into them.
    EXPECT_TRUE(form->GetRemotes().empty());
}

} // namespace
