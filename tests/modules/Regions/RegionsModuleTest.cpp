/*
 * Checks the regionalization module inside the real program: what it registers, its settings page,
 * the item page of a region container and the dialog of the template position. Tests that need
 * regions either name them through the fixture before Start or type them into the settings page,
 * and a changed list shows after Stop and another Start. Forms are mostly created directly and
 * confirmed with OkClicked, while the configuration utility runs as a whole and is worked from a
 * timer. The region list begins with "Common", which has no tab, so tab 0 stands for region 1 and
 * tab 1 for region 2.
 */
#include "modules/Regions/RegionContainerDBTemplateItemConfigForm.h"
#include "modules/Regions/RegionContainerEditPlaylistItemPageForm.h"
#include "modules/Regions/RegionsConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "DB/GUI/Templates/EditDBTemplateData.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "GUI/Settings/ConfigUtility/ConfigForm.h"
#include "modules/Regions/RegionsFixture.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class RegionsModuleTest : public RegionsFixture {
protected:
    // None of these tests writes the audio file named here, so title and duration are set by hand.
    IPlaylistItemPtr File(const QString& iTitle) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename(fRoot.filePath(iTitle + ".wav"));
        item->SetDuration(60);
        return item;
    }
    // What another program hands over when it drags these items: the playlist's own format.
    std::unique_ptr<QMimeData> Dragged(const QStringList& iTitles) {
        const auto playlist = CreateObject<TPlaylist>(fInstance);
        for (const QString& title : iTitles)
            playlist->Add(File(title));
        auto data = std::make_unique<QMimeData>();
        data->setData(ClipboardRegisterFormat(cPlaylistClipboardFormatName), playlist->GetXML(true).toUtf8());
        return data;
    }
    // A drop from another program onto iWidget; whether it was taken.
    static bool DropOnto(QWidget* iWidget, const QMimeData& iData) {
        // Both events go straight to the widget, so no real mouse drag is needed. sendEvent
        // handles them before it returns and does not take them over, which is why they can live
        // on the stack and iData has to last no longer than this call.
        const QPoint point(2, 2);
        QDragEnterEvent enter(point, Qt::CopyAction, &iData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(iWidget, &enter);
        QDropEvent drop(QPointF(point), Qt::CopyAction, &iData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(iWidget, &drop);
        // The drop is sent even after a refused enter, so a refusal at either point has to count
        // as not taken.
        return enter.isAccepted() && drop.isAccepted();
    }
    static QStringList TabTexts(const QTabBar& iTabs) {
        QStringList texts;
        for (int i = 0; i < iTabs.count(); ++i)
            texts << iTabs.tabText(i);
        return texts;
    }
    static QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
    static QStringList ClassIDs(const std::vector<IFactoryClassPtr>& iClasses) {
        QStringList ids;
        for (const IFactoryClassPtr& entry : iClasses)
            ids << entry->GetClassID();
        return ids;
    }
    // Collects the addresses of the form classes and skips entries that are not form adapters. A
    // page is then recognised by comparing with the address of its own FormClass(), with no need
    // to create the form.
    static std::vector<const TInstanceFormClass*> FormClasses(const std::vector<IFactoryClassPtr>& iClasses) {
        std::vector<const TInstanceFormClass*> forms;
        for (const IFactoryClassPtr& entry : iClasses)
            if (const auto* adapter = dynamic_cast<const TBaseInstanceFormAdapter*>(entry.get()))
                forms.push_back(&adapter->GetFormClass());
        return forms;
    }
};

// The program's module list brings the region container as an item of every kind of list,
// the template position the generator builds it from, and their pages, each found where
// the windows look for it.
TEST_F(RegionsModuleTest, TheModuleListRegistersTheContainerThePositionAndTheirPages) {
    Start();
    // Every match is collected instead of stopping at the first, so a module listed twice would
    // give two descriptions and fail the comparison.
    QStringList modules;
    const IModuleListPtr list = fInstance->GetModules();
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItem(i)->GetID() == "Regions")
            modules << list->GetItem(i)->GetDescription();
    EXPECT_EQ(modules, QStringList{"Regionalization support"});
    IFactory& factory = fInstance->GetFactory();
    EXPECT_TRUE(ClassIDs(factory.GetClasses<IPlaylistItem>()).contains("RegionContainer"));
    EXPECT_TRUE(ClassIDs(factory.GetClasses<IAddablePlaylistItem>()).contains("RegionContainer"));
    EXPECT_TRUE(ClassIDs(factory.GetClasses<IDBAddablePlaylistItem>()).contains("RegionContainer"));
    // Being listed under the class ID is not enough: the object made from it must also offer the
    // container interface.
    EXPECT_NE(std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(
                  factory.CreateObjectByClassID<IPlaylistItem>("RegionContainer")),
              nullptr);
    const auto position = factory.CreateObjectByClassID<IDBTemplateItem>("RegionContainer");
    ASSERT_NE(std::dynamic_pointer_cast<IRegionContainerDBTemplateItem>(position), nullptr);
    const auto* form =
        dynamic_cast<const TBaseInstanceFormAdapter*>(FindConfigFormAdapter(fInstance, position).get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(&form->GetFormClass(), &TRegionContainerDBTemplateItemConfigForm::FormClass());
    const auto itemPages = FormClasses(factory.GetClasses<IEditPlaylistItemPageAdapter>());
    EXPECT_NE(
        std::find(itemPages.begin(), itemPages.end(), &TRegionContainerEditPlaylistItemPageForm::FormClass()),
        itemPages.end());
    QStringList paths;
    for (const IFactoryClassPtr& entry : factory.GetClasses<IConfigPageAdapter>())
        if (const auto page = std::dynamic_pointer_cast<IConfigPageAdapter>(entry))
            paths << page->GetPath();
    // Counting, where a plain search would do for presence, also catches a page that is registered
    // twice.
    EXPECT_EQ(paths.count("Regionalization"), 1) << paths.join(", ").toStdString();
    // The running program's settings window does not offer it: the list is read at start only.
    const auto runtimePages = FormClasses(factory.GetClasses<IRuntimeConfigPage>());
    EXPECT_EQ(std::find(runtimePages.begin(), runtimePages.end(), &TRegionsConfigPageForm::FormClass()),
              runtimePages.end());
}

// As a new station would: the configuration utility on a fresh root folder, the names typed
// into its page "Regionalization" and saved; the next start has them as its regions, and the
// pages show one tab per region.
TEST_F(RegionsModuleTest, TheUtilitysPageNamesTheRegionsOfTheNextStart) {
    Start();
    bool saved = false;
    QString shown;
    QTimer watch;
    // The utility runs inside the RunMainWindowClass call further down, so its window is worked
    // from this timer, which polls until the window is ready.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* utility = dynamic_cast<TConfigForm*>(window);
            // A pass does nothing until the first show is done, and nothing while a modal dialog
            // such as the import question is open. The flag keeps the work to a single pass,
            // although the timer goes on firing every 10 ms.
            if (!utility || !utility->isVisible() || !utility->IsFirstShowDone() ||
                QApplication::activeModalWidget() || saved)
                continue;
            // Set before the work starts: should one of the actions below process events, the
            // timer can fire again, and a second pass must not begin in the middle of the first.
            saved = true;
            for (QTreeWidgetItemIterator it(utility->GetTree()); *it; ++it)
                if ((*it)->text(0) == QStringLiteral("Regionalization"))
                    utility->GetTree()->setCurrentItem(*it);
            TRegionsConfigPageForm* page = nullptr;
            for (TBaseConfigPageForm* each : utility->GetPages())
                if (auto* regions = dynamic_cast<TRegionsConfigPageForm*>(each))
                    page = regions;
            if (!page)
                return;
            // Read before the names are typed, so that it holds what a fresh folder shows.
            shown = page->memRegions->toPlainText();
            page->memRegions->setPlainText("North\nSouth\n");
            utility->GetSaveButton()->click();
            return;
        }
    });
    watch.start(10);
    // A fresh root folder has no configuration yet: the import is offered, and declined.
    TModalScript steps({[](QWidget* iDialog) {
        // A dialog without a No button is closed instead, so that an unexpected one does not keep
        // the run waiting.
        if (auto* no = FindChildWithText<QPushButton>(iDialog, QStringLiteral("No")))
            no->click();
        else
            iDialog->close();
    }});
    ASSERT_TRUE(
        RunMainWindowClass(fInstance, QStringLiteral("config"), fInstance->GetFactory().CreateStrings()));
    // The handler refers to this test's local variables and looks at all top-level windows, so it
    // is stopped before the forms further down are made.
    watch.stop();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    // "Common" is there without any configuration. It takes index 0, so a named region's index in
    // this list equals its region number.
    EXPECT_EQ(Regions(), QStringList{"Common"}) << "the running list stays";
    Stop();

    Start();
    // The typed text ended with a line break, yet no third, empty region follows.
    EXPECT_EQ(Regions(), (QStringList{"Common", "North", "South"}));
    {
        const std::unique_ptr<TEditPlaylistItemForm> dialog(CreateInstanceForm<TEditPlaylistItemForm>(
            nullptr, fInstance,
            fInstance->GetFactory().CreateObjectByClassID<IPlaylistItem>("RegionContainer"), nullptr));
        TRegionContainerEditPlaylistItemPageForm* page = nullptr;
        for (TBaseEditPlaylistItemPageForm* each : dialog->GetPages())
            if (auto* regions = dynamic_cast<TRegionContainerEditPlaylistItemPageForm*>(each))
                page = regions;
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(dialog->IsPageVisible(page));
        EXPECT_EQ(TabTexts(*page->tcRegionContainer), (QStringList{"North", "South"}));
    }
    // The form below is given the address of this object, so it is declared first and outlives the
    // form.
    TEditDBTemplateData data;
    const auto position = fInstance->GetFactory().CreateObjectByClassID<IDBTemplateItem>("RegionContainer");
    const std::unique_ptr<TRegionContainerDBTemplateItemConfigForm> form(
        CreateInstanceForm<TRegionContainerDBTemplateItemConfigForm>(nullptr, fInstance, &data, position));
    EXPECT_EQ(TabTexts(*form->tcRegion), (QStringList{"North", "South"}));
}

