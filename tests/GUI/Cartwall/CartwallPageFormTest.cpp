/*
 * Runs the cartwall page form with test players and checks tile geometry, mouse input, menus, drag
 * data, time text, colours, volume and icons. A form test builds the page with MakePage, adds
 * carts, then calls SettleGUI and waits until the form has built their tile infos, because tiles
 * appear through queued events. It then sends input to a tile or calls its update methods
 * directly, and reads the effect from the cart, the player's recorded calls or the tile. The skin
 * test needs no form and works from a configuration alone.
 */
#include "GUI/Cartwall/CartwallPageForm.h"
#include "GUI/Cartwall/CartPlayerDragPanel.h"
#include "GUI/Cartwall/CartPlayerForm.h"
#include "GUI/Cartwall/CartwallItemInfo.h"
#include "GUI/Cartwall/CartwallSkin.h"
#include "GUI/Controls/DrawingTools.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/PlaylistView/PlaylistDropTarget.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/CartwallFixtures.h"

#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>

#include <memory>

namespace {

// A page form on a cartwall with test players, the way the cartwall window shows one.
class CartwallPageFormTest : public CartwallFixture {
protected:
    // Call this before AddCart: it makes the cartwall, the skin and the form in that order, since
    // the form is handed the other two. It has to return void because ASSERT_TRUE does a plain
    // return on failure.
    void MakePage(int iWidth, int iHeight, QSize iSize) {
        MakeCartwall(iWidth, iHeight);
        fSkin = std::make_unique<TCartwallSkin>(fInstance);
        fForm.reset(CreateInstanceForm<TCartwallPageForm>(
            nullptr, fInstance, *fSkin, fPage, std::static_pointer_cast<ICartwallControl>(fControl)));
        fForm->resize(iSize);
        fForm->show();
        // The geometry in the tests is worked out from iSize, so wait until the layout has really
        // given the items panel that size.
        ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->GetItemsPanel()->size() == iSize; }));
    }
    // Once the page's change has reached the form's queue on the GUI thread.
    void SettleGUI() {
        Settle();
        QCoreApplication::processEvents();
    }
    // Compares by pointer and returns nullptr while the form has no tile for the cart. The tests
    // use the result unchecked, so wait on ItemInfoCount first.
    TCartwallItemInfo* InfoOf(const ICartwallItemPtr& iCart) {
        for (int i = 0; i < fForm->ItemInfoCount(); ++i)
            if (fForm->ItemInfo(i)->GetItem() == iCart)
                return fForm->ItemInfo(i);
        return nullptr;
    }
    // Takes a screen position and maps it into the widget anew for each event, so a drag stays
    // right while the tile or handle moves under the mouse. sendEvent delivers at once, so the
    // caller can check the result on the next line.
    static void Send(QWidget* iWidget, QEvent::Type iType, QPoint iScreen) {
        QMouseEvent event(iType, iWidget->mapFromGlobal(QPointF(iScreen)), QPointF(iScreen), Qt::LeftButton,
                          iType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(iWidget, &event);
    }
    // The form works on the skin object held here, so it goes first. The events still queued are
    // run before the skin and then the cartwall are taken away.
    void TearDown() override {
        fForm.reset();
        QCoreApplication::processEvents();
        fSkin.reset();
        CartwallFixture::TearDown();
    }

    // Declared before fForm so that it also outlives the form when the members are destroyed. A
    // test may change its fields and the tiles follow at their next update.
    std::unique_ptr<TCartwallSkin> fSkin;
    std::unique_ptr<TCartwallPageForm> fForm;
};

} // namespace

