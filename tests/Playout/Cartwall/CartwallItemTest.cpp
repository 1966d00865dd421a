/*
 * Checks a single cart and the lists that hold carts: what a cart writes as XML, how it reads that
 * back when parts are missing or unknown, which change bits it announces and how a list finds it.
 * Most tests build carts with NewCart or LoadCart and compare texts or values directly. The change
 * test also attaches fObserver to a cart; its messages are recorded in fChanges and taken one at a
 * time, with fSeen counting those already taken.
 */
#include "Playout/CartFixtures.h"

#include "Playout/Cartwall/CartwallItemList.h"
#include "Playout/Cartwall/CartwallTrigger.h"

#include "Playlist/ActionFixtures.h"

namespace {

class CartwallItemTest : public CartFixture {
protected:
    void SetUp() override {
        CartFixture::SetUp();
        // Makes the class name "Journal" known to the factory, so that a trigger's additional
        // actions can be created again when a cart is read from XML.
        fInstance->GetFactory().RegisterClass<IAction>(TJournalAction::ClassType().CreateAdapter(), 0);
        fObserver->SetOnMessage([this](const IBaseMessagePtr& m) {
            // Other message types are dropped here, so positions in fChanges count change messages
            // alone and fSeen can serve as an index.
            if (m->GetMessageType() == QLatin1String("CARTWALLITEM_CHANGE"))
                fChanges.Record(m);
        });
    }
    void TearDown() override {
        fObserver.reset();
        CartFixture::TearDown();
    }
    std::shared_ptr<TAudioCartwallItem> NewCart(const QString& iTitle) {
        return CreateObject<TAudioCartwallItem>(fInstance, NewItem(iTitle));
    }
    // Creates an audio cart whatever the Class attribute says, as the class is chosen by the
    // caller here. An error raised while reading passes through to the test, which catches it with
    // ErrorOf.
    std::shared_ptr<TAudioCartwallItem> LoadCart(const QString& iXML) {
        const auto cart = CreateObject<TAudioCartwallItem>(fInstance);
        cart->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return cart;
    }
    // The change bits of the next change message of the observed cart.
    std::uint32_t NextChange() {
        // Waits for one message more than have been taken. If none comes, the test is marked as
        // failed and the answer is 0, with fSeen left alone, so the missing message is not counted
        // as taken.
        EXPECT_TRUE(fChanges.WaitFor(fSeen + 1));
        const auto messages = fChanges.Messages();
        return messages.size() > fSeen ? messages[fSeen++]->GetData(0).toUInt() : 0;
    }
    // The trigger list's own change and its item change may reach the cart as one change or
    // as two, as the dispatcher delivers them: skip the repeats of the one before.
    std::uint32_t NextChangeOtherThan(std::uint32_t iRepeated) {
        for (;;) {
            const std::uint32_t change = NextChange();
            // A change of 0 stands for no message and ends the loop even if 0 was the value to
            // skip; without that the loop could go on for good.
            if (change != iRepeated || change == 0)
                return change;
        }
    }

