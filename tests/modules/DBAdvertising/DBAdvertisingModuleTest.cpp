/*
 * Tests of the advertising module inside a fully started instance that has the program's module
 * list and an empty temporary folder as its root. They check what the module adds to the factory,
 * then send its two item kinds through XML and back: the template position with its block number,
 * and the playlist container with database, slot and block. The last step asks the module to
 * refresh a container whose database the instance does not know, and expects an error that leaves
 * the counts at zero.
 */
#include "modules/DBAdvertising/DBAdvertisingModule.h"
#include "modules/ModuleTestSupport.h"

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Scheduling/AdContainerPlaylistItem.h"
#include "DB/Templates/DBTemplate.h"
#include "Playlist/Model/Playlist.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's module list, as the "db" mode and the playout load it.
class DBAdvertisingModuleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
    }
    // The end object has to be fetched while the instance pointer is still held. Wait comes after
    // the reset, because a reference kept here would itself keep the instance alive; the objects
    // local to a test body are already gone by now.
    void TearDown() override {
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
    IFactory& Factory() { return fInstance->GetFactory(); }

    // Declared before the instance, so the folder is removed only after the instance pointer has
    // been destroyed.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
};

TEST_F(DBAdvertisingModuleTest, OffersAdvertisingToTemplatesPlaylistsAndConnections) {
    const auto module = FindModule<IDBAdvertisingModule>(fInstance->GetModules());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetID(), "DBAdvertising");
    EXPECT_EQ(module->GetDescription(), "Advertising/Traffic Scheduling");
    EXPECT_NE(FindModule<IAdvertisingUpdater>(fInstance->GetModules()), nullptr);
    EXPECT_TRUE(ClassIDs(Factory().GetClasses<IPlaylistItem>()).contains("AdContainer"));
    EXPECT_TRUE(ClassIDs(Factory().GetClasses<IDBTemplateItem>()).contains("Advertising"));
    EXPECT_TRUE(CreateObject<TDBConnectionLite>(fInstance)->AdvertisingModuleAvailable());
}

TEST_F(DBAdvertisingModuleTest, TheAdvertisingPositionKeepsItsBlockNumberAsItWasGiven) {
    const auto item = Factory().CreateObjectByClassID<IDBTemplateItem>("Advertising");
    ASSERT_NE(item, nullptr);
    // An untouched item writes no Block attribute, although reading the field gives 1: the default
    // stays implicit in the XML.
    EXPECT_EQ(item->GetXML(false), "<DBTemplateItem Class=\"Advertising\"/>");
    EXPECT_EQ(item->GetField("Block").toInt(), 1);
    for (const IFactoryClassPtr& itemClass : Factory().GetClasses<IDBTemplateItem>()) {
        if (itemClass->GetClassID() == "Advertising") {
            EXPECT_EQ(itemClass->GetClassColor(), RGBColor(180, 216, 231));
        }
    }

    const auto hour = CreateObject<TDBTemplate>(fInstance);
    // Blocks 0 and 200 are there to show that loading neither clamps a number nor replaces it with
    // the default of 1.
    hour->LoadFromXML(
        CreateXMLDocFromXML("<DBTemplate><DBTemplateItem Class=\"Advertising\" Block=\"3\"/>"
                            "<DBTemplateItem Class=\"Advertising\" Block=\"0\"/>"
                            "<DBTemplateItem Class=\"Advertising\" Block=\"200\"/></DBTemplate>")
            ->GetDocumentElement());
    ASSERT_EQ(hour->GetCount(), 3);
    for (const auto& [index, block] : {std::pair(0, 3), std::pair(1, 0), std::pair(2, 200)})
        EXPECT_EQ(hour->GetItem(index)->GetField("Block").toInt(), block) << index;
    // Takes the other storage path, Save and Load, and compares the XML of both templates, which
    // covers all three positions at once.
    const auto again = CreateObject<TDBTemplate>(fInstance);
    again->Load(hour->Save(0));
    EXPECT_EQ(again->GetXML(false), hour->GetXML(false));
}

TEST_F(DBAdvertisingModuleTest, AnAdvertisingContainerComesBackFromAPlaylistWithItsDatabaseSlotAndBlock) {
    const auto container = Factory().CreateObjectByClassID<IPlaylistItem>("AdContainer");
    ASSERT_NE(std::dynamic_pointer_cast<IAdContainerPlaylistItem>(container), nullptr);
    EXPECT_EQ(container->GetTitle(), "Advertising");
    EXPECT_EQ(container->GetItemType(), TPlaylistItemType::pitAdvertising);
    container->SetField("AdDatabase", "OndalisDB:main");
    container->SetField("AdSlot", EncodeDateTime(QDate(2026, 3, 2), QTime(7, 0)));
    container->SetField("AdBlock", 2);
    const auto playlist = CreateObject<TPlaylist>(fInstance);
    playlist->Add(container);
    const QString xml = playlist->GetXML(false);
    EXPECT_TRUE(xml.contains("AdDatabase=\"OndalisDB:main\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("AdBlock=\"2\"")) << xml.toStdString();

    // A second playlist is filled from the text alone, so whatever it holds must have gone through
    // the XML.
    const auto loaded = CreateObject<TPlaylist>(fInstance);
    loaded->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    ASSERT_EQ(loaded->GetCount(), 1);
    // The cast shows that loading created the advertising class again and not just some playlist
    // item with the same fields.
    const auto back = std::dynamic_pointer_cast<IAdContainerPlaylistItem>(loaded->GetItem(0));
    ASSERT_NE(back, nullptr);
    // Compared as a number without tolerance: the slot's date and time must survive the conversion
    // to text and back exactly.
    EXPECT_EQ(back->GetField("AdSlot").toDouble(), EncodeDateTime(QDate(2026, 3, 2), QTime(7, 0)));
    EXPECT_EQ(loaded->GetXML(false), xml);

    // The module's refresh asks the instance for the container's database.
    int inspected = -1;
    int changed = -1;
    try {
        FindModule<IAdvertisingUpdater>(fInstance->GetModules(), true)
            ->UpdateAdvertisingContainers(loaded, inspected, changed);
        // Reached only if the call returns normally; without it a refresh that throws nothing
        // could pass unnoticed.
        ADD_FAILURE() << "refreshed a container of a database that is not configured";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown database: OndalisDB:main");
    }
    // Both counts started at -1, so 0 and 0 prove that the call had reset them before it threw.
    EXPECT_EQ(std::pair(inspected, changed), std::pair(0, 0));
}

} // namespace