TEST_F(CartwallPageFormTest, TilesLieOnTheirCellsInsideThePadding) {
    MakePage(3, 2, QSize(570, 328));
    const auto cart = AddCart(QStringLiteral("Jingle"), 1, 0);
    const auto wide = AddCart(QStringLiteral("Bed"), 0, 1, 2, 1);
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 2; }));
    // A cell is 570 / 3 = 190 wide and 328 / 2 = 164 high, and a tile keeps 4 pixels free on each
    // side. Column 1 thus starts at 190 + 4 = 194, with a size of 190 - 8 = 182 by 164 - 8 = 156.
    EXPECT_EQ(InfoOf(cart)->GetForm()->geometry(), QRect(194, 4, 182, 156));
    // Two cells are padded as one block: 2 * 190 - 8 = 372 wide, with no gap between the columns.
    // Row 1 starts at 164 + 4 = 168.
    EXPECT_EQ(InfoOf(wide)->GetForm()->geometry(), QRect(4, 168, 372, 156));
    // A point maps to its cell, and a cell to the tile over it.
    EXPECT_EQ(fForm->ClientToGrid(QPoint(380, 10)), QPoint(2, 0));
    // Points left of or above the panel are clamped to the first cell instead of giving negative
    // coordinates.
    EXPECT_EQ(fForm->ClientToGrid(QPoint(-5, -5)), QPoint(0, 0));
    // The wide cart starts in column 0 and is also found through column 1, the second cell it
    // covers.
    EXPECT_EQ(fForm->GetItemInfoAtGridPoint(QPoint(1, 1)), InfoOf(wide));
    EXPECT_EQ(fForm->GetItemInfoAtGridPoint(QPoint(2, 1)), nullptr);
}

TEST_F(CartwallPageFormTest, HandleDragsMoveAndResizeCellByCellWithinTheGrid) {
    MakePage(3, 2, QSize(570, 328));
    const auto cart = AddCart(QStringLiteral("Jingle"), 0, 0);
    const auto other = AddCart(QStringLiteral("Other"), 2, 1);
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 2; }));
    fForm->SetDesignMode(true);
    TCartwallItemInfo* info = InfoOf(cart);
    QWidget* panel = fForm->GetItemsPanel();
    // Handle 4 sits at the lower right corner. The tile spans 4 to 4 + 182 = 186 across and 4 to 4
    // + 156 = 160 down, which gives the starting point of the drag.
    QWidget* corner = info->GetHandle(4);
    const QPoint start = panel->mapToGlobal(QPoint(186, 160));
    Send(corner, QEvent::MouseButtonPress, start);
    EXPECT_TRUE(info->GetSelected());
    // A bit more than half a cell to the right: two cells wide.
    Send(corner, QEvent::MouseMove, panel->mapToGlobal(QPoint(186 + 100, 160)));
    // The rectangle holds left, top, right and bottom with the last two exclusive, so {0, 0, 2, 1}
    // is two columns by one row. The 100 pixels moved are past half a cell, 95, and so round up to
    // a whole one.
    EXPECT_EQ(cart->GetRect(), (TCartwallRect{0, 0, 2, 1}));
    // Far past the right edge: it stops at the last column.
    Send(corner, QEvent::MouseMove, panel->mapToGlobal(QPoint(2000, 160)));
    EXPECT_EQ(cart->GetRect(), (TCartwallRect{0, 0, 3, 1}));
    // Down onto the other cart: refused, the cart keeps its place.
    Send(corner, QEvent::MouseMove, panel->mapToGlobal(QPoint(2000, 320)));
    // A second row would make the cart {0, 0, 3, 2}, which covers the other cart in cell (2, 1).
    // The last rectangle that fitted stays, rather than the one from before the drag.
    EXPECT_EQ(cart->GetRect(), (TCartwallRect{0, 0, 3, 1}));
    Send(corner, QEvent::MouseButtonRelease, panel->mapToGlobal(QPoint(2000, 320)));
    // The tile has followed the model: three cells less the padding, 3 * 190 - 8 = 562.
    EXPECT_EQ(info->GetForm()->geometry(), QRect(4, 4, 562, 156));

    // The whole tile moved past the right edge stops where it still fits.
    const auto small = other;
    TCartwallItemInfo* smallInfo = InfoOf(small);
    // Row 1 is free apart from this cart, so it can grow to two columns there. The first cart then
    // shrinks back to one cell, and SettleGUI brings both tiles to their new places before the
    // grab point is taken.
    small->SetRect({0, 1, 2, 2});
    cart->SetRect({0, 0, 1, 1});
    SettleGUI();
    TCartPlayerForm* tile = smallInfo->GetForm();
    const QPoint grab = tile->mapToGlobal(QPoint(20, 20));
    Send(tile, QEvent::MouseButtonPress, grab);
    Send(tile, QEvent::MouseMove, grab + QPoint(1000, 0));
    Send(tile, QEvent::MouseButtonRelease, grab + QPoint(1000, 0));
    // The cart keeps its width of two columns, so in a grid of three its left edge can go no
    // further than column 1, though 1000 pixels are more than five cells.
    EXPECT_EQ(small->GetRect(), (TCartwallRect{1, 1, 3, 2}));
    // In design mode a press selects and never fires.
    EXPECT_TRUE(smallInfo->GetSelected());
    // Pressing the second tile without a modifier key took the selection away from the first one,
    // which the handle press had selected.
    EXPECT_FALSE(info->GetSelected());
    EXPECT_TRUE(PlayerOf(small)->TakeCalls().isEmpty());
}

