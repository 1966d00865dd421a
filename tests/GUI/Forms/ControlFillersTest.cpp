/*
 * Tests the helpers that fill menus, combo boxes and lists, grey out group boxes and pick a
 * configuration dialog for an object. Four small classes with different categories feed the menu
 * builder. A scoring adapter with a fixed answer stands for a configuration dialog, so the choice
 * among several can be checked without opening a window. The tests share no state, and the dialog
 * test makes its own instance.
 */
#include "GUI/Forms/ControlFillers.h"

#include "GUI/Browsers/BrowserCommand.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"

#include "Classes/Object/Factory.h"
#include "Classes/Storage/SerializableObject.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Shares its category with TFillerD, though the two are not neighbours in the list the menu is
// built from.
class TFillerA : public TSerializableObject {
    ONDALIS_OBJECT(TFillerA, TSerializableObject, ClassDescriptionAttribute("Alpha"),
                   ClassCategoryAttribute("Files"))
public:
    using TSerializableObject::TSerializableObject;
};
class TFillerB : public TSerializableObject {
    // Has no category, so its entry belongs directly in the menu. The dialog test also uses it as
    // the object to configure.
    ONDALIS_OBJECT(TFillerB, TSerializableObject, ClassDescriptionAttribute("Bravo"))
public:
    using TSerializableObject::TSerializableObject;
};
class TFillerC : public TSerializableObject {
    ONDALIS_OBJECT(TFillerC, TSerializableObject, ClassDescriptionAttribute("Charlie"),
                   ClassCategoryAttribute("Net"))
public:
    using TSerializableObject::TSerializableObject;
};
class TFillerD : public TSerializableObject {
    ONDALIS_OBJECT(TFillerD, TSerializableObject, ClassDescriptionAttribute("Delta"),
                   ClassCategoryAttribute("Files"))
public:
    using TSerializableObject::TSerializableObject;
};

// Gives the captions in display order. A submenu appears as one entry with its own title.
QStringList Captions(const QMenu& iMenu) {
    QStringList result;
    for (const QAction* action : iMenu.actions())
        result.append(action->text());
    return result;
}

// Scores the objects by a fixed table and counts the dialogs it shows.
class TScoringAdapter : public TFactoryClassAdapter, public IConfigFormAdapter {
public:
    // The adapters all carry TFillerA's class type, so they differ only in the score and the
    // answer passed in here.
    TScoringAdapter(int iScore, bool iConfirm)
        : TFactoryClassAdapter(TFillerA::ClassType()), fScore(iScore), fConfirm(iConfirm) {}
    // Ignores the object, which lets these adapters compete for a TFillerB as well.
    int SupportsObject(const IInterfacePtr&) override { return fScore; }
    bool PreConfigureObject(const IInstanceDataPtr&, const IInterfacePtr&, void*) override { return true; }
    bool ConfigureObject(const IInstanceDataPtr&, const IInterfacePtr&, void*) override {
        // Counted before the answer is returned, so a dialog that is declined counts as shown too.
        ++fShown;
        return fConfirm;
    }
    QWidget* CreateEmbeddedConfigForm(QWidget*, const IInstanceDataPtr&, const IInterfacePtr&,
                                      void*) override {
        return nullptr;
    }
    int fScore;
    bool fConfirm;
    int fShown = 0;
};

} // namespace

