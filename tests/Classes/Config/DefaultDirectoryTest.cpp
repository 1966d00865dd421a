/*
 * Checks how a purpose's default folder is read from the configuration and how a path given by the
 * user is completed with it. The purpose's enum key, without its prefix, is the name of the
 * configuration entry.
 */
#include "Classes/Config/DefaultDirectory.h"

#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(DefaultDirectory, ConfiguredFolderByThePurposesKey) {
    auto config = std::make_shared<TTestConfiguration>();
    config->Set("defaultdirectories", "DefaultDirectories", "OpenPlaylist", "/lists");
    config->Set("defaultdirectories", "DefaultDirectories", "RunScript", "/scripts/");
    EXPECT_EQ(GetDefaultDirectory(config, TDefaultDirectory::ddOpenPlaylist, "/default"), "/lists");
    // Only two purposes are configured above, so this one falls back to the folder passed in.
    EXPECT_EQ(GetDefaultDirectory(config, TDefaultDirectory::ddSavePlaylist, "/default"), "/default");
    EXPECT_EQ(TEnum<TDefaultDirectory>::ToKey(TDefaultDirectory::ddSchedulerLoadList), "SchedulerLoadList");

    auto instance = MakeTestInstance(config);
    struct Case {
        TDefaultDirectory purpose;
        QString path, resolved;
    };
    // A relative path is joined to the purpose's folder with exactly one slash, whether or not the
    // folder ends in one. An absolute path, an empty path and a purpose without a configured
    // folder come back unchanged.
    const Case cases[] = {
        {TDefaultDirectory::ddRunScript, "start.kxs", "/scripts/start.kxs"},
        {TDefaultDirectory::ddOpenPlaylist, "sub/day.kxp", "/lists/sub/day.kxp"},
        {TDefaultDirectory::ddOpenPlaylist, "/abs/day.kxp", "/abs/day.kxp"},
        {TDefaultDirectory::ddOpenPlaylist, "", ""},
        {TDefaultDirectory::ddSavePlaylist, "day.kxp", "day.kxp"},
    };
    const QString currentBefore = QDir::currentPath();
    for (const Case& c : cases)
        EXPECT_EQ(ResolveInDefaultDirectory(instance, c.purpose, c.path), c.resolved) << c.path.toStdString();
    EXPECT_EQ(QDir::currentPath(), currentBefore) << "the process's current directory is never changed";
}
