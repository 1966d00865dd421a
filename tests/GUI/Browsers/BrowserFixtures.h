#pragma once

// An instance whose factory knows the browser kinds, the playlist files and "mp3" as an
// audio file, with a temporary folder for the files the browsers show.

#include "Classes/Object/Factory.h"
#include "GUI/Browsers/BaseBrowserForm.h"
#include "GUI/Browsers/BrowserClasses.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TBrowserFixture : public ::testing::Test {
protected:
    TBrowserFixture() {
        IFactory& factory = fInstance->GetFactory();
        RegisterPlaylistStorages(factory);
        factory.RegisterAudioFileExtension(QStringLiteral("mp3"));
        RegisterBrowserClasses(factory);
        // The items that playlist files of the tests hold.
        factory.RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(), 0);
    }
    ~TBrowserFixture() override { ReleaseInstance(fInstance); }

    // A file of a few bytes under the folder; its path.
    QString MakeFile(const QString& iName, const QByteArray& iContent = "x") {
        const QString path = fFolder.path() + QLatin1Char('/') + iName;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iContent);
        return path;
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    QTemporaryDir fFolder;
    std::shared_ptr<TInstanceData> fInstance =
        MakeTestInstance(fConfig, fFolder.path() + QStringLiteral("/"));
};

// A browser whose selection is one dummy item titled by its caption, and that notes the
// commands it receives.
class TRecordingBrowser final : public TBaseBrowserForm {
    ONDALIS_FORM(TRecordingBrowser, TBaseBrowserForm, ClassIDAttribute("RecordingBrowser"),
                 ClassDescriptionAttribute("Recording"))
public:
    using TBaseBrowserForm::TBaseBrowserForm;
    ~TRecordingBrowser() override { FormDestroy(); }

    TBrowserImage GetImage() const override { return TBrowserImage::biFile; }
    IPlaylistPtr GetSelection() override {
        const IPlaylistPtr selection = CreateObject<TPlaylist>(fInstance);
        if (fSelectionSize > 0) {
            const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
            item->SetTitle(GetCaption());
            selection->Add(item);
        }
        return selection;
    }
    void ExecuteBrowserCommand(TBrowserCommand iCommand, const QString& iParameters) override {
        fCommands << TEnum<TBrowserCommand>::ToKey(iCommand) + QLatin1Char('|') + iParameters;
    }

    int fSelectionSize = 1;
    QStringList fCommands;
};
