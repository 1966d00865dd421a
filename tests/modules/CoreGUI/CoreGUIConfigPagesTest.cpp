/*
 * Checks which configuration pages the settings window and the configuration utility are offered,
 * and in which order. The window's pages are the factory classes under the key IRuntimeConfigPage,
 * the utility's those under IConfigPageAdapter, and the tests compare the paths read from both
 * lists. One test loads the program's full module list and checks relative order, one loads a
 * single module and pins its exact lists, and one opens the modules page and compares its rows
 * with the loaded modules. An instance has to be initialized before its factory is queried.
 */
#include "app/ModuleOrder.h"
#include "modules/CoreGUI/CoreGUIModule.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/Settings/ConfigPageOutline.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "modules/ModuleTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Keeps the order in which the factory returns the classes, which is what the tests are about. The
// cast result is used unchecked, so an entry under either key must implement IConfigPageAdapter.
template <class TKey>
QStringList PagePaths(IFactory& iFactory) {
    QStringList paths;
    for (const IFactoryClassPtr& entry : iFactory.GetClasses<TKey>())
        paths << std::dynamic_pointer_cast<IConfigPageAdapter>(entry)->GetPath();
    return paths;
}

// The paths of iWanted in the order in which they come in iPaths; -1 for one missing.
std::vector<qsizetype> Positions(const QStringList& iPaths, const QStringList& iWanted) {
    // The result has one entry per wanted path, in the order of iWanted: for the paths A, B, C and
    // the wanted C, X it is 2, -1.
    std::vector<qsizetype> result;
    for (const QString& path : iWanted)
        result.push_back(iPaths.indexOf(path));
    return result;
}

