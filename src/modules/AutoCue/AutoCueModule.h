#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"

#include <array>

// The settings of the automatic cue search, per cue position type (cue-in, fade-out and
// cue-out are searched).
class IAutoCueModule : public virtual IModule {
public:
    virtual bool GetEnabled(TCuePositionType iType) = 0;
    virtual void SetEnabled(TCuePositionType iType, bool iValue) = 0;
    // The level that counts as audio, in dB.
    virtual int GetThreshold(TCuePositionType iType) = 0;
    virtual void SetThreshold(TCuePositionType iType, int iValue) = 0;
    // The largest distance from the fade-out to the cue-out, in seconds; 0 for none.
    virtual double GetMaxFadeLength() = 0;
    virtual void SetMaxFadeLength(double iValue) = 0;
};
using IAutoCueModulePtr = std::shared_ptr<IAutoCueModule>;

// Holds the settings (category "autocue") and registers the engine that searches the cue
// points of new file items and normalizes items.
class TAutoCueModule : public TBaseModule, public virtual IAutoCueModule {
    ONDALIS_OBJECT(TAutoCueModule, TBaseModule)
public:
    explicit TAutoCueModule(const IInstanceDataPtr& iInstance);

    // The translated "Auto Cue".
    QString GetDescription() override;
    void Initialize() override;

    bool GetEnabled(TCuePositionType iType) override;
    void SetEnabled(TCuePositionType iType, bool iValue) override;
    int GetThreshold(TCuePositionType iType) override;
    void SetThreshold(TCuePositionType iType, int iValue) override;
    double GetMaxFadeLength() override { return GetLocked(fMaxFadeLength); }
    void SetMaxFadeLength(double iValue) override { SetLocked(fMaxFadeLength, iValue); }

    // The defaults of the three searched types: every sample that is not silence starts the
    // audio, and the fade-out begins where it falls below -30 dB.
    static int DefaultThreshold(TCuePositionType iType);

private:
    std::array<bool, cCuePositionTypeCount> fEnabled{};
    std::array<int, cCuePositionTypeCount> fThresholds{};
    double fMaxFadeLength = 0;
};
