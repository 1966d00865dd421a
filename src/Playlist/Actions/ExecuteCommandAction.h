#pragma once

#include "Playlist/Actions/BaseStringAction.h"

// An action whose text is a command of the command language.
class IExecuteCommandAction : public virtual IBaseStringAction {};
using IExecuteCommandActionPtr = std::shared_ptr<IExecuteCommandAction>;

// Hands its command text, expanded, to the instance's remote controller, which runs each
// command of it (they are separated by ";").
class TExecuteCommandAction : public TBaseStringAction, public virtual IExecuteCommandAction {
    ONDALIS_OBJECT(TExecuteCommandAction, TBaseStringAction, ClassIDAttribute("ExecuteCommand"),
                   ClassDescriptionAttribute("Execute command"), ClassCategoryAttribute("Miscellaneous"))
    ONDALIS_PERSISTENT_FIELDS(TExecuteCommandAction,
                              PersistentString(&TExecuteCommandAction::fData, "Command"))
public:
    using TBaseStringAction::TBaseStringAction;

    QString GetDataCaption() override;
    QString GetDataXMLNodeName() override { return QStringLiteral("Command"); }

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;
};
