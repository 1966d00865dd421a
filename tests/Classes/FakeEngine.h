#pragma once

#include "Classes/Interfaces/Playout/EngineInterface.h"

#include <vector>

// An engine for tests of what only asks the engine for its playback controls: every other
// operation does nothing and answers empty, so a fake overrides just what its test reads.
class TFakeEngineBase : public virtual IEngine {
public:
    int GetPlaybackControlCount() override { return 0; }
    IPlaybackControlPtr GetPlaybackControl(int) override { return nullptr; }
    ICartwallControlPtr GetCartwallControl() override { return nullptr; }
    std::vector<IPlayerControlPtr> GetActivePlayers() override { return {}; }
    QString GetDesktopFilename() override { return {}; }
    bool GetModified() override { return false; }
    void SetModified(bool) override {}
    void LoadDesktop(const QString&) override {}
    void SaveDesktop() override {}
    void SaveDesktopAs(const QString&) override {}
    void NewDesktop() override {}
    ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr&, bool) override { return nullptr; }
    void LoadFromXML(const ISXMLNodePtr&) override {}
    void Initialize() override {}
    void Finalize() override {}
    void AddDesktopPlugin(const IEngineDesktopPluginPtr&) override {}
    void RemoveDesktopPlugin(const IEngineDesktopPluginPtr&) override {}

    void BeginRead() override {}
    void EndRead() override {}
    void BeginUpdate() override {}
    bool BeginUpdateWithTimeout(std::uint32_t) override { return true; }
    void EndUpdate() override {}
    void Invalidate() override {}
    void SetSharedLock(const IMutexPtr&) override {}
    int GetUpdateState() override { return 0; }
    TMessageHandle GetMessageHandle() const override { return 0; }
    IStringsPtr GetTempData() override { return nullptr; }
    IInterfacePtr GetOwner() override { return nullptr; }
    void SetOwner(const IInterfacePtr&) override {}
    QString GetObjectClassID() const override { return QStringLiteral("FakeEngine"); }
    QString GetObjectClassDescription() const override { return QStringLiteral("FakeEngine"); }
    TColor GetObjectClassColor() const override { return 0; }
    void AddObserver(TMessageHandle) override {}
    void RemoveObserver(TMessageHandle) override {}
    TObjectID GetObjectID() const override { return 0; }
};

// An engine that hands out the controls it was given.
template <class TControl>
class TFakeEngineOf : public TFakeEngineBase {
public:
    int GetPlaybackControlCount() override { return int(fControls.size()); }
    IPlaybackControlPtr GetPlaybackControl(int iIndex) override { return fControls.at(std::size_t(iIndex)); }
    std::vector<std::shared_ptr<TControl>> fControls;
};