// Checks relative order for the most part, so other modules may place pages between the ones named
// here.
TEST(CoreGUIConfigPagesTest, TheProgramsModulesOfferTheCorePagesToEachHostInTheirOrder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    IFactory& factory = instance->GetFactory();

    const QStringList window = PagePaths<IRuntimeConfigPage>(factory);
    const QStringList utility = PagePaths<IConfigPageAdapter>(factory);
    // The doubled backslash is a single one in the path, where it separates the branch from the
    // page.
    const QStringList inBoth = {"Advanced\\Data Folders", "Miscellaneous\\File Import",
                                "Miscellaneous\\File Management", "Miscellaneous\\Settings"};
    const QStringList utilityOnly = {"Miscellaneous\\Passwords", "GUI\\Progress Bar",
                                     "Miscellaneous\\System Log"};
    const std::vector<qsizetype> inWindow = Positions(window, inBoth);
    // Sorted positions with a first one of at least 0 also prove that no page is missing. A gap in
    // the middle, as in 5, -1, 7, breaks the sorting; a gap at the front, as in -1, 5, 7, passes
    // the sorting but fails the second condition.
    EXPECT_TRUE(std::is_sorted(inWindow.begin(), inWindow.end()) && inWindow.front() >= 0)
        << window.join(", ").toStdString();
    for (const QString& path : utilityOnly)
        EXPECT_FALSE(window.contains(path)) << path.toStdString();
    // The concatenation also demands that the three utility pages come before the four shared
    // ones.
    const std::vector<qsizetype> inUtility = Positions(utility, utilityOnly + inBoth);
    EXPECT_TRUE(std::is_sorted(inUtility.begin(), inUtility.end()) && inUtility.front() >= 0)
        << utility.join(", ").toStdString();
    // The cartwall pages follow the file extensions page, in the utility only.
    const QStringList cartwall = {"Cartwall\\General", "Cartwall\\Options", "Cartwall\\Favorites"};
    const qsizetype extensions = utility.indexOf("Miscellaneous\\File Extensions");
    // With -1 the slice below would start at index 0 and compare unrelated pages, so the test
    // stops here.
    ASSERT_GE(extensions, 0) << utility.join(", ").toStdString();
    // Stricter than the position checks: the three pages must follow directly, with nothing
    // between them.
    EXPECT_EQ(utility.mid(extensions + 1, cartwall.size()), cartwall) << utility.join(", ").toStdString();
    for (const QString& path : cartwall)
        EXPECT_FALSE(window.contains(path)) << path.toStdString();
    // The main window's, the browser's, the options', the features' and the modules' pages, in
    // this order after the file extensions; the window has the options and the modules.
    const QStringList later = {
        "Miscellaneous\\File Extensions",  "GUI\\General",     "GUI\\Browser", "Miscellaneous\\Options",
        "Miscellaneous\\Runtime Features", "Advanced\\Modules"};
    const std::vector<qsizetype> laterInUtility = Positions(utility, later);
    EXPECT_TRUE(std::is_sorted(laterInUtility.begin(), laterInUtility.end()) && laterInUtility.front() >= 0)
        << utility.join(", ").toStdString();
    const std::vector<qsizetype> laterInWindow =
        Positions(window, {"Miscellaneous\\File Extensions", "Miscellaneous\\Options", "Advanced\\Modules"});
    EXPECT_TRUE(std::is_sorted(laterInWindow.begin(), laterInWindow.end()) && laterInWindow.front() >= 0)
        << window.join(", ").toStdString();
    for (const char* path : {"GUI\\General", "GUI\\Browser", "Miscellaneous\\Runtime Features"})
        EXPECT_FALSE(window.contains(path)) << path;
    // The repository, screen object, cue editor, default directory and standard attribute
    // pages follow the file extensions in the utility; only the last also serves the window.
    const QStringList latePages = {
        "Miscellaneous\\File Extensions",     "Miscellaneous\\File Repository",
        "GUI\\Custom Screen Objects",         "GUI\\Cue Editor",
        "Miscellaneous\\Default Directories", "Miscellaneous\\Standard Attributes"};
    const std::vector<qsizetype> late = Positions(utility, latePages);
    EXPECT_TRUE(std::is_sorted(late.begin(), late.end()) && late.front() >= 0)
        << utility.join(", ").toStdString();
    // Leaves out the first and the last entry, which the window has too; of the six paths, indexes
    // 1 to 4 are checked.
    for (qsizetype i = 1; i + 1 < latePages.size(); ++i)
        EXPECT_FALSE(window.contains(latePages[i])) << latePages[i].toStdString();
    EXPECT_GT(window.indexOf("Miscellaneous\\Standard Attributes"),
              window.indexOf("Miscellaneous\\File Extensions"))
        << window.join(", ").toStdString();
    // Completes the comparison above, which would also hold if the file extensions page were
    // missing at -1.
    EXPECT_GE(window.indexOf("Miscellaneous\\File Extensions"), 0);
    // One adapter object per key.
    for (const IFactoryClassPtr& entry : factory.GetClasses<IRuntimeConfigPage>())
        for (const IFactoryClassPtr& other : factory.GetClasses<IConfigPageAdapter>())
            EXPECT_NE(entry, other);

    // The end object must be taken before the reset, as it is reached through the instance. The
    // wait then shows whether the local pointer was the last owner.
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

// The module's own pages, as it registers them: the settings window's tree and the
// configuration utility's list come in the order of their trees.
TEST(CoreGUIConfigPagesTest, TheModuleRegistersItsPagesInTheOrderOfEachHostsTree) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid() && QDir(root.path()).mkpath(QStringLiteral("config")));
    const auto instance = InstanceWithModule<TCoreGUIModule>(root.path(), QStringLiteral("CoreGUI"));
    // The number after # is the page's place in the registered list, and the indented lines are
    // pages within a branch. Modules is registered as #11 but stands right after Data Folders #5,
    // because both belong to Advanced; a branch heading has no number.
    EXPECT_EQ(PlacedConfigPages(PagePaths<IRuntimeConfigPage>(instance->GetFactory())),
              (QStringList{"Audio Devices #0", "Databases #1", "Remote Control #2", "Actions #3",
                           "Logging #4", "Advanced", "  Data Folders #5", "  Modules #11", "Miscellaneous",
                           "  File Import #6", "  File Management #7", "  Settings #8",
                           "  File Extensions #9", "  Options #10", "  Standard Attributes #12"}));
    // The utility's list is compared flat and in full, so a page added, removed or moved in the
    // module has to be changed here as well. Logging comes before Actions here, while the window
    // has them the other way round.
    EXPECT_EQ(PagePaths<IConfigPageAdapter>(instance->GetFactory()),
              (QStringList{"Audio Devices",
                           "Databases",
                           "Remote Control",
                           "Logging",
                           "Actions",
                           "Miscellaneous\\Serial Ports",
                           "Miscellaneous\\Passwords",
                           "GUI\\Progress Bar",
                           "Miscellaneous\\System Log",
                           "Advanced\\Data Folders",
                           "Miscellaneous\\File Import",
                           "Miscellaneous\\File Management",
                           "Miscellaneous\\Settings",
                           "Miscellaneous\\File Extensions",
                           "Cartwall\\General",
                           "Cartwall\\Options",
                           "Cartwall\\Favorites",
                           "GUI\\General",
                           "GUI\\Browser",
                           "Miscellaneous\\Options",
                           "Miscellaneous\\Runtime Features",
                           "Advanced\\Modules",
                           "Miscellaneous\\File Repository",
                           "GUI\\Custom Screen Objects",
                           "GUI\\Cue Editor",
                           "Miscellaneous\\Default Directories",
                           "Miscellaneous\\Standard Attributes"}));
    instance->Finalize();
}

