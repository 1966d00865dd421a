/*
 * Drives the cartwall window from outside, through remote commands, toolbar buttons, menu entries,
 * tab moves, dropped data and dialogs, then checks the page list of the control against the tabs.
 * A fixture builds the control with its pages first and the window on top of it; a derived one
 * adds helpers for clicks, menus and files. Many changes reach the window through queued work, so
 * tests call Settle and process events before they look. Dialogs block the code that opens them,
 * so their answers are set up beforehand as a list of handlers.
 */
#include "GUI/Cartwall/CartwallForm.h"
#include "GUI/Cartwall/CartwallPageForm.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Object/Factory.h"
#include "GUI/Cartwall/CartwallItemInfo.h"
#include "GUI/Cartwall/CartwallSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/Cartwall/CartwallItemList.h"
#include "Playout/CartwallFixtures.h"

#include <QColorDialog>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

class CartwallFormTest : public CartwallFixture {
protected:
    // MakeCartwall already supplies the first page, so the loop starts at 1: three pages wanted
    // means two added. The pages exist before the window does, which has to pick them up while it
    // is created.
    void MakeWindow(int iWidth, int iHeight, int iPages) {
        MakeCartwall(iWidth, iHeight);
        for (int i = 1; i < iPages; ++i)
            fControl->GetPages()->Add(fControl->CreatePage());
        fForm.reset(CreateInstanceForm<TCartwallForm>(nullptr, fInstance, true,
                                                      std::static_pointer_cast<ICartwallControl>(fControl)));
    }
    // The command may still be on its way to the tabs when this returns, so callers that expect a
    // change wait for it with ProcessEventsUntil.
    void Command(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        Settle();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The window works on the fixture's control, so it goes first, and events left over from
        // it are processed while the base fixture still stands.
        fForm.reset();
        QCoreApplication::processEvents();
        CartwallFixture::TearDown();
    }

    std::unique_ptr<TCartwallForm> fForm;
};

} // namespace

TEST_F(CartwallFormTest, ResizeVerticallyGivesEachRowItsHeight) {
    MakeWindow(3, 2, 1);
    fForm->ResizeVertically();
    EXPECT_EQ(fForm->height(), 265);
}

// Each pattern of the audio types apart, as the dialog reads them: one text of them all
// matched no file.
TEST_F(CartwallFormTest, TheInsertDialogOffersTheAudioFileTypes) {
    // Registered before the window exists, so both types are known whenever it puts the filter
    // together.
    fInstance->GetFactory().RegisterAudioFileExtension(QStringLiteral("flac"));
    fInstance->GetFactory().RegisterAudioFileExtension(QStringLiteral("mp3"));
    MakeWindow(800, 600, 1);
    const QStringList filters = fForm->GetInsertFilesDialog()->nameFilters();
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters.first(), "Audio files (*.flac *.mp3)");
}

TEST_F(CartwallFormTest, NextAndPreviousPageWrapAround) {
    MakeWindow(3, 2, 3);
    QTabWidget* tabs = fForm->GetTabs();
    ASSERT_EQ(tabs->count(), 3);
    // Starting on the last of three pages, next has to go to index 0 and previous from there back
    // to 2.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(fControl->GetActivePage(), fControl->GetPages()->GetItem(2));
    Command(QStringLiteral("CARTWALL NEXT PAGE"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return tabs->currentIndex() == 0; }));
    EXPECT_EQ(fControl->GetActivePage(), fControl->GetPages()->GetItem(0));
    Command(QStringLiteral("CARTWALL PREVIOUS PAGE"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return tabs->currentIndex() == 2; }));
    EXPECT_EQ(fForm->GetActivePageControl(), fControl->GetPages()->GetItem(2));
}

TEST_F(CartwallFormTest, NextPageWithOneTabDoesNothing) {
    MakeWindow(3, 2, 1);
    Command(QStringLiteral("CARTWALL NEXT PAGE"));
    Command(QStringLiteral("CARTWALL PREVIOUS PAGE"));
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 0);
}

