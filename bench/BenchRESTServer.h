/*
 * Builds the server's settings as Name=Value lines, for example Port=8080 for an iPort of 8080,
 * applies them and only then activates the server.
 */
#pragma once

#include "Classes/Lists/ConfigStringList.h"
#include "modules/REST/RESTPasswordDigest.h"
#include "modules/REST/RESTRemote.h"

#include "Classes/Instance/InstanceData.h"

#include <memory>

// The REST server on 127.0.0.1:iPort with the login "studio" / "secret"; check GetActive().
inline std::shared_ptr<TRESTRemote> StartBenchRESTServer(const IInstanceDataPtr& iInstance, int iPort) {
    const auto remote = CreateObject<TRESTRemote>(iInstance);
    auto values = std::make_shared<TConfigStringList>();
    values->Add(QStringLiteral("Port=%1").arg(iPort));
    values->Add(QStringLiteral("BindAddress=127.0.0.1"));
    values->Add(QStringLiteral("User0=studio"));
    // The login is part of the digest's input, so this line must change together with User0 above.
    values->Add(QStringLiteral("Password0=%1").arg(RESTPasswordDigest("studio", "secret")));
    remote->SetConfig(values);
    remote->SetActive(true);
    return remote;
}
