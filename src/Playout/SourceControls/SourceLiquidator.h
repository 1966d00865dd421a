#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Object/SemiInterfacedObject.h"

#include <memory>
#include <mutex>
#include <vector>

class TMessageQueue;

// Keeps on-air source controls sounding after their players have moved on, lets them play
// or fade out, and releases each when it reports its end. Its owner (a playback control)
// calls it under its own lock; its message handler runs on the dispatcher's thread without
// that lock. The list has a lock of its own, a leaf: no control is called under it, and a
// released control goes only after it has been let go.
class TSourceLiquidator : public TSemiInterfacedObject {
public:
    explicit TSourceLiquidator(IInstanceDataPtr iInstance);
    ~TSourceLiquidator() override;

    // Holds iSourceControl while it plays, with its looping off so that it runs to its end;
    // one that does not play is not taken.
    void AddSourceControl(const ISourceControlPtr& iSourceControl);
    // Takes over the player's on-air control, before the player is closed and loaded anew.
    void SucceedPlayerControl(const IPlayerControlPtr& iPlayerControl);
    // Fades every held control out; unless iForce, not those whose item never fades out or
    // fades out no more after its start-next point, once passed.
    void FadeOutAll(bool iForce);
    // Lets go of every held control at once.
    void ReleaseAll();

private:
    // The controls held now, in the order they came: a copy, so that a removal on the
    // dispatcher's thread does not disturb whoever walks it.
    std::vector<ISourceControlPtr> GetSourceControls();
    void HandleMessage(const IBaseMessagePtr& iMessage);

    IInstanceDataPtr fInstance;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    std::mutex fLock;
    std::vector<ISourceControlPtr> fSourceControls;
};