TEST_F(CartwallFormTest, OpeningAnOpenPageFileActivatesItsTab) {
    MakeWindow(3, 2, 3);
    // The test writes no such file: OpenPage has to find the name among the open pages and switch
    // from tab 2 to tab 1 without reading anything.
    fControl->GetPages()->GetItem(1)->SetFilename(QStringLiteral("/pages/jingles.kcp"));
    fForm->GetTabs()->setCurrentIndex(2);
    fForm->OpenPage(QStringLiteral("/pages/jingles.kcp"));
    EXPECT_EQ(fForm->GetTabs()->count(), 3);
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 1);
    // The names are compared exactly: another spelling is another file, which must exist.
    EXPECT_ANY_THROW(fForm->OpenPage(QStringLiteral("/pages/Jingles.kcp")));
    EXPECT_EQ(fForm->GetTabs()->count(), 3);
}

TEST_F(CartwallFormTest, TabsFollowThePageList) {
    MakeWindow(3, 2, 2);
    // Held by pointer, because its index changes: adding a page and removing the first turns [0,
    // 1] into [1, new], so this page ends up at tab 0.
    const auto second = fControl->GetPages()->GetItem(1);
    second->SetCaption(QStringLiteral("Jingles"));
    fControl->GetPages()->Add(fControl->CreatePage());
    fControl->GetPages()->Remove(fControl->GetPages()->GetItem(0));
    Settle();
    // Count and caption may arrive in separate steps, so the wait asks for both before the checks
    // go on.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return fForm->GetTabs()->count() == 2 && fForm->GetTabs()->tabText(0) == QStringLiteral("*Jingles");
    })) << fForm->GetTabs()->count()
        << " " << fForm->GetTabs()->tabText(0).toStdString();
    EXPECT_EQ(fForm->PageForm(0)->GetPageControl(), second);
    // A renamed page is a modified one.
    EXPECT_EQ(fForm->GetTabs()->tabText(0), QStringLiteral("*Jingles"));
    EXPECT_EQ(fForm->GetTabs()->tabText(1), QStringLiteral("(Untitled)"));
}

TEST_F(CartwallFormTest, ItemsDroppedBesideThePagesBecomeANewActivePage) {
    MakeWindow(3, 2, 1);
    fForm->resize(570, 400);
    fForm->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->isVisible(); }));
    const auto playlist = CreateObject<TPlaylist>(fInstance);
    playlist->Add(NewItem(QStringLiteral("Sting")));
    QMimeData data;
    data.setData(ClipboardRegisterFormat(cPlaylistClipboardFormatName), playlist->GetXML(true).toUtf8());
    // The toolbar strip at the top is the window's, not a page's.
    const QPoint point(300, 5);
    // QApplication delivers a drop to the widget that took the preceding drag enter, so the enter
    // event has to be sent first.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fForm.get(), &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fForm.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    Settle();
    ASSERT_EQ(fControl->GetPages()->GetCount(), 2);
    const ICartwallPageControlPtr added = fControl->GetPages()->GetItem(1);
    EXPECT_EQ(fControl->GetActivePage(), added);
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 1);
    ASSERT_EQ(added->GetItems()->GetCount(), 1);
    EXPECT_EQ(added->GetItems()->GetItem(0)->GetCaption(), QStringLiteral("Sting"));
}

namespace {

using B = TCartwallToolbarButtons;
using M = TCartwallOnAirMode;

// The window of CartwallFormTest with the operations its toolbar and menus are driven by.
class CartwallWindowTest : public CartwallFormTest {
protected:
    void Click(B iButton) {
        fForm->GetToolbar().GetButton(iButton)->click();
        Settle();
        QCoreApplication::processEvents();
    }
    void Update() {
        Settle();
        QCoreApplication::processEvents();
    }
    // Opens the window's menu as the operator does and triggers the entry of a submenu.
    void TriggerMenu(const QString& iSubmenu, const QString& iEntry) {
        QMenu* menu = fForm->GetPopupMenu();
        // The menu is not popped up; emitting the signal runs whatever the window does just before
        // it opens, so the entries are those an operator would find.
        Q_EMIT menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->menu() && action->text() == iSubmenu)
                for (QAction* entry : action->menu()->actions())
                    if (entry->text() == iEntry) {
                        // Triggering may rebuild the menu, so the loops are left at once and not
                        // continued over its actions.
                        entry->trigger();
                        return;
                    }
        // FAIL leaves this helper, not the calling test, which goes on with its own checks.
        FAIL() << "no entry " << iEntry.toStdString();
    }
    // The page as a page file in the test's folder.
    QString SavePage(const ICartwallPageControlPtr& iPage, const QString& iName) {
        const QString filename = fFolder.filePath(iName);
        iPage->GetXMLDoc()->SaveToFile(filename, true);
        return filename;
    }
    void ClickButton(QWidget* iDialog, const QString& iText) {
        QPushButton* button = FindChildWithText<QPushButton>(iDialog, iText);
        ASSERT_NE(button, nullptr) << iText.toStdString();
        button->click();
    }
    static void ChooseFile(QWidget* iDialog, const QString& iFilename) {
        auto* dialog = qobject_cast<QFileDialog*>(iDialog);
        ASSERT_NE(dialog, nullptr);
        // As the operator types it into the name field.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The name is the one Qt gives the line edit of its own file dialog; a native dialog of
        // the platform has no such child.
        ASSERT_NE(name, nullptr);
        name->setText(iFilename);
        // accept is protected in QFileDialog and public in QDialog, so the call goes through the
        // base; being virtual, it still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    }

    QTemporaryDir fFolder;
};

} // namespace