// The input order is Alpha, Bravo, Charlie, Delta. Alpha and Delta gather under Files, Charlie
// goes under Net, and Bravo follows the categories although it came second.
TEST(ControlFillersTest, FactoryClassMenusPutCategoriesFirst) {
    const std::vector<IFactoryClassPtr> classes{
        TFillerA::ClassType().CreateAdapter(), TFillerB::ClassType().CreateAdapter(),
        TFillerC::ClassType().CreateAdapter(), TFillerD::ClassType().CreateAdapter()};
    QMenu menu;
    // An entry from earlier use, which the builder has to remove: it is missing from the captions
    // below.
    menu.addAction(QStringLiteral("old entry"));
    std::vector<int> clicked;
    BuildFactoryClassMenu(menu, classes, [&](int iIndex) { clicked.push_back(iIndex); });
    EXPECT_EQ(Captions(menu),
              (QStringList{QStringLiteral("Files"), QStringLiteral("Net"), QStringLiteral("Bravo")}));
    // Only the entry of a category has a submenu. For a plain entry this would be null.
    QMenu* files = menu.actions()[0]->menu();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(Captions(*files), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Delta")}));
    files->actions()[1]->trigger();
    menu.actions()[2]->trigger();
    // The callback gets the position in the class list and not in the menu: Delta is second under
    // Files but has index 3, and Bravo is third in the menu but has index 1.
    EXPECT_EQ(clicked, (std::vector<int>{3, 1}));
}

TEST(ControlFillersTest, ComboBoxesAndListsOfFixedChoices) {
    QComboBox timings;
    FillTimingComboBox(timings);
    // The count is asserted because the text and icon checks rely on valid indexes. Index 4 is the
    // last entry.
    ASSERT_EQ(timings.count(), 5);
    EXPECT_EQ(timings.itemText(1), QStringLiteral("Hard fixed time"));
    EXPECT_FALSE(timings.itemIcon(4).isNull());

    QComboBox types;
    FillItemTypeComboBox(types);
    ASSERT_EQ(types.count(), 32);
    EXPECT_EQ(types.itemText(0), QStringLiteral("(not set)"));
    // First and last entries are checked together with the count of 32, so a missing or extra type
    // in between would show.
    EXPECT_EQ(types.itemText(31), QStringLiteral("Custom 3"));
    EXPECT_FALSE(types.itemIcon(16).isNull());

    QStringList formats;
    FillTimeFormatList(formats);
    EXPECT_EQ(formats, (QStringList{QStringLiteral("hh:n!n:ss"), QStringLiteral("hh:n!n:ss.u"),
                                    QStringLiteral("hh:n!n:ss.zzz"), QStringLiteral("hh:nn:ss"),
                                    QStringLiteral("nn:s!s"), QStringLiteral("nn:s!s.u")}));

    // These include names that do not follow from the enumerator's spelling alone, such as the
    // slash in SHOW/HIDE.
    EXPECT_EQ(ListControlCommandName(TBrowserCommand::bcFocus), QStringLiteral("FOCUS"));
    EXPECT_EQ(ListControlCommandName(TBrowserCommand::bcCursorRight), QStringLiteral("CURSOR RIGHT"));
    EXPECT_EQ(ListControlCommandName(TBrowserCommand::bcShowHide), QStringLiteral("SHOW/HIDE"));
    EXPECT_EQ(ListControlCommandName(TBrowserCommand::bcInsertBottom), QStringLiteral("INSERT BOTTOM"));
}

// The color is read from the disabled group after disabling and from the active group after
// enabling, as a palette keeps a separate color for each state.
TEST(ControlFillersTest, GroupBoxesGreyTheirTitleWhenDisabled) {
    QGroupBox box(QStringLiteral("Options"));
    SetGroupBoxEnabled(box, false);
    EXPECT_FALSE(box.isEnabled());
    EXPECT_EQ(box.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    SetGroupBoxEnabled(box, true);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
}

// First with no adapter registered, then with four whose scores are 0, 5, 5 and 3.
TEST(ControlFillersTest, TheConfigurationDialogIsTheHighestScoringOne) {
    const auto instance = MakeTestInstance();
    const auto object = CreateObject<TFillerB>(instance);
    EXPECT_EQ(FindConfigFormAdapter(instance, object), nullptr);
    // Nothing to show counts as done.
    EXPECT_TRUE(ShowObjectConfigForm(instance, object, nullptr));
    // A null object is accepted in the same way and does not count as a failure.
    EXPECT_TRUE(ShowObjectConfigForm(instance, nullptr, nullptr));

    const auto unsuitable = std::make_shared<TScoringAdapter>(0, false);
    const auto first = std::make_shared<TScoringAdapter>(5, false);
    // Same score as the first but the opposite answer. If a tie went to the later adapter, the
    // result of ShowObjectConfigForm would be true, so the order of registration matters here.
    const auto sameScore = std::make_shared<TScoringAdapter>(5, true);
    const auto lower = std::make_shared<TScoringAdapter>(3, true);
    for (const auto& adapter : {unsuitable, first, sameScore, lower})
        instance->GetFactory().RegisterClass<IConfigFormAdapter>(adapter, 0);
    EXPECT_EQ(FindConfigFormAdapter(instance, object), first);
    // False is the chosen dialog's own answer passed on, unlike the true returned when there was
    // no dialog.
    EXPECT_FALSE(ShowObjectConfigForm(instance, object, nullptr));
    EXPECT_EQ(first->fShown, 1);
    // A sum of zero means that no other dialog was tried, even after the chosen one declined.
    EXPECT_EQ(sameScore->fShown + lower->fShown + unsuitable->fShown, 0);
}