// The stored list is replaced as a whole; a blank line is written as it stands and ends the
// list that the next start reads.
TEST_F(RegionsModuleTest, TheMemoReplacesTheSectionAndABlankLineEndsTheNextList) {
    NameRegions({"East", "West", "Hills", "Coast"});
    Start();
    {
        const std::unique_ptr<TRegionsConfigPageForm> page(
            CreateInstanceForm<TRegionsConfigPageForm>(nullptr, fInstance, false));
        EXPECT_EQ(page->memRegions->toPlainText(), "East\nWest\nHills\nCoast");
        // Three lines replace four names on purpose: if the keys were overwritten one by one,
        // Item4=Coast would be left behind and show in the check below.
        page->memRegions->setPlainText("North\n\nSouth");
        page->SavePermanently();
        fInstance->GetConfig()->Flush();
    }
    EXPECT_EQ(fInstance->GetConfig()->ReadSectionValues(cMainCategory, "Regions")->Join("|"),
              "Item1=North|Item2=|Item3=South");
    Stop();
    Start();
    // Item2 is empty, so reading ends there and Item3=South is not reached.
    EXPECT_EQ(Regions(), (QStringList{"Common", "North"}));
}

// The item properties of a region container as an operator uses them: each region's tab
// shows that region's list, which takes the rows dragged from another list; the filler
// takes one item from another program and the first of the rows of a list of the program.
TEST_F(RegionsModuleTest, EachRegionsTabEditsItsListAndTheFillerTakesOneItem) {
    NameRegions({"North", "South"});
    Start();
    const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(
        fInstance->GetFactory().CreateObjectByClassID<IPlaylistItem>("RegionContainer"));
    ASSERT_NE(container, nullptr);
    // Region 1 gets an item while region 2 stays empty, so the lists behind the two tabs can be
    // told apart.
    container->GetContent(1)->Add(File("North news"));
    const auto library = CreateObject<TPlaylist>(fInstance);
    for (const char* title : {"South news", "South weather"})
        library->Add(File(title));
    // This view stands for another list of the program and serves both drops below: its rows into
    // region 2, then the filler.
    TTextPlaylistTreeView source(nullptr, library, QString(), fInstance);
    {
        const std::unique_ptr<TEditPlaylistItemForm> dialog(
            CreateInstanceForm<TEditPlaylistItemForm>(nullptr, fInstance, container, nullptr));
        TRegionContainerEditPlaylistItemPageForm* page = nullptr;
        for (TBaseEditPlaylistItemPageForm* each : dialog->GetPages())
            if (auto* regions = dynamic_cast<TRegionContainerEditPlaylistItemPageForm*>(each))
                page = regions;
        ASSERT_NE(page, nullptr);
        dialog->show();
        const auto& pages = dialog->GetPages();
        // The page's position in GetPages() is used as the tab index, which relies on the tabs
        // having the same order as that list.
        dialog->GetPageControl()->setCurrentIndex(
            int(std::find(pages.begin(), pages.end(), page) - pages.begin()));
        ASSERT_TRUE(ProcessEventsUntil([&] { return page->isVisible(); }));
        // The dialog edits a clone. Until OK the changes are followed on the clone's lists, while
        // the container is expected to stay as it was.
        const auto clone = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(dialog->GetClonedItem());
        ASSERT_NE(clone, nullptr);

        // Region 1's tab first, holding the clone's own list.
        EXPECT_EQ(page->tcRegionContainer->currentIndex(), 0);
        // Compared by pointer: the view has to work on the clone's list itself, since edits to a
        // separate list would not reach the clone.
        EXPECT_EQ(page->GetContentView()->GetList(), clone->GetContent(1));
        EXPECT_EQ(Titles(clone->GetContent(1)), QStringList{"North news"});
        page->tcRegionContainer->setCurrentIndex(1);
        EXPECT_EQ(page->GetContentView()->GetList(), clone->GetContent(2));
        // Both rows stay selected in the source after this drop, and the filler drop further down
        // uses the same view.
        source.selectAll();
        // No target row is given, and the two rows arrive in the empty list in their own order.
        page->GetContentView()->DropOn(&source, nullptr, nullptr, TDropMode::dmNowhere, Qt::NoModifier);
        EXPECT_EQ(Titles(clone->GetContent(2)), (QStringList{"South news", "South weather"}));
        EXPECT_EQ(container->GetContent(2)->GetCount(), 0) << "the item changes only on OK";

        EXPECT_EQ(page->edFiller->text(), "(Drag and drop an item here)");
        EXPECT_FALSE(page->btnFillerEdit->isEnabled());
        EXPECT_FALSE(page->btnFillerClear->isEnabled());
        // Two items from another program are refused altogether, leaving no filler, whereas rows
        // of the program's own list further down are accepted and the first one is taken.
        EXPECT_FALSE(DropOnto(page->edFiller, *Dragged({"Bed one", "Bed two"})));
        EXPECT_EQ(page->GetFiller(), nullptr);
        EXPECT_TRUE(DropOnto(page->edFiller, *Dragged({"Bed one"})));
        EXPECT_EQ(page->edFiller->text(), "Bed one");
        EXPECT_TRUE(page->btnFillerClear->isEnabled());
        page->btnFillerClear->click();
        EXPECT_EQ(page->GetFiller(), nullptr);
        // Rows of the program's own list: the first of them.
        EXPECT_TRUE(page->CanDropFiller(&source, nullptr));
        page->DropFiller(&source, nullptr);
        ASSERT_NE(page->GetFiller(), nullptr);
        EXPECT_EQ(page->edFiller->text(), "South news");
        // The pointers must differ, because editing a filler that was the library's own item would
        // change the library too.
        EXPECT_NE(page->GetFiller(), library->GetItem(0)) << "a copy";
        EXPECT_TRUE(page->btnFillerEdit->isEnabled());

        EXPECT_EQ(page->cbAutoFillMethod->currentText(), "Silence");
        // Picked by its caption. The check for afmFillerFadeOut after the block ties that caption
        // to the stored value.
        page->cbAutoFillMethod->setCurrentIndex(
            page->cbAutoFillMethod->findText("Use filler (fade out at end)"));
        // Carries the clone's state over to the container. The checks after the block read the
        // container once the dialog is gone, so they see what was really handed over.
        dialog->OkClicked();
    }
    EXPECT_EQ(Titles(container->GetContent(1)), QStringList{"North news"});
    EXPECT_EQ(Titles(container->GetContent(2)), (QStringList{"South news", "South weather"}));
    ASSERT_NE(container->GetFiller(), nullptr);
    EXPECT_EQ(container->GetFiller()->GetTitle(), "South news");
    EXPECT_EQ(container->GetAutoFillMethod(), TAutoFillMethod::afmFillerFadeOut);
}

