#include "Playlist/Actions/BaseRemoteAction.h"

#include "Classes/Remote/BaseRemote.h"
#include "Classes/RemoteFixtures.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The remote interface of a fixture family, and a remote of another kind.
class IConsoleRemote : public virtual IRemote {};

class TConsoleRemote : public TBaseRemote, public virtual IConsoleRemote {
    ONDALIS_OBJECT(TConsoleRemote, TBaseRemote, ClassIDAttribute("Console"))
    ONDALIS_PERSISTENT_FIELDS(TConsoleRemote, PersistentString(&TConsoleRemote::fName, "Name"))
public:
    using TBaseRemote::TBaseRemote;
    QString fName;
};

class TOtherRemote : public TBaseRemote {
    ONDALIS_OBJECT(TOtherRemote, TBaseRemote, ClassIDAttribute("Other"))
public:
    using TBaseRemote::TBaseRemote;
};

// Reports the name of the console it addresses.
class TConsoleAction : public TBaseRemoteAction {
    ONDALIS_OBJECT(TConsoleAction, TBaseRemoteAction, ClassIDAttribute("ConsoleAction"))
public:
    using TBaseRemoteAction::TBaseRemoteAction;
    QString fAddressed;

protected:
    void DoExecute(qint32, qint32) override {
        fAddressed = std::dynamic_pointer_cast<TConsoleRemote>(GetRemote<IConsoleRemote>())->fName;
    }
};

TEST(BaseRemoteAction, TheRemoteIDCountsOnlyTheRemotesOfTheFamilysKind) {
    TRemoteFixture f;
    f.AddRemote<TOtherRemote>({});
    f.AddRemote<TConsoleRemote>({"Name=first"});
    f.AddRemote<TOtherRemote>({});
    f.AddRemote<TConsoleRemote>({"Name=second"});
    const auto action = CreateObject<TConsoleAction>(f.fInstance);
    struct TCase {
        qint32 RemoteID;
        QString Result;
    };
    const TCase cases[] = {{0, "first"}, {1, "second"}, {2, "No such item"}, {-1, "No such item"}};
    for (const TCase& c : cases) {
        action->SetRemoteID(c.RemoteID);
        action->fAddressed.clear();
        const QString error = ErrorOf([&] { action->Execute(-1, 0); });
        EXPECT_EQ(error == "(no error)" ? action->fAddressed : error, c.Result) << c.RemoteID;
    }
}

} // namespace
