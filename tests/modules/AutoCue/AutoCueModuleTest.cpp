/*
 * Starts a whole instance on a temporary root with the program's own module list and asks its
 * factory what the modules put there. Pages turns the entries found under one key into lines of
 * text, so that two keys can be checked alike and a failing check can print what was there
 * instead. The instance is then finalized and released, and its end is waited for.
 */
#include "modules/AutoCue/AutoCueModule.h"

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The class names and paths of the pages registered under TKey.
template <class TKey>
QStringList Pages(TOndalisInstance& iInstance) {
    QStringList pages;
    for (const IFactoryClassPtr& entry : iInstance.GetFactory().GetClasses<TKey>()) {
        const auto adapter = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(entry);
        const auto page = std::dynamic_pointer_cast<IConfigPageAdapter>(entry);
        // An entry must be a form adapter, for the class name, and a page adapter, for the path.
        // One that lacks either is skipped, so it shows up as a missing line.
        if (adapter && page)
            pages << adapter->GetFormClass().ClassName() + QStringLiteral(" ") + page->GetPath();
    }
    return pages;
}

// The program's module list gives the settings window and the configuration utility the
// module's two pages, and the factory its engine.
TEST(AutoCueModuleTest, TheProgramsModulesRegisterTheEngineAndBothSettingsPages) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    EXPECT_FALSE(instance->GetFactory().GetClasses<IAutoCueEngine>().empty());
    for (const QStringList& pages :
         {Pages<IRuntimeConfigPage>(*instance), Pages<IConfigPageAdapter>(*instance)}) {
        EXPECT_TRUE(pages.contains("TAutoCueConfigPageForm Miscellaneous\\Auto Cue"))
            << pages.join('|').toStdString();
        EXPECT_TRUE(pages.contains("TNormalizationConfigPageForm Miscellaneous\\Normalization"))
            << pages.join('|').toStdString();
    }
    instance->Finalize();
    // The end object is fetched while the instance still exists; after the reset there is no way
    // left to ask for it.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

} // namespace
