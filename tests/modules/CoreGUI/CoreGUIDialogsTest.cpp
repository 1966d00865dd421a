/*
 * Checks which dialog the program picks to edit an action, a cue item or a standard attribute.
 * With the full module list loaded, objects are created through the factory or directly,
 * FindConfigFormAdapter chooses an adapter for each, and the class name of the adapter's form is
 * compared with the expected one.
 */
#include "app/ModuleOrder.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/InstanceFormClass.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Cues/CueData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The module list registers the core's dialogs; of equal scores the one registered first
// edits the object.
TEST(CoreGUIDialogsTest, EachCoreObjectIsEditedByItsOwnDialog) {
    QTemporaryDir root;
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + QLatin1Char('/'), QString(), QString(),
                                                         QString(), ProgramModules());
    instance->Initialize();
    // Yields "none" when no adapter is found or the adapter is of another type, so a missing
    // dialog shows up as a readable mismatch instead of a null access.
    const auto dialogFor = [&](const IInterfacePtr& iObject) {
        const auto adapter =
            std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(instance, iObject));
        return adapter ? adapter->GetFormClass().ClassName() : QStringLiteral("none");
    };
    // Pairs of the action's class ID and the form class expected for it. Related actions may share
    // a form, as PlayStream and InsertStream do.
    const std::pair<const char*, const char*> actions[] = {
        {"PlayFile", "TBaseFileActionConfigForm"},
        {"LoadPlaylist", "TBaseFileActionConfigForm"},
        {"ActionContainer", "TActionListActionConfigForm"},
        {"EmergencyActionContainer", "TActionListActionConfigForm"},
        {"PlayNetworkFile", "TURLActionConfigForm"},
        {"PlayStream", "TStreamActionConfigForm"},
        {"InsertStream", "TStreamActionConfigForm"},
        {"ComPortSend", "TComPortActionConfigForm"},
        {"DownloadFile", "TDownloadFileActionConfigForm"},
        {"ExecuteCommand", "TExecuteCommandActionConfigForm"},
        {"DatabaseLoadPlaylist", "TDatabasePlaylistActionConfigForm"},
        {"DatabaseInsertAndPlayPlaylist", "TDatabasePlaylistActionConfigForm"},
    };
    for (const auto& [classID, dialog] : actions) {
        // Adds the class ID to a failure message, since the loop checks every pair on the same
        // line.
        SCOPED_TRACE(classID);
        const IInterfacePtr action =
            instance->GetFactory().CreateObjectByClassID(InterfaceID<IAction>(), QString::fromUtf8(classID));
        EXPECT_EQ(dialogFor(action), dialog);
    }
    EXPECT_EQ(dialogFor(CreateObject<TTrackCueDataItem>(instance)), "TTrackCueDataItemConfigForm");
    // This cue item is expected to get the base form, unlike the track cue above, which has one of
    // its own.
    EXPECT_EQ(dialogFor(CreateObject<TEOFWarningCueDataItem>(instance)), "TBaseCueDataItemConfigForm");
    EXPECT_EQ(dialogFor(CreateObject<TStandardAttribute>(instance)), "TStandardAttributeConfigForm");

    // Finalize comes first, then the end object is taken, and then the pointer is dropped; the
    // wait fails if an adapter or object still holds the instance after ten seconds.
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