TEST_F(CartwallWindowTest, TheModeButtonsSwitchAndLightWithTheMode) {
    MakeCartwall(3, 2);
    // The options are set before the window is created, so MakeWindow, which builds control and
    // window in one go, is not used.
    fControl->SetOptions(TCartwallOptions{TCartwallOption::coOnAirButton, TCartwallOption::coPFLButton});
    fForm.reset(CreateInstanceForm<TCartwallForm>(nullptr, fInstance, true,
                                                  std::static_pointer_cast<ICartwallControl>(fControl)));
    // A mode button pressed in its own mode goes to off air, otherwise it goes to its mode: PFL
    // plus the ON AIR button gives on air, on air plus the same button gives off air.
    const struct {
        M From;
        B Pressed;
        M To;
    } cases[] = {
        {M::oamPFL, B::ctbOnAir, M::oamOnAir},    {M::oamOnAir, B::ctbOnAir, M::oamOffAir},
        {M::oamOffAir, B::ctbOnAir, M::oamOnAir}, {M::oamOffAir, B::ctbPFL, M::oamPFL},
        {M::oamPFL, B::ctbPFL, M::oamOffAir},     {M::oamOnAir, B::ctbPFL, M::oamPFL},
    };
    for (const auto& c : cases) {
        fControl->SetOnAirMode(c.From);
        Update();
        Click(c.Pressed);
        EXPECT_EQ(fControl->GetOnAirMode(), c.To)
            << TEnum<M>::ToKey(c.From).toStdString() << " + " << TEnum<B>::ToKey(c.Pressed).toStdString();
        Update();
        EXPECT_EQ(fForm->GetToolbar().GetActive(B::ctbOnAir), c.To == M::oamOnAir);
        EXPECT_EQ(fForm->GetToolbar().GetActive(B::ctbPFL), c.To == M::oamPFL);
    }
}

TEST_F(CartwallWindowTest, TheModeButtonsShowOnlyWithTheirOptions) {
    MakeCartwall(3, 2);
    // An option set without the two toolbar options; Next is shown regardless of them, and
    // Favorites depends on there being favourites instead.
    fControl->SetOptions(TCartwallOptions{TCartwallOption::coShowArtist});
    fForm.reset(CreateInstanceForm<TCartwallForm>(nullptr, fInstance, true,
                                                  std::static_pointer_cast<ICartwallControl>(fControl)));
    EXPECT_FALSE(fForm->GetToolbar().GetVisible(B::ctbOnAir));
    EXPECT_FALSE(fForm->GetToolbar().GetVisible(B::ctbPFL));
    EXPECT_TRUE(fForm->GetToolbar().GetVisible(B::ctbNext));
    EXPECT_FALSE(fForm->GetToolbar().GetVisible(B::ctbFavorites)) << "no favourites";
}

