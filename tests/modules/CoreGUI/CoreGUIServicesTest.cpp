/*
 * Starts the program's full module list and uses the CoreGUI module as its windows would: it asks
 * for the album art service, extracts a cover from a small MP4 file built in memory, and looks up
 * the script plug-in in the factory. It then takes the instance down step by step to see that
 * nothing keeps it alive.
 */
#include "app/ModuleOrder.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Modules/CoreGUIModuleInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "modules/ModuleTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Builds one atom: a big-endian length, the four-character type, then the content. The length
// counts its own 8 header bytes, so "ftyp" with the 4 bytes "M4A " gets 12. A "meta" atom has four
// more bytes ahead of its children. Nested calls build the tree from the inside out.
QByteArray Mp4Atom(const char* iType, const QByteArray& iContent) {
    const QByteArray content = qstrcmp(iType, "meta") == 0 ? QByteArray(4, '\0') + iContent : iContent;
    QByteArray size(4, '\0');
    qToBigEndian(std::uint32_t(content.size() + 8), size.data());
    return size + iType + content;
}

// The services that the windows ask the program's module list for: the album art service of the
// playlist views, kept from the module's initialisation to its finalisation, and the GUI's plug-in
// of the background scripts.
TEST(CoreGUIServicesTest, TheModuleListServesAlbumArtAndTheNotificationPlugin) {
    QTemporaryDir root;
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + QLatin1Char('/'), QString(), QString(),
                                                         QString(), ProgramModules());
    instance->Initialize();
    ICoreGUIModulePtr module = FindModule<ICoreGUIModule>(instance);
    ASSERT_TRUE(module);
    IAlbumArtServicePtr service = module->GetAlbumArtService();
    ASSERT_TRUE(service);

    // The escape \x89 ends at the P, which is no hex digit. The text holds no zero byte, at which
    // the conversion to QByteArray would stop.
    const QByteArray picture = "\x89PNG not really, but the bytes are what counts";
    const QByteArray data = Mp4Atom("data", QByteArray::fromHex("0000000E00000000") + picture);
    const QString song = QDir(root.path()).filePath("song.m4a");
    {
        // The block closes the file, and so writes it out, before the service reads it.
        QFile file(song);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Mp4Atom("ftyp", "M4A ") +
                   Mp4Atom("moov", Mp4Atom("udta", Mp4Atom("meta", Mp4Atom("ilst", Mp4Atom("covr", data))))));
    }
    QString mimeType;
    IInlineDataPtr cover;
    ASSERT_TRUE(service->ExtractArtwork(song, mimeType, cover));
    EXPECT_EQ(mimeType, "image/png");
    EXPECT_EQ(cover->AsString(), picture);
    EXPECT_TRUE(QFile::exists(QDir(root.path()).filePath("AlbumArt.db")));

    EXPECT_TRUE(ClassIDs(instance->GetFactory().GetClasses(InterfaceID<INotificationScriptPlugin>()))
                    .contains("CoreGUINotificationScriptPlugin"));

    cover.reset();
    service.reset();
    instance->Finalize();
    EXPECT_FALSE(module->GetAlbumArtService()) << "the service goes with the module";
    module.reset();
    // Taken while the instance is still referenced; it outlives the instance and reports when that
    // is gone.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
