#pragma once

// A main window on made-up playlists: an engine of playlist doubles whose calls the tests
// read, a plain layout of the parts, and an instance that notes its shutdown.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/MainWindow/MainForm.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/Players/OrdinaryPlayerForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/Players/ProgressPanel.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"
#include "GUITestSupport.h"
#include "Playout/Cartwall/CartwallControl.h"
#include "Playout/CartwallFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// What the parts of one start and shutdown did, in order.
struct TShutdownJournal {
    QStringList Events;
};

// An instance that notes its shutdown.
class TJournalInstance final : public TInstanceData {
public:
    TJournalInstance(IConfigurationPtr iConfig, const QString& iRootFolder, TShutdownJournal& iJournal)
        : TInstanceData(std::move(iConfig), iRootFolder), fJournal(iJournal) {}
    QString GetProductName() const override { return QStringLiteral("VELMAR CORAVEL"); }
    void Shutdown() override {
        fJournal.Events << QStringLiteral("Shutdown");
        TInstanceData::Shutdown();
    }
    void Startup() override {
        fJournal.Events << QStringLiteral("Startup");
        TInstanceData::Startup();
    }

private:
    TShutdownJournal& fJournal;
};

// The engine as the main window uses it, on playlist doubles.
class TEngineDouble final : public TUpdateObject, public virtual IEngine {
    ONDALIS_OBJECT(TEngineDouble, TUpdateObject)
public:
    TEngineDouble(IInstanceDataPtr iInstance, TShutdownJournal& iJournal)
        : TUpdateObject(std::move(iInstance)), fJournal(iJournal) {}

    // Playlists of iPlayers players each, numbered as the engine numbers them.
    void AddPlaylists(int iCount, int iPlayers) {
        for (int i = 0; i < iCount; ++i) {
            auto control = CreateObject<TPlaybackControlDouble>(GetInstance());
            control->fIndex = int(fControls.size());
            for (int p = 0; p < iPlayers; ++p) {
                const auto player = control->AddPlayer(QStringLiteral("Player %1").arg(p + 1), 0x00C0C0C0);
                player->fParentIndex = control->fIndex;
            }
            fControls.push_back(control);
        }
    }

    void AddControl(std::shared_ptr<TPlaybackControlDouble> iControl) {
        fControls.push_back(std::move(iControl));
    }

    int GetPlaybackControlCount() override { return int(fControls.size()); }
    IPlaybackControlPtr GetPlaybackControl(int iIndex) override { return fControls.at(std::size_t(iIndex)); }
    ICartwallControlPtr GetCartwallControl() override { return fCartwall; }
    // The players that play or fade, playlist by playlist.
    std::vector<IPlayerControlPtr> GetActivePlayers() override {
        std::vector<IPlayerControlPtr> result;
        for (const auto& control : fControls)
            for (const auto& player : control->fPlayers)
                if (player->GetState() == TPlayerState::psPlaying ||
                    player->GetState() == TPlayerState::psFading)
                    result.push_back(player);
        return result;
    }
    QString GetDesktopFilename() override { return fDesktopFilename; }
    bool GetModified() override { return fModified; }
    void SetModified(bool iValue) override { fModified = iValue; }
    void LoadDesktop(const QString& iFilename) override {
        fCalls << QStringLiteral("LoadDesktop ") + iFilename;
        if (!fLoadError.isEmpty())
            throw Exception(fLoadError);
        fDesktopFilename = iFilename;
        fModified = false;
    }
    void SaveDesktop() override {
        fCalls << QStringLiteral("SaveDesktop");
        if (fDesktopFilename.isEmpty())
            throw Exception(QStringLiteral("Desktop filename is not set."));
        fModified = false;
    }
    void SaveDesktopAs(const QString& iFilename) override {
        fCalls << QStringLiteral("SaveDesktopAs ") + iFilename;
        fDesktopFilename = iFilename;
        fModified = false;
    }
    void NewDesktop() override {
        fCalls << QStringLiteral("NewDesktop");
        fDesktopFilename.clear();
        fModified = false;
    }
    ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr&, bool) override { return nullptr; }
    void LoadFromXML(const ISXMLNodePtr&) override {}
    void AddDesktopPlugin(const IEngineDesktopPluginPtr&) override {}
    void RemoveDesktopPlugin(const IEngineDesktopPluginPtr&) override {}
    void Initialize() override { fJournal.Events << QStringLiteral("Initialize"); }
    void Finalize() override { fJournal.Events << QStringLiteral("Finalize"); }

    std::vector<std::shared_ptr<TPlaybackControlDouble>> fControls;
    ICartwallControlPtr fCartwall;
    QStringList fCalls;
    QString fDesktopFilename;
    bool fModified = false;
    QString fLoadError;

private:
    TShutdownJournal& fJournal;
};

