#pragma once

#include "Playlist/REST/BaseRESTPlugin.h"

// POST /execute: the form or query field "command" goes to the instance's remote
// controller, which runs each of its ";"-separated commands; the answer "ok" only says that
// it was handed over.
class TExecuteCommandRESTPlugin : public TBaseRESTPlugin {
    ONDALIS_OBJECT(TExecuteCommandRESTPlugin, TBaseRESTPlugin, ClassIDAttribute("ExecuteCommand"),
                   ClassDescriptionAttribute("Command execution"))
public:
    using TBaseRESTPlugin::TBaseRESTPlugin;

    void HandlePOST(const TRESTRequest& iRequest, TRESTResponse& oResponse) override;
    // Its GET does nothing; the command it posts may wait on the controller.
    bool AnswersAtOnce(const QString&, bool iPost) override { return !iPost; }
};

// GET /status/onair ("1" or "0") and GET /runtimedata/<key> (the value, empty when none).
class TGeneralReadRESTPlugin : public TBaseRESTPlugin {
    ONDALIS_OBJECT(TGeneralReadRESTPlugin, TBaseRESTPlugin, ClassIDAttribute("GeneralRead"),
                   ClassDescriptionAttribute("General status (read-only)"))
public:
    using TBaseRESTPlugin::TBaseRESTPlugin;

    void HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) override;
    // Both read the instance's state under its short lock.
    bool AnswersAtOnce(const QString&, bool) override { return true; }
};