TEST_F(CartwallPageFormTest, ATileClickAndTheTextCommandReachTheSamePlayer) {
    MakePage(3, 2, QSize(570, 328));
    fControl->SetNumbering(TCartwallNumbering::cnLeftToRight);
    const auto cart = AddCart(QStringLiteral("Jingle"), 1, 0);
    SettleGUI();
    // The number comes from the numbering from left to right: cell (1, 0) is the second cell,
    // hence 2. The text command below addresses the cart by it, so wait until it has been given.
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 1 && cart->GetIndex() == 2; }));
    // The command carries a cart number but no page, so the page is made the active one first.
    fControl->SetActivePage(fPage);
    TCartPlayerForm* tile = InfoOf(cart)->GetForm();
    Send(tile, QEvent::MouseButtonPress, tile->mapToGlobal(QPoint(30, 30)));
    Send(tile, QEvent::MouseButtonRelease, tile->mapToGlobal(QPoint(30, 30)));
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("CARTWALL 2 CLICK"));
    const auto player = PlayerOf(cart);
    QStringList calls;
    ASSERT_TRUE(WaitUntil([&] {
        // TakeCalls hands over the recorded calls and empties the record. The calls may arrive in
        // separate rounds, so they are gathered until both are there.
        calls += player->TakeCalls();
        return calls.size() >= 2;
    }));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Click"), QStringLiteral("Command CLICK")}));

    // With dragging allowed the cart fires on the release; with clicks ignored never.
    fControl->SetOptions(TCartwallOptions{TCartwallOption::coDragItems});
    Send(tile, QEvent::MouseButtonPress, tile->mapToGlobal(QPoint(30, 30)));
    EXPECT_TRUE(player->TakeCalls().isEmpty());
    Send(tile, QEvent::MouseButtonRelease, tile->mapToGlobal(QPoint(30, 30)));
    EXPECT_EQ(player->TakeCalls(), QStringList{QStringLiteral("Click")});
    // Dragging stays allowed, so the same press and release that just fired the cart now differ in
    // the ignore option alone.
    fControl->SetOptions(
        TCartwallOptions{TCartwallOption::coDragItems, TCartwallOption::coIgnoreMouseClicks});
    Send(tile, QEvent::MouseButtonPress, tile->mapToGlobal(QPoint(30, 30)));
    Send(tile, QEvent::MouseButtonRelease, tile->mapToGlobal(QPoint(30, 30)));
    EXPECT_TRUE(player->TakeCalls().isEmpty());
}

TEST_F(CartwallPageFormTest, TheTimeLineCountsDownWithItsStatusWords) {
    MakePage(3, 2, QSize(570, 328));
    const auto cart = AddCart(QStringLiteral("Jingle"), 0, 0);
    cart->GetPlaylistItem()->SetDuration(100);
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 1; }));
    TCartPlayerForm* tile = InfoOf(cart)->GetForm();
    const auto player = PlayerOf(cart);
    // Before the player has a source there is nothing to count.
    tile->TimerStep();
    EXPECT_EQ(tile->GetTimeText(), QString());
    // With a duration of 100 and 35 given here, 65 seconds remain, shown as 1:05. The returned
    // source is kept to switch its loop flag afterwards.
    const auto source = player->SetLoaded(TPlayerState::psStopped, 35);
    tile->TimerStep();
    EXPECT_EQ(tile->GetTimeText(), QStringLiteral("1:05"));
    source->SetLoop(true);
    tile->TimerStep();
    EXPECT_EQ(tile->GetTimeText(), QStringLiteral("LOOP 1:05"));
    // Putting the cart's own ID in the page's sequence makes it the next one to play. NEXT goes in
    // front of LOOP, and both stay before the time.
    const IStringsPtr sequence = fInstance->GetFactory().CreateStrings();
    sequence->Add(cart->GetField(QStringLiteral("ID")).toString());
    fPage->SetSequence(sequence);
    Settle();
    tile->TimerStep();
    EXPECT_EQ(tile->GetTimeText(), QStringLiteral("NEXT LOOP 1:05"));
    // These states replace the whole text: the loop flag and the place in the sequence are still
    // set, yet neither their words nor the time are shown.
    for (const auto& [state, text] :
         std::vector<std::pair<TPlayerState, QString>>{{TPlayerState::psLoading, QStringLiteral("LOADING")},
                                                       {TPlayerState::psError, QStringLiteral("ERROR")},
                                                       {TPlayerState::psFading, QStringLiteral("FADE")}}) {
        player->SetState(state, 1);
        tile->TimerStep();
        EXPECT_EQ(tile->GetTimeText(), text);
    }
}

