// The cartwall window with a page of carts in each state an operator meets.

#include "GUI/Cartwall/CartwallForm.h"
#include "GUI/Cartwall/CartwallItemInfo.h"
#include "GUI/Cartwall/CartwallPageForm.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playout/Cartwall/AudioCartwallItem.h"
#include "Playout/Cartwall/CartwallControl.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FakeAudioSource.h"
#include "Classes/FakeSourceControl.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace {

// The source's time line drives the tile's progress bar.
class TStillAudioSource final : public TFakeAudioSource {
    ONDALIS_OBJECT(TStillAudioSource, TFakeAudioSource)
public:
    // Position and duration are fixed here and do not advance, so a progress bar drawn from them
    // is the same in each run.
    TStillAudioSource(IInstanceDataPtr iInstance, TTimeValue iPosition, TTimeValue iDuration)
        : TFakeAudioSource(std::move(iInstance)), fPosition(iPosition), fDuration(iDuration) {}
    bool IsCueable() override { return true; }
    TTimeValue GetDuration() override { return fDuration; }
    TTimeValue GetPosition() override { return fPosition; }

private:
    TTimeValue fPosition;
    TTimeValue fDuration;
};

// Reports the same position as the source it owns, so a tile reads one value whichever of the two
// it asks.
class TStillSourceControl final : public TFakeSourceControl {
    ONDALIS_OBJECT(TStillSourceControl, TFakeSourceControl)
public:
    // iInstance is copied to the base and not moved, because the source is created from it
    // afterwards; a move would leave it null by then.
    TStillSourceControl(IInstanceDataPtr iInstance, TTimeValue iPosition, TTimeValue iDuration, bool iLoop)
        : TFakeSourceControl(iInstance), fPosition(iPosition), fLoop(iLoop),
          fSource(CreateObject<TStillAudioSource>(iInstance, iPosition, iDuration)) {}
    qint64 GetStartTickCount() override { return 1; }
    IAudioSourcePtr GetSource() override { return fSource; }
    bool IsCueable() override { return true; }
    TTimeValue GetPosition() override { return fPosition; }
    TSourceControlOptions GetOptions() override {
        return fLoop ? TSourceControlOptions{TSourceControlOption::scoLoop} : TSourceControlOptions{};
    }

private:
    TTimeValue fPosition;
    bool fLoop;
    std::shared_ptr<IAudioSource> fSource;
};

// A player that stands in one state at one position.
class TStillCartPlayer final : public TUpdateObject, public virtual ICartPlayerControl {
    ONDALIS_OBJECT(TStillCartPlayer, TUpdateObject)
public:
    // iLock is the mutex passed to the player maker and goes on to the base class. iSource may be
    // null, which is how a cart that is not loaded appears to the tile.
    TStillCartPlayer(IInstanceDataPtr iInstance, IMutexPtr iLock, TPlayerState iState,
                     ISourceControlPtr iSource)
        : TUpdateObject(std::move(iInstance), std::move(iLock)), fState(iState), fSource(std::move(iSource)) {
    }
    IAudioCartwallItemPtr GetItem() override { return nullptr; }
    TPlayerState GetState() override { return fState; }
    ISourceControlPtr GetCurrentSourceControl() override { return fSource; }
    QString GetErrorMessage() override { return QString(); }
    // The commands from here on do nothing, so no click or trigger can take the player out of the
    // state being pictured.
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    void FadeOut() override {}
    void StopOrFadeOut() override {}
    void Click() override {}
    void ExecuteCommand(const QString&) override {}
    void ExecuteItemCommand(TCartwallItemCommand) override {}
    float GetVolume() override { return 0; }
    void SetVolume(float) override {}

private:
    TPlayerState fState;
    ISourceControlPtr fSource;
};

// The defaults describe an empty cell without a source; the player maker falls back on them for an
// item it does not know.
struct TStillCart {
    QString Title;
    int Left = 0;
    int Top = 0;
    TPlayerState State = TPlayerState::psEmpty;
    TTimeValue Position = -1; // < 0: not loaded
    bool Loop = false;
    // Applies to the rows of the table that stop at Loop; "Traffic Bed" is the one that sets its
    // own.
    TTimeValue Duration = 30;
};

} // namespace

int CartwallScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    IFactory& factory = iInstance->GetFactory();
    factory.RegisterClass<IPlaylistItem>(TSilencePlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ICartwallItem>(TAudioCartwallItem::ClassType().CreateAdapter(), 0);
    // Positions and durations give the time left: "News Intro" at 17 of 30 has 13 to go, "Traffic
    // Bed" at 55 of 65 + 55 = 120 has 65, more than a minute. The cell at column 2 of the second
    // row is the one not used.
    const std::vector<TStillCart> carts{
        {QStringLiteral("Station ID"), 0, 0, TPlayerState::psLoaded, 0, false},
        {QStringLiteral("News Intro"), 1, 0, TPlayerState::psPlaying, 17, false},
        {QStringLiteral("Traffic Bed"), 2, 0, TPlayerState::psPlaying, 55, true, 65 + 55},
        {QStringLiteral("Not Loaded"), 3, 0, TPlayerState::psEmpty, -1, false},
        {QStringLiteral("Weather Sting"), 0, 1, TPlayerState::psPaused, 9, false},
        {QStringLiteral("Missing File"), 1, 1, TPlayerState::psError, -1, false},
        {QStringLiteral("Sweeper"), 3, 1, TPlayerState::psEOF, 26, false},
    };
    // Four by two, so that the second row shows and one cell stays empty.
    const IConfigurationPtr config = iInstance->GetConfig();
    // The grid size is stored before the control and the window are created, so both find it in
    // the configuration.
    config->WriteInteger(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"),
                         QStringLiteral("PlayerCountX"), 4);
    config->WriteInteger(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"),
                         QStringLiteral("PlayerCountY"), 2);
    // Shared with the maker: a page may still make a player after the scene is over.
    const auto states = std::make_shared<std::map<const ICartwallItem*, TStillCart>>();
    // The control holds the maker, and a weak pointer keeps the maker from prolonging the life of
    // the instance.
    auto weak = std::weak_ptr<IInstanceData>(iInstance);
    const auto players = [states, weak](const IAudioCartwallItemPtr& iItem, const IMutexPtr& iLock,
                                        const ICartwallPageControlPtr&) -> ICartPlayerControlPtr {
        // The key is the address as an ICartwallItem, to which both the lookup and the filling
        // loop convert their pointers. An item not in the map gets a default TStillCart: state
        // psEmpty and no source.
        const auto found = states->find(iItem.get());
        const TStillCart still = found != states->end() ? found->second : TStillCart{};
        ISourceControlPtr source;
        // Position 0 counts as loaded: "Station ID" gets a source standing at its start, while
        // "Not Loaded" and "Missing File" with -1 get none.
        if (still.Position >= 0)
            source =
                CreateObject<TStillSourceControl>(weak.lock(), still.Position, still.Duration, still.Loop);
        return CreateObject<TStillCartPlayer>(weak.lock(), iLock, still.State, source);
    };
    const auto control = CreateObject<TCartwallControl>(iInstance, players);
    control->SetNumbering(TCartwallNumbering::cnLeftToRight);
    const ICartwallPageControlPtr page = control->GetPages()->GetItem(0);
    page->SetCaption(QStringLiteral("Morning Show"));
    for (const TStillCart& still : carts) {
        const auto item = CreateObject<TSilencePlaylistItem>(iInstance);
        item->SetTitle(still.Title);
        // The item is given the same duration that the maker gives the source, so the two agree.
        item->SetDuration(still.Duration);
        const auto cart = CreateObject<TAudioCartwallItem>(iInstance, item);
        // Each cart covers one cell: "Sweeper" at column 3, row 1 becomes {3, 1, 4, 2}.
        cart->SetRect({still.Left, still.Top, still.Left + 1, still.Top + 1});
        (*states)[cart.get()] = still;
        // Comes after the entry in the map: should adding the cart make its player at once, the
        // maker must already find the state, or the tile would show as empty.
        page->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
    }
    // The form has no parent to own it, so it is deleted by hand below, while the control it shows
    // still exists.
    TCartwallForm* form = CreateInstanceForm<TCartwallForm>(
        nullptr, iInstance, true, std::static_pointer_cast<ICartwallControl>(control));
    form->resize(760, 420);
    form->show();
    // The first picture is taken in normal operation; design mode is switched on afterwards for
    // the second.
    const int failures = iSave({form});
    form->SetDesignMode(true);
    // A selected tile gives the Color button its colour.
    if (form->PageFormCount() > 0 && form->PageForm(0)->ItemInfoCount() > 2) {
        // Index 2 is the third tile; the check for more than two tiles makes sure that it exists.
        TCartwallItemInfo* selected = form->PageForm(0)->ItemInfo(2);
        // The selection is reported directly, with the tile itself as the argument, so no mouse
        // event has to be simulated.
        selected->OnSelect(*selected);
    }
    const int designFailures = iSave({form});
    delete form;
    return failures + designFailures;
}