TEST_F(CartwallWindowTest, NextNeedsASequenceAndAModeOtherThanOffAir) {
    MakeWindow(3, 2, 1);
    const auto a = AddCart(QStringLiteral("A"), 0, 0);
    const auto b = AddCart(QStringLiteral("B"), 1, 0);
    Update();
    for (const M mode : {M::oamOffAir, M::oamOnAir, M::oamPFL}) {
        fControl->SetOnAirMode(mode);
        Update();
        EXPECT_FALSE(fForm->GetToolbar().GetEnabled(B::ctbNext)) << "no sequence, " << int(mode);
    }
    const IStringsPtr sequence = fInstance->GetFactory().CreateStrings();
    // B comes before A here although A was placed first on the page, so pressing Next tells the
    // order of the sequence from the order of the places.
    sequence->Add(CartwallItemID(b));
    sequence->Add(CartwallItemID(a));
    fPage->SetSequence(sequence);
    for (const M mode : {M::oamOffAir, M::oamOnAir, M::oamPFL}) {
        fControl->SetOnAirMode(mode);
        Update();
        EXPECT_EQ(fForm->GetToolbar().GetEnabled(B::ctbNext), mode != M::oamOffAir) << int(mode);
    }
    // Calls noted up to here are taken away first, so that nothing from the setup can be mistaken
    // for the effect of the click.
    PlayerOf(a)->TakeCalls();
    PlayerOf(b)->TakeCalls();
    // The loop above ended in PFL mode, in which Next is enabled.
    Click(B::ctbNext);
    EXPECT_EQ(PlayerOf(b)->TakeCalls(), QStringList{QStringLiteral("Click")}) << "the first of the sequence";
    EXPECT_TRUE(PlayerOf(a)->TakeCalls().isEmpty());
}

TEST_F(CartwallWindowTest, TheCurrentCartIsTheLastStartedOfAllPages) {
    MakeWindow(3, 2, 3);
    const auto pages = fControl->GetPages();
    std::vector<std::shared_ptr<TTestCartPlayer>> players;
    for (int i = 0; i < 3; ++i) {
        const auto cart = CreateObject<TAudioCartwallItem>(fInstance, NewItem(QStringLiteral("P%1").arg(i)));
        pages->GetItem(i)->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
        // Adding a cart to a page gives it a player, which is looked up here as the test's own
        // type so that its state and start can be set by hand.
        players.push_back(
            std::dynamic_pointer_cast<TTestCartPlayer>(pages->GetItem(i)->GetPlayerControlOfItem(cart)));
    }
    Update();
    EXPECT_EQ(fForm->GetCurrentItem(), nullptr);
    EXPECT_EQ(fForm->GetCurrentPosition(), 0);
    // Page 2 started first, then page 1, then page 3.
    players[1]->SetState(TPlayerState::psPlaying, 50);
    players[0]->SetState(TPlayerState::psPlaying, 100);
    // The second number is the start, 200 being the latest, so players[2] counts as current even
    // though all three play.
    players[2]->SetState(TPlayerState::psPlaying, 200);
    Settle();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->GetCurrentItem() == players[2]->Item(); }));
    EXPECT_EQ(fForm->GetCurrentPlayerControl(), players[2]);
    // The position comes from the source of the current player, so moving that source must show in
    // the window without any waiting.
    std::dynamic_pointer_cast<TTestSourceControl>(players[2]->GetCurrentSourceControl())->SetPosition(12.5);
    EXPECT_EQ(fForm->GetCurrentPosition(), 12.5);
    // Page 3's cart stops: the latest of the rest is page 1's.
    players[2]->SetState(TPlayerState::psStopped);
    // Of the two still playing, players[0] started at 100 and players[1] at 50, so the first
    // page's cart takes over.
    Settle();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->GetCurrentItem() == players[0]->Item(); }));
}

TEST_F(CartwallWindowTest, ThePageButtonsFollowTheActivePage) {
    MakeWindow(3, 2, 1);
    const auto cart = AddCart(QStringLiteral("A"), 0, 0);
    Update();
    TCartwallToolbar& toolbar = fForm->GetToolbar();
    EXPECT_TRUE(toolbar.GetEnabled(B::ctbSavePage));
    EXPECT_TRUE(toolbar.GetEnabled(B::ctbClosePage));
    // A page with a playing cart cannot be closed, neither by the button nor by its tab.
    PlayerOf(cart)->SetState(TPlayerState::psPlaying, 10);
    Settle();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !toolbar.GetEnabled(B::ctbClosePage); }));
    // The close button of a tab is a widget of its own on the tab bar and has to be disabled as
    // well as the toolbar's.
    QWidget* closeBox = fForm->GetTabs()->tabBar()->tabButton(0, QTabBar::RightSide);
    ASSERT_NE(closeBox, nullptr);
    EXPECT_FALSE(closeBox->isEnabled());
    EXPECT_FALSE(fForm->ClosePage(0));
    EXPECT_EQ(fControl->GetPages()->GetCount(), 1);

    PlayerOf(cart)->SetState(TPlayerState::psStopped);
    Update();
    Click(B::ctbNewPage);
    ASSERT_EQ(fControl->GetPages()->GetCount(), 2);
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 1);
    EXPECT_EQ(fControl->GetActivePage(), fControl->GetPages()->GetItem(1));
    // The new page is unmodified and empty: it goes without a question.
    Click(B::ctbClosePage);
    EXPECT_EQ(fControl->GetPages()->GetCount(), 1);
    EXPECT_EQ(fForm->GetTabs()->count(), 1);
}

