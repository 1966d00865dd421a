#pragma once

#include "CartFixtures.h"

#include "Classes/FakeSourceControl.h"

#include "Playout/Cartwall/CartwallControl.h"
#include "Playout/Cartwall/CartwallPageControl.h"

#include <mutex>

// A source control that tells when it started; its position and loop are the test's.
class TTestSourceControl : public TFakeSourceControl {
    ONDALIS_OBJECT(TTestSourceControl, TFakeSourceControl)
public:
    TTestSourceControl(IInstanceDataPtr iInstance, qint64 iStart)
        : TFakeSourceControl(std::move(iInstance)), fStart(iStart) {}
    qint64 GetStartTickCount() override { return fStart; }
    bool IsCueable() override { return true; }
    TTimeValue GetPosition() override { return GetLocked(fPosition); }
    void SetPosition(TTimeValue iValue) override { SetLocked(fPosition, iValue); }
    TSourceControlOptions GetOptions() override {
        return GetLocked(fLoop) ? TSourceControlOptions{TSourceControlOption::scoLoop}
                                : TSourceControlOptions{};
    }
    void SetLoop(bool iValue) { SetLocked(fLoop, iValue); }

private:
    qint64 fStart;
    TTimeValue fPosition = 0;
    bool fLoop = false;
};

// A cart player whose state the test sets; it notes the operations called on it and
// announces its state and its trigger reports as a real player does.
class TTestCartPlayer : public TUpdateObject, public virtual ICartPlayerControl {
    ONDALIS_OBJECT(TTestCartPlayer, TUpdateObject)
public:
    TTestCartPlayer(IInstanceDataPtr iInstance, IMutexPtr iLock, IAudioCartwallItemPtr iItem)
        : TUpdateObject(std::move(iInstance), std::move(iLock)), fItem(std::move(iItem)) {
        fChangeMessage = QStringLiteral("CARTPLAYERCONTROL_CHANGE");
    }

    IAudioCartwallItemPtr GetItem() override { return fItem; }
    TPlayerState GetState() override { return GetLocked(fState); }
    ISourceControlPtr GetCurrentSourceControl() override { return GetLocked(fSource); }
    QString GetErrorMessage() override { return QString(); }
    void Play() override { Note(QStringLiteral("Play")); }
    void Pause() override { Note(QStringLiteral("Pause")); }
    void Stop() override { Note(QStringLiteral("Stop")); }
    void FadeOut() override { Note(QStringLiteral("FadeOut")); }
    void StopOrFadeOut() override { Note(QStringLiteral("StopOrFadeOut")); }
    void Click() override { Note(QStringLiteral("Click")); }
    void ExecuteCommand(const QString& iCommand) override { Note(QStringLiteral("Command ") + iCommand); }
    void ExecuteItemCommand(TCartwallItemCommand iCommand) override {
        Note(QStringLiteral("Item command ") + CartwallItemCommandToText(iCommand));
    }
    float GetVolume() override { return GetLocked(fVolume); }
    void SetVolume(float iValue) override { SetLocked(fVolume, iValue); }

    // The state, started at iStartTick when playing or fading.
    void SetState(TPlayerState iState, qint64 iStartTick = 0) {
        TUpdateLocker lock(*this);
        fState = iState;
        fSource = iStartTick ? CreateObject<TTestSourceControl>(fInstance, iStartTick) : nullptr;
        fChanged |= 1;
    }
    // A loaded source at iPosition, for the views that show the remaining time.
    std::shared_ptr<TTestSourceControl> SetLoaded(TPlayerState iState, TTimeValue iPosition,
                                                  bool iLoop = false) {
        TUpdateLocker lock(*this);
        fState = iState;
        auto source = CreateObject<TTestSourceControl>(fInstance, 1);
        source->SetPosition(iPosition);
        source->SetLoop(iLoop);
        fSource = source;
        fChanged |= 1;
        return source;
    }
    void ReportTriggers(TCartwallTriggerCondition iCondition) {
        SendMessageWithData(QStringLiteral("CARTPLAYERCONTROL_TRIGGERS"),
                            {QVariant::fromValue<qint64>(fItem->GetObjectID()), int(iCondition)});
    }
    // The operations called since the last call.
    QStringList TakeCalls() {
        std::lock_guard lock(fCallsLock);
        return std::exchange(fCalls, {});
    }
    IAudioCartwallItemPtr Item() const { return fItem; }

private:
    void Note(const QString& iCall) {
        std::lock_guard lock(fCallsLock);
        fCalls << iCall;
    }

    IAudioCartwallItemPtr fItem;
    TPlayerState fState = TPlayerState::psStopped;
    ISourceControlPtr fSource;
    float fVolume = 0;
    std::mutex fCallsLock;
    QStringList fCalls;
};

inline TCartPlayerFactory TestCartPlayers(const IInstanceDataPtr& iInstance) {
    // Weak: the players' maker must not keep the instance alive.
    return [weak = std::weak_ptr<IInstanceData>(iInstance)](
               const IAudioCartwallItemPtr& iItem, const IMutexPtr& iLock, const ICartwallPageControlPtr&) {
        return std::static_pointer_cast<ICartPlayerControl>(
            CreateObject<TTestCartPlayer>(weak.lock(), iLock, iItem));
    };
}

class CartwallFixture : public CartFixture {
protected:
    // A cartwall of iWidth by iHeight cells with test players; its first page is fPage.
    void MakeCartwall(int iWidth = 6, int iHeight = 4) {
        fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"), QStringLiteral("PlayerCountX"),
                     QString::number(iWidth));
        fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Cartwall"), QStringLiteral("PlayerCountY"),
                     QString::number(iHeight));
        fControl = CreateObject<TCartwallControl>(fInstance, TestCartPlayers(fInstance));
        fPage = fControl->GetPages()->GetItem(0);
    }
    void TearDown() override {
        fPage.reset();
        fControl.reset();
        CartFixture::TearDown();
    }
    // A cart of iTitle's item at a cell, 1 by 1 unless told otherwise, on fPage.
    IAudioCartwallItemPtr AddCart(const QString& iTitle, int iLeft, int iTop, int iWidth = 1,
                                  int iHeight = 1) {
        const auto cart = CreateObject<TAudioCartwallItem>(fInstance, NewItem(iTitle));
        cart->SetRect({iLeft, iTop, iLeft + iWidth, iTop + iHeight});
        fPage->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
        return cart;
    }
    std::shared_ptr<TTestCartPlayer> PlayerOf(const ICartwallItemPtr& iCart) {
        return std::dynamic_pointer_cast<TTestCartPlayer>(fPage->GetPlayerControlOfItem(iCart));
    }
    // Once what the page, its list and the control were told has been handled (each step
    // of the chain posts the next).
    void Settle() {
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(WaitForDelivery(fInstance));
    }

    std::shared_ptr<TCartwallControl> fControl;
    ICartwallPageControlPtr fPage;
};
