#pragma once

#include "Classes/Remote/DataCondition.h"
#include "Classes/Storage/ConfigObject.h"

// A command that runs when a parameter of the provider's tree, named by its identifier path
// ("/Console/Faders/Fader 1/Gain"), takes a value that passes the command's condition.
class IEmberPlusCommand : public virtual IConfigObject {
public:
    virtual QString GetParameter() = 0;
    virtual void SetParameter(const QString& iValue) = 0;
    virtual TDataCondition GetValueCondition() = 0;
    virtual void SetValueCondition(TDataCondition iValue) = 0;
    virtual QString GetValue() = 0;
    virtual void SetValue(const QString& iValue) = 0;
    virtual QString GetCommand() = 0;
    virtual void SetCommand(const QString& iValue) = 0;
    // The path is the command's exactly (case counts) and the value passes the condition.
    virtual bool Matches(const QString& iParameter, const QString& iValue) = 0;
    // When enabled and matching: the command text, with every "$VALUE" replaced by the
    // value, goes to the remote controller.
    virtual void ExecuteIfMatches(const QString& iParameter, const QString& iValue) = 0;
};
using IEmberPlusCommandPtr = std::shared_ptr<IEmberPlusCommand>;

class TEmberPlusCommand : public TConfigObject, public virtual IEmberPlusCommand {
    ONDALIS_OBJECT(TEmberPlusCommand, TConfigObject, ClassIDAttribute("EmberPlusCommand"),
                   ClassDescriptionAttribute("Ember+ Command"), PersistentXMLNodeNameAttribute("Command"))
    ONDALIS_PERSISTENT_FIELDS(TEmberPlusCommand,
                              PersistentString(&TEmberPlusCommand::fParameter, "Parameter"),
                              PersistentEnum(&TEmberPlusCommand::fValueCondition, "ValueCondition", "Equals"),
                              PersistentString(&TEmberPlusCommand::fValue, "Value"),
                              PersistentString(&TEmberPlusCommand::fCommand, "Command"))
public:
    using TConfigObject::TConfigObject;

    QString GetParameter() override { return GetLocked(fParameter); }
    void SetParameter(const QString& iValue) override { SetLocked(fParameter, iValue); }
    TDataCondition GetValueCondition() override { return GetLocked(fValueCondition); }
    void SetValueCondition(TDataCondition iValue) override { SetLocked(fValueCondition, iValue); }
    QString GetValue() override { return GetLocked(fValue); }
    void SetValue(const QString& iValue) override { SetLocked(fValue, iValue); }
    QString GetCommand() override { return GetLocked(fCommand); }
    void SetCommand(const QString& iValue) override { SetLocked(fCommand, iValue); }
    bool Matches(const QString& iParameter, const QString& iValue) override;
    void ExecuteIfMatches(const QString& iParameter, const QString& iValue) override;

private:
    QString fParameter;
    TDataCondition fValueCondition = TDataCondition::dcEquals;
    QString fValue;
    QString fCommand;
};