TEST(CoreGUIConfigPagesTest, TheModulesPageListsTheModulesTheInstanceLoadedByName) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    // Pairs of ID and description, taken from the instance itself, so the test needs no fixed list
    // of modules.
    std::vector<std::pair<QString, QString>> loaded;
    const IModuleListPtr modules = instance->GetModules();
    for (int i = 0; i < modules->GetCount(); ++i)
        loaded.emplace_back(modules->GetItem(i)->GetID(), modules->GetItem(i)->GetDescription());
    // With a single module the check of the order would prove nothing.
    ASSERT_GT(loaded.size(), 1u);
    // Pairs sort by ID first and by description for equal IDs; the page has to show its rows in
    // this same order.
    std::sort(loaded.begin(), loaded.end());

    IConfigPageAdapterPtr modulesPage;
    for (const IFactoryClassPtr& entry : instance->GetFactory().GetClasses<IRuntimeConfigPage>())
        if (auto adapter = std::dynamic_pointer_cast<IConfigPageAdapter>(entry);
            adapter->GetPath() == "Advanced\\Modules")
            modulesPage = adapter;
    ASSERT_TRUE(modulesPage);
    {
        // The form has no parent, so the unique_ptr owns it. The enclosing block destroys it
        // before the instance is finalized and its end is awaited.
        std::unique_ptr<TBaseConfigPageForm> page(modulesPage->CreateForm(nullptr, instance, true));
        // The list is found by its object name, so renaming the widget makes the test stop at the
        // next line.
        auto* list = page->findChild<QTreeWidget*>(QStringLiteral("lvModules"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->headerItem()->text(0), "Name");
        EXPECT_EQ(list->headerItem()->text(1), "Description");
        // Equal counts are required before the loop, which uses the row number as an index into
        // loaded.
        ASSERT_EQ(list->topLevelItemCount(), int(loaded.size()));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            EXPECT_EQ(list->topLevelItem(i)->text(0), loaded[i].first);
            EXPECT_EQ(list->topLevelItem(i)->text(1), loaded[i].second);
        }
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Nothing to write.
        page->Save();
        page->SavePermanently();
        // Checked after both ways of saving, so neither of them may have created the section.
        EXPECT_FALSE(
            instance->GetConfig()->SectionExists(QStringLiteral("Ondalis"), QStringLiteral("Modules")));
    }

    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