TEST_F(CartwallPageFormTest, TheTileColourFollowsModeStateAndSkin) {
    MakePage(3, 2, QSize(570, 328));
    const auto cart = AddCart(QStringLiteral("Jingle"), 0, 0);
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 1; }));
    TCartPlayerForm* tile = InfoOf(cart)->GetForm();
    const auto player = PlayerOf(cart);
    // TColor keeps red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    const TColor red = 0x0000FF;
    struct TCase {
        TCartwallOnAirMode Mode;
        TPlayerState State;
        TColor Expected;
    };
    // On air the state decides: full red while playing, red at lightness 0.6 while paused, grey on
    // an error. Off air the player colour of the mode is shown, even while the cart plays or has
    // failed.
    for (const TCase& c : std::vector<TCase>{
             {TCartwallOnAirMode::oamOnAir, TPlayerState::psPlaying, red},
             {TCartwallOnAirMode::oamOnAir, TPlayerState::psPaused, AdjustColorLightness(red, 0.6)},
             {TCartwallOnAirMode::oamOnAir, TPlayerState::psError, 0x808080},
             {TCartwallOnAirMode::oamOffAir, TPlayerState::psPlaying, 0xC0C0C0},
             {TCartwallOnAirMode::oamOffAir, TPlayerState::psError, 0xC0C0C0},
         }) {
        fControl->SetOnAirMode(c.Mode);
        player->SetState(c.State, 1);
        tile->UpdateDisplay();
        EXPECT_EQ(tile->GetStateColor(), c.Expected) << int(c.Mode) << " " << int(c.State);
    }
    // Without a brightness factor a playing cart takes the state colour over its own.
    fSkin->InactiveBrightness = 0;
    cart->GetPlaylistItem()->SetColor(0x00FF00);
    fControl->SetOnAirMode(TCartwallOnAirMode::oamOnAir);
    player->SetState(TPlayerState::psPlaying, 1);
    tile->UpdateDisplay();
    EXPECT_EQ(tile->GetStateColor(), red);
    player->SetState(TPlayerState::psStopped);
    tile->UpdateDisplay();
    // Once stopped, the cart shows its own green again; the red belonged to the playing state and
    // did not overwrite the item's colour.
    EXPECT_EQ(tile->GetStateColor(), TColor(0x00FF00));
}

TEST_F(CartwallPageFormTest, TheVolumeSliderFollowsTheFaderLaw) {
    MakePage(3, 2, QSize(570, 328));
    fControl->SetOptions(TCartwallOptions{TCartwallOption::coVolumeSlider});
    const auto cart = AddCart(QStringLiteral("Jingle"), 0, 0);
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 1; }));
    TCartPlayerForm* tile = InfoOf(cart)->GetForm();
    const auto player = PlayerOf(cart);
    tile->UpdateDisplay();
    EXPECT_EQ(tile->GetVolumeSlider()->value(), 0); // 0 dB at the top, not written back
    // The slider runs upside down: 0 is full volume and 100 the bottom. The expected value comes
    // from ScaleToDB, so the test holds the slider to the shared fader law and not to a fixed
    // number of decibels.
    tile->GetVolumeSlider()->setValue(100);
    EXPECT_FLOAT_EQ(player->GetVolume(), ScaleToDB(0, 0));
    tile->GetVolumeSlider()->setValue(0);
    EXPECT_FLOAT_EQ(player->GetVolume(), 0);
}

