/*
 * Checks the page that manages custom screen objects, by adding, disabling and deleting entries
 * and saving after that. The page works on its own object list in memory, and SavePermanently
 * turns that list into numbered ScreenObject sections. A second list, loaded fresh from the same
 * configuration, shows what a starting main window would get.
 */
#include "GUI/Settings/GUI/ScreenObjectsConfigPageForm.h"

#include "Classes/Object/Factory.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Settings/ConfigPageFixture.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"

namespace {

class ScreenObjectsConfigPageFormTest : public ConfigPageFixture<TScreenObjectsConfigPageForm> {
protected:
    // The factory has to know both window classes before a page or list is loaded, since the
    // configuration names an object by its type alone. They are also the two classes the page
    // offers for adding.
    void SetUp() override {
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IToolWindow>(TTimeToolWindowForm::FormClass().CreateAdapter(), 0);
        factory.RegisterClass<IToolWindow>(TLEDClockToolWindowForm::FormClass().CreateAdapter(), 0);
    }
    // The screen objects as the main window reads them when it starts.
    std::shared_ptr<TToolWindowList> AsTheMainWindowReadsThem() {
        auto list = CreateObject<TToolWindowList>(fInstance);
        list->LoadFromConfiguration();
        return list;
    }
    // Reduces a list to its type names in order, enough to see which objects it holds and where.
    static QStringList Types(const IConfigObjectListPtr& iList) {
        QStringList types;
        for (int i = 0; i < iList->GetCount(); ++i)
            types << iList->GetConfigObject(i)->GetObjectClassID();
        return types;
    }
};

TEST_F(ScreenObjectsConfigPageFormTest, ThePageEditsTheScreenObjectsTheMainWindowMakesAtItsStart) {
    fConfig->Set("screenobjects", "ScreenObject0", "Type", "LEDClock");
    fConfig->Set("screenobjects", "ScreenObject0", "Enabled", "on");
    TScreenObjectsConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "GUI\\Custom Screen Objects");
    // This is the page's own list, held by reference, so changes made through it are edits of the
    // page.
    const IConfigObjectListPtr& list = page.GetConfigObjectList();
    ASSERT_EQ(Types(list), QStringList({"LEDClock"}));
    EXPECT_EQ(page.GetTreeView()->model()->rowCount(), 1);
    ASSERT_EQ(page.GetAddClasses().size(), 2u);
    EXPECT_TRUE(page.GetAddAction()->isEnabled());

    // Class 0 is the Time window. The new object goes to the end and so becomes ScreenObject1 when
    // it is saved.
    page.AddObjectOfClass(0);
    ASSERT_EQ(Types(list), QStringList({"LEDClock", "Time"}));
    list->GetConfigObject(0)->SetEnabled(false);
    // Nothing is written before the page saves.
    EXPECT_EQ(Types(AsTheMainWindowReadsThem()), QStringList({"LEDClock"}));

    page.SavePermanently();
    const auto read = AsTheMainWindowReadsThem();
    EXPECT_EQ(Types(read), QStringList({"LEDClock", "Time"}));
    EXPECT_FALSE(read->GetConfigObject(0)->GetEnabled());
    EXPECT_EQ(Stored("screenobjects", "ScreenObject1", "Type"), "Time");

    // Removing one leaves no section of it behind.
    list->Delete(0);
    page.SavePermanently();
    EXPECT_EQ(Types(AsTheMainWindowReadsThem()), QStringList({"Time"}));
    EXPECT_EQ(Stored("screenobjects", "ScreenObject1", "Type"), "absent");
}

} // namespace
