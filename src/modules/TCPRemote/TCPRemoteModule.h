#pragma once

#include "Classes/Instance/Module.h"

class ITCPRemoteModule : public virtual IModule {};

// The text remotes over TCP: the server that peers connect to and the client that connects
// to a peer.
class TTCPRemoteModule : public TBaseModule, public virtual ITCPRemoteModule {
    ONDALIS_OBJECT(TTCPRemoteModule, TBaseModule, ClassDescriptionAttribute("TCP/IP Remote Control"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;
};