TEST_F(CartwallWindowTest, TheColorButtonColoursTheSelectedCartInDesignMode) {
    MakeWindow(3, 2, 1);
    fForm->show();
    const auto cart = AddCart(QStringLiteral("A"), 0, 0);
    Update();
    TCartwallPageForm* page = fForm->PageForm(0);
    // The cart's box on the page may appear later than the cart in the list, so wait before index
    // 0 is used.
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->ItemInfoCount() == 1; }));
    TCartwallItemInfo* info = page->ItemInfo(0);
    // Selected outside design mode the button still stays hidden.
    info->OnSelect(*info);
    EXPECT_FALSE(fForm->GetToolbar().GetVisible(B::ctbColor));
    fForm->SetDesignMode(true);
    EXPECT_TRUE(fForm->GetToolbar().GetVisible(B::ctbColor));
    EXPECT_TRUE(fForm->GetToolbar().GetActive(B::ctbDesignMode));
    EXPECT_TRUE(fForm->GetToolbar().GetEnabled(B::ctbColor));
    const TColor onAir = fForm->GetSkin().ModeColor(M::oamOnAir, TCartwallOnAirModeColor::ccPlayer);
    EXPECT_EQ(fForm->GetToolbar().GetSkin(B::ctbColor).GetColor(TButtonState::bsInactiveHover), onAir)
        << "an item without a colour shows the ON AIR player colour";

    QColor preset;
    TModalScript script({[&](QWidget* iDialog) {
        auto* dialog = qobject_cast<QColorDialog*>(iDialog);
        ASSERT_NE(dialog, nullptr);
        // Read before the colour is changed: the dialog must open with the colour the button
        // showed.
        preset = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    }});
    Click(B::ctbColor);
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_EQ(TColorOfColor(preset), onAir);
    // TColor holds blue in the high byte and red in the low one, so red 12, green 34, blue 56
    // becomes 0x563412.
    EXPECT_EQ(cart->GetPlaylistItem()->GetColor(), TColor(0x563412));
    for (const TButtonState state : {TButtonState::bsInactive, TButtonState::bsActiveHover})
        EXPECT_EQ(fForm->GetToolbar().GetSkin(B::ctbColor).GetColor(state), TColor(0x563412));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Sent to the panel itself, so no cart receives the press and the selection is dropped.
    QApplication::sendEvent(page->GetItemsPanel(), &press);
    EXPECT_FALSE(fForm->GetToolbar().GetEnabled(B::ctbColor)) << "nothing selected";
}

TEST_F(CartwallWindowTest, TheWaveformFillsTheMiddleAndItsPlaceGoesWithoutMovingTheOthers) {
    // Maps each visible button except the waveform to its left edge, so two windows can be
    // compared as a whole, visibility included.
    const auto places = [&] {
        std::map<int, int> result;
        for (int i = 0; i < EnumCount<B>(); ++i)
            if (B(i) != B::ctbWaveform && fForm->GetToolbar().GetVisible(B(i)))
                result[i] = fForm->GetToolbar().GetButtonPanel(B(i))->x();
        return result;
    };
    MakeCartwall(3, 2);
    fControl->SetOptions(TCartwallOptions{TCartwallOption::coOnAirButton, TCartwallOption::coPFLButton});
    const auto make = [&] {
        fForm.reset(CreateInstanceForm<TCartwallForm>(nullptr, fInstance, true,
                                                      std::static_pointer_cast<ICartwallControl>(fControl)));
        fForm->resize(900, 400);
        fForm->show();
        // The toolbar gets its width with the layout, so positions are not read before it has
        // reached the 900 of the window.
        ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->GetToolbarPanel()->width() == 900; }));
    };
    make();
    QWidget* waveform = fForm->GetToolbar().GetButtonPanel(B::ctbWaveform);
    ASSERT_TRUE(fForm->GetToolbar().GetVisible(B::ctbWaveform));
    // right() is the last pixel inside, x plus width minus 1, so adding 1 gives the outer edge;
    // the 4 is the margin between.
    EXPECT_EQ(waveform->geometry().right() + 1 + 4, fForm->GetToolbar().GetButtonPanel(B::ctbOnAir)->x())
        << "the waveform reaches the mode buttons, its margin apart";
    EXPECT_EQ(fForm->GetToolbar().GetButtonPanel(B::ctbNext)->geometry().right() + 1, 900);
    EXPECT_EQ(fForm->GetToolbar().GetButtonPanel(B::ctbOnAir)->width(), 120);
    const auto shown = places();

    // Written before the second window is made, because the setting is expected to take effect
    // when a window is created.
    fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"), QStringLiteral("WaveformVisible"),
                        false);
    // The new window is created before reset destroys the old one, so both exist for a moment on
    // the same control.
    make();
    EXPECT_FALSE(fForm->GetToolbar().GetVisible(B::ctbWaveform));
    EXPECT_EQ(places(), shown);
}