// The position's dialog keeps a number per region while the tabs change and writes them all
// on OK, with the container's fields.
TEST_F(RegionsModuleTest, ThePositionsDialogMapsEachRegionsTabToASubPlaylist) {
    NameRegions({"North", "South"});
    Start();
    const auto position = std::dynamic_pointer_cast<IRegionContainerDBTemplateItem>(
        fInstance->GetFactory().CreateObjectByClassID<IDBTemplateItem>("RegionContainer"));
    // Region 2 starts with a stored number that its tab has to show, while region 1 is left
    // unmapped and reads as 0.
    position->SetSubPlaylist(2, 1);
    TEditDBTemplateData data;
    data.SubPlaylists = std::make_shared<TStringsAdapter>();
    // A sub-playlist's number is its index in this list: 0 is Master, 1 is North news and 2 is
    // South news. An unmapped region therefore shows Master.
    for (const char* name : {"Master", "North news", "South news"})
        data.SubPlaylists->Add(name);
    const std::unique_ptr<TRegionContainerDBTemplateItemConfigForm> form(
        CreateInstanceForm<TRegionContainerDBTemplateItemConfigForm>(nullptr, fInstance, &data, position));
    form->show();
    EXPECT_EQ(form->pcPages->tabText(form->pcPages->indexOf(form->tsContent)), "Content");
    EXPECT_EQ(form->cbCategory->count(), 3);
    EXPECT_EQ(form->cbCategory->currentText(), "Master");
    EXPECT_EQ(form->cbAutoFillMethod->currentText(), "Silence");
    form->tcRegion->setCurrentIndex(1);
    EXPECT_EQ(form->cbCategory->currentText(), "North news");
    // Qt emits activated when a user picks an entry, not when code sets the index, so the signal
    // is sent by hand on the next line to let the form record the choice.
    form->cbCategory->setCurrentIndex(2);
    Q_EMIT form->cbCategory->activated(2);
    // Switching away and back later shows that the choice is kept per region: the one combo box
    // serves both tabs, and its current entry is replaced on each change.
    form->tcRegion->setCurrentIndex(0);
    EXPECT_EQ(form->cbCategory->currentText(), "Master");
    form->cbCategory->setCurrentIndex(1);
    Q_EMIT form->cbCategory->activated(1);
    form->tcRegion->setCurrentIndex(1);
    EXPECT_EQ(form->cbCategory->currentText(), "South news");
    form->edTitle->setText("Regional news");
    // The enum value is used as the row, which relies on the box listing the methods in the order
    // of the enum. The afmNone check after OK would fail if the two drifted apart.
    form->cbAutoFillMethod->setCurrentIndex(int(TAutoFillMethod::afmNone));
    EXPECT_EQ(position->GetSubPlaylist(1), 0) << "nothing before OK";
    form->OkClicked();
    // Region 1 goes from 0 to 1 and region 2 from 1 to 2. The numbers differ, so swapped regions
    // or a write of the visible tab alone would be noticed.
    EXPECT_EQ(position->GetSubPlaylist(1), 1);
    EXPECT_EQ(position->GetSubPlaylist(2), 2);
    EXPECT_EQ(position->GetTitle(), "Regional news");
    EXPECT_EQ(position->GetAutoFillMethod(), TAutoFillMethod::afmNone);
}

} // namespace
