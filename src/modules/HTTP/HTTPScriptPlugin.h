#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts GET and POST requests, each in a form that waits for the answer and one
// that only starts the request: HTTPGet, HTTPGetAsync, HTTPPost, HTTPPostAsync,
// HTTPPostRaw and HTTPPostRawAsync. Scripts write their addresses in plain text: except for
// the raw posts, path and query are encoded before they are sent (an escape already
// written is encoded again). The user information of an address goes as the request's
// credentials. The waiting forms block the script's thread and raise a failure into the
// script; the others leave failures to the system log.
class THTTPScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(THTTPScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("HTTPScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr&) override {}
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}

private:
    // Sends on the calling thread and returns the answer's text.
    QString Send(const struct THTTPRequest& iRequest);
};