TEST_F(CartwallWindowTest, ClosingAModifiedPageAsksToSaveIt) {
    MakeWindow(3, 2, 2);
    AddCart(QStringLiteral("A"), 0, 0);
    Update();
    ASSERT_TRUE(fPage->GetModified());
    QString question;
    // Makes a handler that records the question and presses the named button. The button text is
    // captured by copy because the handler runs later, when the argument is gone; question is
    // captured by reference so that the test can read it.
    const auto answer = [&](const QString& iButton) {
        return [&, iButton](QWidget* iDialog) {
            auto* message = dynamic_cast<TMessageForm*>(iDialog);
            ASSERT_NE(message, nullptr);
            question = message->Message->text();
            ClickButton(iDialog, iButton);
        };
    };
    {
        // "Yes", then cancelling the save dialog, keeps the page.
        TModalScript script({answer(QStringLiteral("Yes")), [](QWidget* iDialog) { iDialog->close(); }});
        EXPECT_FALSE(fForm->ClosePage(0));
        EXPECT_EQ(script.Done(), 2u);
        EXPECT_EQ(question, QStringLiteral("Cartwall page has been modified. Save it?"));
        EXPECT_EQ(fControl->GetPages()->GetCount(), 2);
    }
    {
        // "Yes" and a file: the page is written, named after the file, and goes.
        const QString filename = fFolder.filePath(QStringLiteral("Morning.kcp"));
        TModalScript script(
            {answer(QStringLiteral("Yes")), [&](QWidget* iDialog) { ChooseFile(iDialog, filename); }});
        // Keeps the page within reach after it has left the list, for the checks that follow.
        const ICartwallPageControlPtr page = fPage;
        EXPECT_TRUE(fForm->ClosePage(0));
        EXPECT_EQ(script.Done(), 2u);
        EXPECT_EQ(page->GetFilename(), filename);
        EXPECT_EQ(page->GetCaption(), QStringLiteral("Morning"));
        EXPECT_FALSE(page->GetModified());
        EXPECT_EQ(fControl->GetPages()->GetCount(), 1);
        // Opening the file again shows what was written: a page with the one cart A, at index 1
        // behind the page that stayed.
        fForm->OpenPage(filename);
        ASSERT_EQ(fControl->GetPages()->GetCount(), 2);
        const ICartwallPageControlPtr loaded = fControl->GetPages()->GetItem(1);
        ASSERT_EQ(loaded->GetItems()->GetCount(), 1);
        EXPECT_EQ(loaded->GetItems()->GetItem(0)->GetCaption(), QStringLiteral("A"));
    }
    {
        // A modified page with a file is asked about by name; "No" closes it unsaved.
        const ICartwallPageControlPtr loaded = fControl->GetPages()->GetItem(1);
        // The new caption marks the page as modified, which is what makes closing it ask.
        loaded->SetCaption(QStringLiteral("Renamed"));
        Update();
        TModalScript script({answer(QStringLiteral("No"))});
        EXPECT_TRUE(fForm->ClosePage(1));
        EXPECT_EQ(question, QStringLiteral("Save changes to %1?").arg(loaded->GetFilename()));
        EXPECT_EQ(fControl->GetPages()->GetCount(), 1);
    }
}

