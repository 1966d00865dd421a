#pragma once

#include "Classes/Instance/Module.h"

// The interactive mixdown of the playlist views, and the mixdown procedures of scripts.
class TMixdownModule : public TBaseModule, public virtual IMixdownModule {
    ONDALIS_OBJECT(TMixdownModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Mixdown".
    QString GetDescription() override;
    void Initialize() override;

    void MixdownPlaylistInteractive(const std::shared_ptr<IPlaylist>& iItems) override;
};