// A key with a mode prefix beats the general key for that mode alone; the other modes keep using
// the general key, and without either the built-in default applies.
TEST(CartwallSkinTest, DefaultsAndModeKeysOverGeneralKeys) {
    auto config = std::make_shared<TTestConfiguration>();
    const auto instance = MakeTestInstance(config);
    {
        const TCartwallSkin skin(instance);
        // EnumCount makes the loop cover the modes added later as well.
        for (int mode = 0; mode < EnumCount<TCartwallOnAirMode>(); ++mode) {
            EXPECT_EQ(skin.StateColor(TCartwallOnAirMode(mode), TPlayerState::psPlaying), TColor(0x0000FF));
            EXPECT_EQ(skin.StateColor(TCartwallOnAirMode(mode), TPlayerState::psPaused), TColor(0xC0C0C0));
        }
        EXPECT_EQ(skin.ModeColor(TCartwallOnAirMode::oamOffAir, TCartwallOnAirModeColor::ccPlayer),
                  TColor(0xC0C0C0));
        EXPECT_EQ(skin.Dimensions[0], 4);
        EXPECT_FLOAT_EQ(skin.InactiveBrightness, 0.6f);
        EXPECT_EQ(skin.Fonts[std::size_t(TCartwallFont::cfTitle)].Size, 10);
    }
    config->Set(QStringLiteral("skin"), QStringLiteral("Cartwall"), QStringLiteral("PlayingColor"),
                QStringLiteral("#00FF00"));
    config->Set(QStringLiteral("skin"), QStringLiteral("Cartwall"), QStringLiteral("PFLPlayingColor"),
                QStringLiteral("#0000FF"));
    config->Set(QStringLiteral("skin"), QStringLiteral("Cartwall"), QStringLiteral("OffAirGridColor"),
                QStringLiteral("#102030"));
    config->Set(QStringLiteral("skin"), QStringLiteral("Cartwall"), QStringLiteral("InactiveBrightness"),
                QStringLiteral("0"));
    // A new skin is made after the keys are set, so the result does not depend on when a skin
    // reads its configuration.
    const TCartwallSkin skin(instance);
    EXPECT_EQ(skin.StateColor(TCartwallOnAirMode::oamOnAir, TPlayerState::psPlaying), TColor(0x00FF00));
    EXPECT_EQ(skin.StateColor(TCartwallOnAirMode::oamOffAir, TPlayerState::psPlaying), TColor(0x00FF00));
    // The text form is #RRGGBB while TColor has the red byte lowest, so #0000FF becomes 0xFF0000.
    // In the same way #102030 becomes 0x302010 for the grid below.
    EXPECT_EQ(skin.StateColor(TCartwallOnAirMode::oamPFL, TPlayerState::psPlaying), TColor(0xFF0000));
    EXPECT_EQ(skin.ModeColor(TCartwallOnAirMode::oamOffAir, TCartwallOnAirModeColor::ccGrid),
              TColor(0x302010));
    EXPECT_NE(skin.ModeColor(TCartwallOnAirMode::oamOnAir, TCartwallOnAirModeColor::ccGrid),
              TColor(0x302010));
    EXPECT_FLOAT_EQ(skin.InactiveBrightness, 0);
}

TEST_F(CartwallPageFormTest, ItemsFromOtherProgramsLandOnTheCellUnderTheMouseUnlessItsCartSounds) {
    MakePage(3, 2, QSize(570, 328));
    const auto busy = AddCart(QStringLiteral("On Air"), 0, 0);
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 1; }));
    PlayerOf(busy)->SetState(TPlayerState::psPlaying);
    ASSERT_NE(fForm->GetDropTarget(), nullptr);

    const auto playlist = CreateObject<TPlaylist>(fInstance);
    playlist->Add(NewItem(QStringLiteral("Sting")));
    QMimeData data;
    // The playlist travels as UTF-8 XML under the registered clipboard format, the same format the
    // tile's Copy entry and the drag panel use.
    data.setData(ClipboardRegisterFormat(cPlaylistClipboardFormatName), playlist->GetXML(true).toUtf8());
    // Sends the drop even when the enter was refused, and returns true only if both were accepted.
    // The item count checked further down then shows that a refused drop has added nothing.
    const auto dropAt = [&](QPoint iPoint) {
        QDragEnterEvent enter(iPoint, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fForm.get(), &enter);
        QDropEvent drop(QPointF(iPoint), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fForm.get(), &drop);
        return enter.isAccepted() && drop.isAccepted();
    };
    // Points are chosen on the items panel but the events go to the form, hence the mapping. (50,
    // 50) lies in cell (0, 0), under the playing cart.
    EXPECT_FALSE(dropAt(fForm->GetItemsPanel()->mapTo(fForm.get(), QPoint(50, 50))));
    // 400 / 190 gives column 2 and 200 / 164 gives row 1, an empty cell; the new cart's Left and
    // Top are checked against these.
    EXPECT_TRUE(dropAt(fForm->GetItemsPanel()->mapTo(fForm.get(), QPoint(400, 200))));
    Settle();
    ASSERT_EQ(fPage->GetItems()->GetCount(), 2);
    const ICartwallItemPtr added = fPage->GetItems()->GetItem(1);
    EXPECT_EQ(added->GetCaption(), QStringLiteral("Sting"));
    EXPECT_EQ(added->GetRect().Left, 2);
    EXPECT_EQ(added->GetRect().Top, 1);
}