TEST_F(CartwallWindowTest, SaveConfirmationStopsAtTheFirstCancel) {
    MakeWindow(3, 2, 3);
    for (int i = 0; i < 3; ++i)
        fControl->GetPages()->GetItem(i)->SetCaption(QStringLiteral("Page %1").arg(i));
    Update();
    {
        // Three answers are ready but two are used: No for the first page goes on to the second,
        // Cancel there ends the round.
        TModalScript script({[&](QWidget* iDialog) { ClickButton(iDialog, QStringLiteral("No")); },
                             [&](QWidget* iDialog) { ClickButton(iDialog, QStringLiteral("Cancel")); },
                             [&](QWidget* iDialog) { ClickButton(iDialog, QStringLiteral("No")); }});
        EXPECT_FALSE(fForm->SaveConfirmation());
        EXPECT_EQ(script.Done(), 2u) << "the third page is not asked about";
    }
    EXPECT_EQ(fControl->GetPages()->GetCount(), 3) << "the questions close nothing";
    // With the modified marks gone, a question can come from the confirmation option alone.
    for (int i = 0; i < 3; ++i)
        fControl->GetPages()->GetItem(i)->SetModified(false);
    fControl->SetOptions(TCartwallOptions{TCartwallOption::coPageCloseConfirmation});
    AddCart(QStringLiteral("A"), 0, 0);
    Update();
    // Adding the cart modified the page again, so the mark is cleared once more.
    fPage->SetModified(false);
    Update();
    // This one handler covers both calls below: it stays unused during SaveConfirmation and is
    // spent by ClosePage, where No keeps the page.
    TModalScript none({[&](QWidget* iDialog) { ClickButton(iDialog, QStringLiteral("No")); }});
    EXPECT_TRUE(fForm->SaveConfirmation()) << "shutting down asks no close question";
    EXPECT_EQ(none.Done(), 0u);
    // Closing a page with carts does, with the option.
    EXPECT_FALSE(fForm->ClosePage(0));
    EXPECT_EQ(none.Done(), 1u);
    EXPECT_EQ(fControl->GetPages()->GetCount(), 3);
}

TEST_F(CartwallWindowTest, FavouriteFoldersGivePagesThenCartSetsEachSorted) {
    MakeCartwall(3, 2);
    QDir(fFolder.path()).mkpath(QStringLiteral("fav/sub"));
    const QString folder = fFolder.filePath(QStringLiteral("fav"));
    // Bravo is written before Alpha, so the expected order cannot come from the order of writing.
    const QString bravo = SavePage(fPage, QStringLiteral("fav/Bravo.kcp"));
    SavePage(fPage, QStringLiteral("fav/Alpha.kcp"));
    SavePage(fPage, QStringLiteral("fav/Charlie.kxc"));
    // A page in a subfolder, which must not turn up in the menu.
    SavePage(fPage, QStringLiteral("fav/sub/Deeper.kcp"));
    const QString single = SavePage(fPage, QStringLiteral("Single.kcp"));
    // Three favourites, stored before the window is created: a folder, a single file and a file
    // that does not exist.
    fConfig->Set(QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"), QStringLiteral("Item0"),
                 folder);
    fConfig->Set(QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"), QStringLiteral("Item1"),
                 single);
    const QString gone = fFolder.filePath(QStringLiteral("Gone.kcp"));
    fConfig->Set(QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"), QStringLiteral("Item2"), gone);
    fForm.reset(CreateInstanceForm<TCartwallForm>(nullptr, fInstance, true,
                                                  std::static_pointer_cast<ICartwallControl>(fControl)));
    QStringList captions;
    for (QAction* action : fForm->GetFavoritesMenu()->actions())
        captions << action->text();
    // The folder gives three entries, its pages sorted and then the cart set, followed by the two
    // files in their stored order. A missing file is still listed. Captions are filenames without
    // folder and extension.
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                           QStringLiteral("Single"), QStringLiteral("Gone")}));
    EXPECT_EQ(fForm->GetFavorites()->GetItem(1), bravo);
    EXPECT_TRUE(fForm->GetToolbar().GetVisible(B::ctbFavorites));
    fForm->GetFavoritesMenu()->actions().at(1)->trigger();
    ASSERT_EQ(fControl->GetPages()->GetCount(), 2);
    EXPECT_EQ(fControl->GetPages()->GetItem(1)->GetFilename(), bravo);
    EXPECT_EQ(fForm->GetTabs()->currentIndex(), 1);

    // A favourite that has gone is reported to the operator and opens nothing.
    QString message;
    TModalScript script({[&](QWidget* iDialog) {
        auto* form = dynamic_cast<TMessageForm*>(iDialog);
        ASSERT_NE(form, nullptr);
        message = form->Message->text();
        ClickButton(iDialog, QStringLiteral("OK"));
    }});
    // Entry 4 is the missing file; the message has to name its path.
    fForm->GetFavoritesMenu()->actions().at(4)->trigger();
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_TRUE(message.contains(gone)) << message.toStdString();
    EXPECT_EQ(fControl->GetPages()->GetCount(), 2);
}

