#pragma once

#include "Playlist/Actions/BaseStringAction.h"

// Runs a script file of the run-script folder to its end on the thread that executes the
// action; its failures reach the action's executor.
class TRunScriptAction : public TBaseFileAction {
    ONDALIS_OBJECT(TRunScriptAction, TBaseFileAction, ClassIDAttribute("RunScript"),
                   ClassDescriptionAttribute("Run script"), ClassCategoryAttribute("Miscellaneous"))
public:
    using TBaseFileAction::TBaseFileAction;

    QString GetFilter() override;

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};
