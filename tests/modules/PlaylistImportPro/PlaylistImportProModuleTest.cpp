#include "modules/PlaylistImportPro/PlaylistImportProModule.h"

#include "Classes/Object/Factory.h"
#include "DB/Access/LineBasedDBExporter.h"
#include "modules/ModuleTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PlaylistImportProModule, RegistersTheImportersAndLibraryExportersOfOtherSystems) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance =
        InstanceWithModule<TPlaylistImportProModule>(root.path(), QStringLiteral("PlaylistImportPro"));
    EXPECT_EQ(instance->GetModules()->GetItem(0)->GetDescription(),
              "Professesional 3rd party product import/export");
    IFactory& factory = instance->GetFactory();
    const QStringList importers = ClassIDs(factory.GetClasses<IPlaylistImporter>());
    for (const char* id : {"TPI", "Powergold", "MusicMaster", "MusicGen", "Ukimedia", "Zillenbiller",
                           "DigASImport", "CarmenCommercial"})
        EXPECT_TRUE(importers.contains(QString::fromLatin1(id))) << id;
    EXPECT_EQ(ClassIDs(factory.GetClasses<IDBExporter>()),
              (QStringList{"Powergold", "MusicMaster", "MusicGen"}));
}