TEST_F(CartwallWindowTest, DraggingATabMovesItsPageInTheListAndTheDesktop) {
    MakeWindow(3, 2, 3);
    const auto pages = fControl->GetPages();
    for (int i = 0; i < 3; ++i)
        pages->GetItem(i)->SetFilename(QStringLiteral("/pages/%1.kcp").arg(i));
    const ICartwallPageControlPtr third = pages->GetItem(2);
    fForm->GetTabs()->setCurrentIndex(2);
    // What the tab row does when the operator drops the active tab on the first.
    fForm->GetTabs()->tabBar()->moveTab(2, 0);
    Update();
    // The move turned 0, 1, 2 into 2, 0, 1, and the page list, the tabs and the saved XML must
    // agree on it.
    EXPECT_EQ(pages->GetItem(0), third);
    EXPECT_EQ(fForm->PageForm(0)->GetPageControl(), third);
    EXPECT_EQ(fForm->GetTabs()->count(), 3);
    const ISXMLDocumentPtr desktop = fInstance->GetFactory().CreateXMLDocument();
    const ISXMLNodePtr element = fControl->SavePageListAsXML(desktop);
    EXPECT_EQ(element->GetChildNodes()->GetItem(0)->GetAttribute(QStringLiteral("Filename")),
              QStringLiteral("/pages/2.kcp"));
    EXPECT_EQ(element->GetChildNodes()->GetItem(1)->GetAttribute(QStringLiteral("Filename")),
              QStringLiteral("/pages/0.kcp"));
}

TEST_F(CartwallWindowTest, TheMenuSetsNumberingAndOptionsAndLeavesTheToolbarOptions) {
    MakeWindow(3, 2, 1);
    const TCartwallOptions start{TCartwallOption::coOnAirButton, TCartwallOption::coPFLButton};
    fControl->SetOptions(start);
    // The entry is a toggle: the first trigger adds the option, the second takes it away. The
    // whole set is compared, so a change to the two toolbar options would show too.
    TriggerMenu(QStringLiteral("Options"), QStringLiteral("Show artist"));
    TCartwallOptions expected = start;
    expected.Include(TCartwallOption::coShowArtist);
    EXPECT_EQ(fControl->GetOptions(), expected);
    TriggerMenu(QStringLiteral("Options"), QStringLiteral("Show artist"));
    EXPECT_EQ(fControl->GetOptions(), start);
    // The ON AIR button option is in the control's set but must not be offered in this submenu,
    // which is checked by the text of the entries.
    for (QAction* action : fForm->GetPopupMenu()->actions()) {
        if (!action->menu() || action->text() != QStringLiteral("Options"))
            continue;
        for (QAction* entry : action->menu()->actions())
            EXPECT_NE(entry->text(), QStringLiteral("Show ON AIR button in toolbar"));
    }
    TriggerMenu(QStringLiteral("Numbering"), QStringLiteral("Top to bottom"));
    EXPECT_EQ(fControl->GetNumbering(), TCartwallNumbering::cnTopToBottom);
}

TEST_F(CartwallWindowTest, RenamePageTakesTheNewTitle) {
    MakeWindow(3, 2, 1);
    TModalScript script({[](QWidget* iDialog) {
        auto* dialog = qobject_cast<QInputDialog*>(iDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Page title"));
        dialog->setTextValue(QStringLiteral("Drive Time"));
        dialog->accept();
    }});
    // TriggerMenu looks into submenus, and this entry sits at the top level, so the menu is opened
    // and searched by hand.
    QMenu* menu = fForm->GetPopupMenu();
    Q_EMIT menu->aboutToShow();
    QAction* rename = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Rename Page"))
            rename = action;
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(rename->isVisible());
    rename->trigger();
    EXPECT_EQ(fPage->GetCaption(), QStringLiteral("Drive Time"));
}