    TMessageRecorder fChanges;
    std::size_t fSeen = 0;
    std::unique_ptr<TDefaultMessageQueue> fObserver =
        std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TCartObserver"));
};

TEST_F(CartwallItemTest, ACartOfOneCellAtTheOriginWritesOnlyItsClassAndItsPlaylistItem) {
    const auto cart = NewCart(QStringLiteral("Jingle"));
    // Nothing that has its default value is written: no ID, Left, Top, Width or Height, and no
    // empty Options or Triggers element.
    EXPECT_EQ(cart->GetXML(false), QStringLiteral("<CartwallItem Class=\"Audio\">") +
                                       cart->GetPlaylistItem()->GetXML(false) +
                                       QStringLiteral("</CartwallItem>"));
    EXPECT_EQ(cart->GetCaption(), "Jingle");
}

TEST_F(CartwallItemTest, WritesItsPlaceOptionsAndTriggersAndReadsThemBack) {
    const auto cart = NewCart(QStringLiteral("Jingle"));
    cart->SetField(QStringLiteral("ID"), QStringLiteral("X"));
    // The rectangle is left, top, right, bottom, with right and bottom one past the last cell. {2,
    // 1, 4, 2} is thus 2 wide and 1 high, and since a height of 1 is the default the text below
    // has Width but no Height.
    cart->SetRect({2, 1, 4, 2});
    // Given in the opposite order to the one expected in the text: options are a set, and the
    // order in which they are listed here does not reach the file.
    cart->SetOptions({TCartwallItemOption::cioNoIcon, TCartwallItemOption::cioLoop});
    // Left as created, this trigger shows that Action is written even at its default, while the
    // default condition, tcOnStart, is left out.
    const auto plain = CreateObject<TCartwallTrigger>(fInstance);
    const auto fade = CreateObject<TCartwallTrigger>(fInstance);
    fade->SetCondition(TCartwallTriggerCondition::tcOnStop);
    fade->SetAction(TCartwallTriggerAction::taFadeOutItem);
    fade->SetOtherItem(QStringLiteral("Y"));
    const auto action = CreateObject<TJournalAction>(fInstance);
    action->SetTitle(QStringLiteral("then"));
    fade->GetAdditionalActions()->Add(std::static_pointer_cast<IAction>(action));
    cart->GetTriggers()->Add(std::static_pointer_cast<ICartwallTrigger>(plain));
    cart->GetTriggers()->Add(std::static_pointer_cast<ICartwallTrigger>(fade));

    const QString expected =
        QStringLiteral(
            "<CartwallItem Class=\"Audio\" ID=\"X\" Left=\"2\" Top=\"1\" Width=\"2\">"
            "<Options><Option Name=\"Loop\" Value=\"on\"/><Option Name=\"NoIcon\" Value=\"on\"/></Options>"
            "<Triggers><CartwallTrigger Action=\"StartItem\"/>"
            "<CartwallTrigger Condition=\"OnStop\" Action=\"FadeOutItem\" OtherItem=\"Y\">"
            "<AdditionalActions><Action Class=\"Journal\"><Title>then</Title></Action></AdditionalActions>"
            "</CartwallTrigger></Triggers>") +
        cart->GetPlaylistItem()->GetXML(false) + QStringLiteral("</CartwallItem>");
    EXPECT_EQ(cart->GetXML(false), expected);

    const auto loaded = LoadCart(expected);
    // Comparing the whole text again covers every part at once, including the nested action; the
    // checks after it make sure the values were read and not just carried along as text.
    EXPECT_EQ(loaded->GetXML(false), expected);
    EXPECT_EQ(loaded->GetRect(), (TCartwallRect{2, 1, 4, 2}));
    ASSERT_EQ(loaded->GetTriggers()->GetCount(), 2);
    EXPECT_EQ(loaded->GetTriggers()->GetItem(1)->GetAdditionalActions()->GetCount(), 1);
}

TEST_F(CartwallItemTest, ReadsWhatAFileLeavesOutOrAddsAsThePersistenceRulesSay) {
    const QString item = QStringLiteral("<PlaylistItem Class=\"Silence\"><Title>%1</Title></PlaylistItem>");
    // An option counts by being named, so Loop is set in spite of "off". The option without a name
    // and the one with an unknown name are passed over.
    const auto cart =
        LoadCart(QStringLiteral("<CartwallItem Class=\"Audio\" Left=\"3\">"
                                "<Options><Option Name=\"Loop\" Value=\"off\" /><Option Value=\"on\"/>"
                                "<Option Name=\"NoSuchOption\" /></Options>"
                                "<Triggers><CartwallTrigger Action=\"Bogus\" />"
                                "<Other Condition=\"OnStartNext\" Action=\"StopItem\" /></Triggers>") +
                 item.arg(QStringLiteral("first")) + item.arg(QStringLiteral("second")) +
                 QStringLiteral("</CartwallItem>"));
    EXPECT_EQ(cart->GetRect(), (TCartwallRect{3, 0, 4, 1})) << "no Width and Height: 1 by 1";
    EXPECT_EQ(cart->GetOptions(), TCartwallItemOptions{TCartwallItemOption::cioLoop}) << "Value is not read";
    ASSERT_EQ(cart->GetTriggers()->GetCount(), 2);
    const ICartwallTriggerPtr bogus = cart->GetTriggers()->GetItem(0);
    // An unknown action falls back on taStartItem, and a missing condition on tcOnStart; the
    // trigger itself is kept.
    EXPECT_EQ(bogus->GetAction(), TCartwallTriggerAction::taStartItem);
    EXPECT_EQ(bogus->GetCondition(), TCartwallTriggerCondition::tcOnStart);
    const ICartwallTriggerPtr other = cart->GetTriggers()->GetItem(1);
    EXPECT_EQ(other->GetCondition(), TCartwallTriggerCondition::tcOnStartNext) << "any element is a trigger";
    EXPECT_EQ(other->GetAction(), TCartwallTriggerAction::taStopItem);
    EXPECT_EQ(cart->GetCaption(), "second") << "the last playlist item wins";

    EXPECT_EQ(ErrorOf([&] { LoadCart(QStringLiteral("<CartwallItem Class=\"Audio\" />")); }),
              "Cart without a playlist item");
    EXPECT_EQ(ErrorOf([&] {
                  LoadCart(QStringLiteral(
                      "<CartwallItem Class=\"Audio\"><PlaylistItem Class=\"Nope\" /></CartwallItem>"));
              }),
              "Unknown class: Nope");
    // A list, unlike LoadCart, has to find the class of each cart by its Class attribute. Without
    // one it looks up an empty name, which is why the message ends after the colon.
    const auto list = CreateObject<TCartwallItemList>(fInstance);
    EXPECT_EQ(ErrorOf([&] {
                  list->LoadFromXML(
                      CreateXMLDocFromXML(QStringLiteral("<CartwallItems><CartwallItem /></CartwallItems>"))
                          ->GetDocumentElement());
              }),
              "Unknown class: ");
}

TEST_F(CartwallItemTest, KeepsItsRectangleAndAnnouncesEachKindOfChange) {
    const auto cart = NewCart(QStringLiteral("Jingle"));
    cart->SetRect({2, 1, 4, 2});
    EXPECT_EQ(cart->GetLeft(), 2);
    EXPECT_EQ(cart->GetTop(), 1);
    EXPECT_EQ(cart->GetWidth(), 2);
    EXPECT_EQ(cart->GetHeight(), 1);
    EXPECT_EQ(cart->GetRect(), (TCartwallRect{2, 1, 4, 2}));

    // Attached only now, so that the SetRect above is not the first change recorded.
    cart->AddObserver(fObserver->GetHandle());
    cart->SetLeft(3);
    EXPECT_EQ(NextChange(), cdCIRect);
    cart->SetIndex(5);
    EXPECT_EQ(NextChange(), cdCIIndex);
    cart->SetOptions({TCartwallItemOption::cioExitLoop});
    EXPECT_EQ(NextChange(), cdAll);
    cart->GetTriggers()->Add(
        std::static_pointer_cast<ICartwallTrigger>(CreateObject<TCartwallTrigger>(fInstance)));
    EXPECT_EQ(NextChange(), cdAll) << "a change of the trigger list is a change of the cart";
    // The trigger's way to the observer passes three queues: once each has passed on what it
    // held, every message of the addition is in.
    for (int hop = 0; hop < 3; ++hop)
        ASSERT_TRUE(WaitForDelivery(fInstance));
    // Compares all messages recorded with those taken: a second change for the same addition would
    // make the first number larger.
    EXPECT_EQ(fChanges.Messages().size(), fSeen) << "one change for one addition";
    cart->GetTriggers()->GetItem(0)->SetAction(TCartwallTriggerAction::taNothing);
    EXPECT_EQ(NextChange(), cdAll) << "so is an edit of one of its triggers";
    cart->GetPlaylistItem()->SetTitle(QStringLiteral("Renamed"));
    // The edit of the trigger may have left a second cdAll behind, so the repeats have to be
    // skipped before the change of the playlist item can be checked.
    EXPECT_EQ(NextChangeOtherThan(cdAll), cdCIPlaylistItem) << "and an edit of its playlist item";
}

TEST_F(CartwallItemTest, ListsFindCartsByIDAndNumberAndLeaveOneOut) {
    const auto list = CreateObject<TCartwallItemList>(fInstance);
    const auto a = NewCart(QStringLiteral("A"));
    const auto b = NewCart(QStringLiteral("B"));
    const auto c = NewCart(QStringLiteral("C"));
    a->SetField(QStringLiteral("ID"), QStringLiteral("a"));
    b->SetField(QStringLiteral("ID"), QStringLiteral("b"));
    // Just one cart gets a number; the other two keep 0, which makes b the first cart without one.
    a->SetIndex(1);
    // The order of adding fixes the positions that the lookups below expect: a is 0, b is 1 and c
    // is 2.
    for (const auto& cart : {a, b, c})
        list->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));

    EXPECT_EQ(list->IndexOfUniqueID(QStringLiteral("b")), 1);
    EXPECT_EQ(list->IndexOfUniqueID(QStringLiteral("B")), -1) << "IDs compare exactly";
    EXPECT_EQ(list->FindByUniqueID(QStringLiteral("a")), a);
    EXPECT_EQ(list->FindByIndex(0), b) << "0 finds the first cart without a number";
    EXPECT_EQ(list->FindByIndex(1), a);
    EXPECT_EQ(list->FindByIndex(2), nullptr);
    // Leaving out null leaves out nothing, so all three carts are returned.
    EXPECT_EQ(list->GetOtherItems(nullptr)->GetCount(), 3);
    const ICartwallItemListPtr others = list->GetOtherItems(b);
    ASSERT_EQ(others->GetCount(), 2);
    EXPECT_EQ(others->GetItem(0), a);
    EXPECT_EQ(others->GetItem(1), c);
    // Three carts have the indexes 0 to 2, so 3 is the first one out of bounds.
    EXPECT_EQ(ErrorOf([&] { list->GetItem(3); }), "List index out of bounds (3)");
}

} // namespace
