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
    // Where the commands come from, for whoever refuses one (empty: the program itself). Not
    // stored: the owner of the action's list sets it.
    QString GetSource();
    void SetSource(const QString& iSource);

protected:
    void DoExecute(qint32 iDefaultPlaylist, qint32 iTimeOffset) override;

private:
    QString fSource;
};