namespace {

// Looks through the direct entries of the menu and not its submenus, and compares the whole text.
// It returns nullptr if nothing matches, so an entry used without a check must exist under exactly
// this text.
QAction* MenuEntry(QMenu* iMenu, const QString& iText) {
    for (QAction* action : iMenu->actions())
        if (action->text() == iText)
            return action;
    return nullptr;
}

} // namespace

TEST_F(CartwallPageFormTest, TheTileMenuSetsTheCartsOptionsCopiesAndClosesOnlyASilentCart) {
    MakePage(3, 2, QSize(570, 328));
    const auto cart = AddCart(QStringLiteral("Jingle"), 0, 0);
    cart->SetOptions(TCartwallItemOptions{TCartwallItemOption::cioNoIcon});
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 1; }));
    TCartPlayerForm* tile = InfoOf(cart)->GetForm();

    QMenu* menu = tile->PreparePopupMenu();
    QAction* options = MenuEntry(menu, QStringLiteral("Options"));
    ASSERT_TRUE(options && options->menu());
    QStringList ticked;
    for (QAction* entry : options->menu()->actions())
        if (entry->isChecked())
            ticked << entry->text();
    EXPECT_EQ(ticked, QStringList{QStringLiteral("Don't use icon")});
    // Triggering an entry toggles its one option; the icon option set at the start has to survive.
    MenuEntry(options->menu(), QStringLiteral("Enable loop"))->trigger();
    EXPECT_EQ(cart->GetOptions(),
              (TCartwallItemOptions{TCartwallItemOption::cioLoop, TCartwallItemOption::cioNoIcon}));

    // Copy goes through the clipboard as XML. Loading that into a fresh playlist proves the
    // content is complete enough to paste, not just that something was copied.
    MenuEntry(menu, QStringLiteral("Copy"))->trigger();
    const ISXMLDocumentPtr copied =
        ClipboardGetXMLDocument(ClipboardRegisterFormat(cPlaylistClipboardFormatName));
    const auto pasted = CreateObject<TPlaylist>(fInstance);
    pasted->LoadFromXML(copied->GetDocumentElement());
    ASSERT_EQ(pasted->GetCount(), 1);
    EXPECT_EQ(pasted->GetItem(0)->GetTitle(), QStringLiteral("Jingle"));

    for (const TPlayerState state : {TPlayerState::psPlaying, TPlayerState::psFading}) {
        PlayerOf(cart)->SetState(state, 5);
        // The menu is prepared again for each state, because that is when Close is enabled or
        // disabled.
        EXPECT_FALSE(MenuEntry(tile->PreparePopupMenu(), QStringLiteral("Close"))->isEnabled());
    }
    PlayerOf(cart)->SetState(TPlayerState::psStopped);
    QAction* close = MenuEntry(tile->PreparePopupMenu(), QStringLiteral("Close"));
    ASSERT_TRUE(close->isEnabled());
    close->trigger();
    EXPECT_EQ(fPage->GetItems()->GetCount(), 0);
}