// The parts side by side: per playlist a column of its window over its panels, the screen
// objects in a column on the right, the progress panel above all.
class TTestMainForm final : public TMainForm {
    ONDALIS_FORM(TTestMainForm, TMainForm)
public:
    TTestMainForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TEngineMaker iEngineMaker)
        : TMainForm(iOwner, iInstance, std::move(iEngineMaker)) {}
    ~TTestMainForm() override = default;

    std::vector<TBaseToolWindowForm*> fPlacedToolWindows;
    QWidget* fBrowserArea = nullptr;
    // The file the desktop dialog gives, empty for Cancel.
    QString fDialogAnswer;
    int fDialogs = 0;

    QString AskDesktopFilename(bool) override {
        ++fDialogs;
        return fDialogAnswer;
    }

protected:
    void PlacePlaybackForm(int iIndex) override {
        Columns();
        auto* column = new QWidget(fColumns);
        column->setObjectName(QStringLiteral("Playlist%1").arg(iIndex));
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        fPlaybackForm.back()->setParent(column, Qt::Widget);
        layout->addWidget(fPlaybackForm.back(), 1);
        fColumnsLayout->insertWidget(iIndex, column, 1);
        fPlaylistColumns.push_back(layout);
    }
    void PlacePlayerForm(int iPlaylist, int iPlayer) override {
        TOrdinaryPlayerForm* player = fPlayer[std::size_t(iPlaylist)][std::size_t(iPlayer)];
        player->setParent(fPlaylistColumns[std::size_t(iPlaylist)]->parentWidget(), Qt::Widget);
        player->setFixedHeight(player->OptimalHeight());
        fPlaylistColumns[std::size_t(iPlaylist)]->addWidget(player);
    }
    void PlaceCartwallForm() override {}
    void PlaceProgressPanel() override {
        Columns();
        fRootLayout->insertWidget(0, fProgressPanel);
    }
    void PlaceBrowserForm() override {
        Columns();
        fBrowserArea = new QLabel(QStringLiteral("Browser"), fColumns);
        fBrowserArea->setObjectName(QStringLiteral("BrowserArea"));
        fColumnsLayout->addWidget(fBrowserArea);
        fBrowserShowHideControl = fBrowserArea;
    }
    void PlaceToolWindow(TBaseToolWindowForm* iForm) override {
        Columns();
        fPlacedToolWindows.push_back(iForm);
        iForm->setParent(fToolColumn, Qt::Widget);
        // From the last to the first: each goes on top of those placed before it.
        fToolLayout->insertWidget(0, iForm);
    }

private:
    void Columns() {
        if (fColumns)
            return;
        fRootLayout = new QVBoxLayout(GetClientArea());
        fRootLayout->setContentsMargins(0, 0, 0, 0);
        fColumns = new QWidget(GetClientArea());
        fColumnsLayout = new QHBoxLayout(fColumns);
        fColumnsLayout->setContentsMargins(0, 0, 0, 0);
        fRootLayout->addWidget(fColumns, 1);
        fToolColumn = new QWidget(fColumns);
        fToolLayout = new QVBoxLayout(fToolColumn);
        fToolLayout->setContentsMargins(0, 0, 0, 0);
        fToolLayout->addStretch();
        fColumnsLayout->addWidget(fToolColumn);
    }

    QVBoxLayout* fRootLayout = nullptr;
    QWidget* fColumns = nullptr;
    QHBoxLayout* fColumnsLayout = nullptr;
    QWidget* fToolColumn = nullptr;
    QVBoxLayout* fToolLayout = nullptr;
    std::vector<QVBoxLayout*> fPlaylistColumns;
};

// The fixture of a main window of class TForm on a journalling instance in a root folder of
// its own. The window goes before the engine, and the instance last: windows that a delivery
// held as the window let go of them are freed on this thread first.
template <class TForm>
class MainWindowFixture : public testing::Test {
protected:
    QTemporaryDir fRoot;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    TShutdownJournal fJournal;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TEngineDouble> fEngine;
    std::unique_ptr<TForm> fForm;

    void SetUp() override {
        ASSERT_TRUE(QDir(fRoot.path()).mkpath(QStringLiteral("config")));
        fInstance = CreateInstanceData<TJournalInstance>(fConfig, fRoot.path() + QLatin1Char('/'), fJournal);
    }
    // What a window makes its engine with: an engine double with the playlists and players
    // (and a cartwall when asked), kept in fEngine.
    TMainForm::TEngineMaker EngineDouble(int iPlaylists, int iPlayers, bool iCartwall = false) {
        return [=, this](const IInstanceDataPtr& iInstance) {
            fEngine = CreateObject<TEngineDouble>(iInstance, fJournal);
            fEngine->AddPlaylists(iPlaylists, iPlayers);
            if (iCartwall)
                fEngine->fCartwall = CreateObject<TCartwallControl>(iInstance, TestCartPlayers(iInstance));
            return std::static_pointer_cast<IEngine>(fEngine);
        };
    }
    void TearDown() override {
        fForm.reset();
        fEngine.reset();
        ASSERT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReleaseInstance(fInstance);
    }
};
