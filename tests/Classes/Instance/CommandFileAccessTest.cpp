/*
 * Checks which file names CommandFileName lets through and which reason it gives for a refusal.
 * The fixture lays out three temporary folders: the instance's root, the one configured for
 * opening playlists, and one that belongs to neither. An accepted name comes back as a full path
 * with an empty reason, a refused one as an empty string with the reason filled in. A
 * configuration switch then admits URLs without admitting more local files.
 */
#include "Classes/Instance/CommandFileAccess.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/TestInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CommandFileAccessTest : public testing::Test {
protected:
    void SetUp() override {
        QDir(fRoot.path()).mkpath(QStringLiteral("lists"));
        for (const QString& name :
             {Root("desk.kxd"), Root("lists/a.m3u"), Elsewhere("b.m3u"), Playlists("c.m3u")}) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
        // The link lies inside the root but its target does not. Its refusal below shows that the
        // target decides, not the text of the path.
        ASSERT_TRUE(QFile::link(Elsewhere("b.m3u"), Root("link.m3u")));
        // The instance exists by now, so this setting counts only because it is read after the
        // instance was made.
        fConfig->Set(QStringLiteral("defaultdirectories"), QStringLiteral("DefaultDirectories"),
                     QStringLiteral("OpenPlaylist"), fPlaylists.path());
    }
    void TearDown() override { ReleaseInstance(fInstance); }

    // The canonical path matches the resolved names that come back, even where the temporary
    // folder is itself reached through a link.
    QString Root(const char* iName) const { return QDir(fRoot.path()).canonicalPath() + '/' + iName; }
    QString Elsewhere(const char* iName) const {
        return QDir(fElsewhere.path()).canonicalPath() + '/' + iName;
    }
    QString Playlists(const char* iName) const {
        return QDir(fPlaylists.path()).canonicalPath() + '/' + iName;
    }

    QTemporaryDir fRoot;
    QTemporaryDir fElsewhere;
    QTemporaryDir fPlaylists;
    // Declared before the instance, which is constructed from it and from the path of fRoot.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig, fRoot.path());
};

TEST_F(CommandFileAccessTest, OnlyLocalFilesInTheConfiguredFoldersPass) {
    struct TCase {
        QString Name;
        QString Result;
        QString Reason;
    };
    // Relative names start at the root. A file need not exist, as new.kxd shows, but its folder
    // must. A ".." is refused even where it would lead back to desk.kxd, and "dbserver:1234"
    // counts as a URL because of its colon.
    const TCase cases[] = {
        {Root("desk.kxd"), Root("desk.kxd"), {}},
        {QStringLiteral("lists/a.m3u"), Root("lists/a.m3u"), {}},
        {Root("new.kxd"), Root("new.kxd"), {}},
        {Playlists("c.m3u"), Playlists("c.m3u"), {}},
        {Elsewhere("b.m3u"), {}, QStringLiteral("outside the allowed folders")},
        {Root("link.m3u"), {}, QStringLiteral("outside the allowed folders")},
        {QStringLiteral("lists/../desk.kxd"), {}, QStringLiteral("the path leaves its folder")},
        {Root("nowhere/x.m3u"), {}, QStringLiteral("the folder does not exist")},
        {QStringLiteral("http://example.org/a.m3u"), {}, QStringLiteral("URLs are not allowed")},
        {QStringLiteral("dbserver:1234"), {}, QStringLiteral("URLs are not allowed")},
        {QStringLiteral("file:///etc/passwd"), {}, QStringLiteral("URLs are not allowed")},
        {QStringLiteral("  "), {}, QStringLiteral("no file name")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // A fresh string for each case, so that an earlier reason cannot pass for this one.
        QString reason;
        EXPECT_EQ(CommandFileName(fInstance, c.Name, reason), c.Result);
        EXPECT_EQ(reason, c.Reason);
    }
}

TEST_F(CommandFileAccessTest, URLsPassOnlyWhenTheConfigurationAllowsThem) {
    fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Commands"), QStringLiteral("AllowURLs"),
                 QStringLiteral("on"));
    QString reason;
    EXPECT_EQ(CommandFileName(fInstance, QStringLiteral("http://example.org/a.m3u"), reason),
              QStringLiteral("http://example.org/a.m3u"));
    EXPECT_EQ(CommandFileName(fInstance, Elsewhere("b.m3u"), reason), QString())
        << "local files stay confined";
}

} // namespace