TEST_F(CartwallPageFormTest, TheDragPanelCarriesACopyOfTheCartsItem) {
    MakePage(3, 2, QSize(570, 328));
    const auto cart = AddCart(QStringLiteral("Jingle"), 0, 0);
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 1; }));
    TCartPlayerDragPanel* panel = InfoOf(cart)->GetForm()->GetDragPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    const QString format = ClipboardRegisterFormat(cPlaylistClipboardFormatName);
    EXPECT_TRUE(panel->HasDragData(format));
    EXPECT_FALSE(panel->HasDragData(QStringLiteral("text/uri-list")));
    // Written as try and catch because the message is checked too; without an exception
    // ADD_FAILURE is reached.
    try {
        panel->GetDragData(QStringLiteral("text/uri-list"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid data type"));
    }
    const IPlaylistPtr dragged = panel->GetDragData(format);
    ASSERT_EQ(dragged->GetCount(), 1);
    EXPECT_EQ(dragged->GetItem(0)->GetTitle(), QStringLiteral("Jingle"));
    EXPECT_NE(dragged->GetItem(0), cart->GetPlaylistItem()) << "the cart keeps its own item";

    // What the drag carries is what a playlist drop target takes.
    const std::unique_ptr<QMimeData> data = panel->CreateMimeData();
    ASSERT_TRUE(data && data->hasFormat(format));
    QWidget window;
    TPlaylistDropTarget target(fInstance, &window);
    // The callback agrees to everything, so whether the enter is accepted depends on the target
    // being able to read the data.
    target.OnCanDrop = [](TPlaylistDropTarget&, const IPlaylistPtr&, bool& ioAccept) { ioAccept = true; };
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The target has read the items on the enter already; no drop is sent.
    ASSERT_EQ(target.GetDragItems()->GetCount(), 1);
    EXPECT_EQ(target.GetDragItems()->GetItem(0)->GetTitle(), QStringLiteral("Jingle"));
}

TEST_F(CartwallPageFormTest, AnIconTakesTheTitlesPlaceAtTheTitleBoxHeight) {
    MakePage(3, 2, QSize(570, 328));
    QTemporaryDir folder;
    // The image format is passed separately from the name, so a file can hold a valid PNG under an
    // extension that does not say so. The picture is 40 by 20 to make a lost aspect ratio show.
    const auto write = [&](const QString& iName, const char* iFormat) {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString filename = folder.filePath(iName);
        EXPECT_TRUE(image.save(filename, iFormat));
        return filename;
    };
    const auto cart = AddCart(QStringLiteral("Jingle"), 0, 0);
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->ItemInfoCount() == 1; }));
    TCartPlayerForm* tile = InfoOf(cart)->GetForm();
    const int size = tile->GetIconSize();
    ASSERT_GT(size, 0);
    const IPlaylistItemPtr item = cart->GetPlaylistItem();
    item->SetIconFilename(write(QStringLiteral("icon.png"), "PNG"));
    EXPECT_TRUE(tile->GetIcon().isNull()) << "icons are off";
    fControl->SetOptions(TCartwallOptions{TCartwallOption::coShowIcons});

    // The extension decides, in either letter case: unknown.xyz holds a readable PNG and is still
    // not shown. The two failing cases come last, so the icon of the case before must also
    // disappear.
    const struct {
        QString Filename;
        bool Shown;
    } cases[] = {
        {write(QStringLiteral("icon.png"), "PNG"), true},
        {write(QStringLiteral("upper.PNG"), "PNG"), true},
        {write(QStringLiteral("picture.bmp"), "BMP"), true},
        {write(QStringLiteral("unknown.xyz"), "PNG"), false},
        {folder.filePath(QStringLiteral("missing.png")), false},
    };
    for (const auto& c : cases) {
        item->SetIconFilename(c.Filename);
        SettleGUI();
        ASSERT_TRUE(ProcessEventsUntil([&] { return tile->GetIcon().isNull() != c.Shown; }))
            << c.Filename.toStdString();
        if (c.Shown) {
            EXPECT_EQ(tile->GetIcon().height(), size);
            // 40 by 20 scaled to the height of the title box is twice as wide as high.
            EXPECT_EQ(tile->GetIcon().width(), 2 * size) << "the proportions are kept";
        }
    }
    // The item's own copy of the icon comes before the file of its name.
    QFile file(cases[0].Filename);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    item->GetIconData()->SetBase64String(QString::fromLatin1(file.readAll().toBase64()));
    // No file of this name exists and the last case left the tile without an icon, so an icon
    // appearing now can come only from the embedded data.
    item->SetIconFilename(folder.filePath(QStringLiteral("gone.png")));
    SettleGUI();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !tile->GetIcon().isNull(); }));

    cart->SetOptions(TCartwallItemOptions{TCartwallItemOption::cioNoIcon});
    // The cart's option wins over the cartwall's coShowIcons and over the embedded data, and it
    // counts at once, without waiting for events.
    EXPECT_TRUE(tile->GetIcon().isNull()) << "the cart's own option";
}
