#pragma once

#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Storage/ConfigObject.h"

#include <array>
#include <memory>
#include <vector>

class TSoundChannel;
using TSoundChannelPtr = std::shared_ptr<TSoundChannel>;
class IProgressIndicator;
using IProgressIndicatorPtr = std::shared_ptr<IProgressIndicator>;

// What a sound-processing plug-in can do. One with pcNeedsPreprocessing sees the whole file
// (Preprocess) before it processes it.
ONDALIS_ENUM(TBassDSPPluginCapability, "pc", (pcHandleFile, pcHandleStream, pcNeedsPreprocessing), ())
using TBassDSPPluginCapabilities = TEnumSet<TBassDSPPluginCapability>;

// How a parameter's value reaches the effect: unchanged, in decibels, or decibels turned
// into a linear factor.
ONDALIS_ENUM(TDSPParameterType, "pt", (ptLinear, ptDB, ptDBAsLinear), ())

// One parameter of a plug-in; Name is its configuration key and stable identifier.
struct TDSPParameter {
    QString Name;
    QString Description;
    TDSPParameterType ParamType = TDSPParameterType::ptLinear;
    double MinValue = 0;
    double MaxValue = 0;
    double DefaultValue = 0;
};
using TDSPParameterList = std::vector<TDSPParameter>;
// One value per parameter, in list order.
using TDSPParameterValues = std::vector<double>;

// A sound-processing plug-in that works on one channel at a priority (a higher priority runs
// earlier), while it is attached, enabled and active.
class IBassDSPPlugin : public virtual IConfigObject {
public:
    virtual TBassDSPPluginCapabilities GetCapabilities() = 0;
    // Attaching again (also with another priority) removes the processing and installs it
    // anew; a null channel detaches and keeps the priority.
    virtual void Attach(const TSoundChannelPtr& iChannel, int iPriority) = 0;
    virtual void Detach() = 0;
    // A new meter just in front of (behind) the plug-in; none while detached.
    virtual ILevelInfoPtr GetLevelBefore() = 0;
    virtual ILevelInfoPtr GetLevelAfter() = 0;
};
using IBassDSPPluginPtr = std::shared_ptr<IBassDSPPlugin>;

// A plug-in that may run on a live stream; classes registered under it are offered for
// stream chains.
class IBassStreamDSPPlugin : public virtual IBassDSPPlugin {};
using IBassStreamDSPPluginPtr = std::shared_ptr<IBassStreamDSPPlugin>;

// A plug-in that may run on a file; classes registered under it are offered for file chains.
class IBassFileDSPPlugin : public virtual IBassDSPPlugin {
public:
    // Sees the whole of a decoding channel positioned at its start.
    virtual void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) = 0;
};
using IBassFileDSPPluginPtr = std::shared_ptr<IBassFileDSPPlugin>;

// A plug-in described by a list of parameters with one current value each.
class IParameterizedDSPPlugin : public virtual IBassDSPPlugin {
public:
    virtual TDSPParameterList GetParameterList() = 0;
    // ERangeError outside the list.
    virtual double GetParameter(int iIndex) = 0;
    virtual void SetParameter(int iIndex, double iValue) = 0;
    virtual TDSPParameterValues GetAllParameters() = 0;
    // Extra values are ignored; a short list raises ERangeError after taking what it has.
    virtual void SetAllParameters(const TDSPParameterValues& iValue) = 0;
};
using IParameterizedDSPPluginPtr = std::shared_ptr<IParameterizedDSPPlugin>;

// A parameterised plug-in that is exactly one effect of the sound library.
class IBassFXDSPPlugin : public virtual IParameterizedDSPPlugin {};

// The 30 x 30 cells of a custom downmix: row i is output channel i + 1, column j input
// channel j + 1; a true cell mixes the input into the output.
using TDownmixMatrix = std::array<std::array<bool, 30>, 30>;

class ICustomDownmixDSPPlugin : public virtual IInterface {
public:
    virtual TDownmixMatrix GetMatrix() = 0;
    virtual void SetMatrix(const TDownmixMatrix& iValue) = 0;
};
using ICustomDownmixDSPPluginPtr = std::shared_ptr<ICustomDownmixDSPPlugin>;
