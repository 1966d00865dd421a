#pragma once

#include "Classes/Remote/DataCondition.h"
#include "Classes/Storage/ConfigObject.h"

#include <cstdint>

// A command that runs when a MIDI message of one status byte (channel included) and one first
// data byte arrives whose second data byte passes the command's condition.
class IMidiCommand : public virtual IConfigObject {
public:
    virtual int GetStatus() = 0;
    virtual void SetStatus(int iValue) = 0;
    virtual int GetData1() = 0;
    virtual void SetData1(int iValue) = 0;
    virtual int GetData2() = 0;
    virtual void SetData2(int iValue) = 0;
    virtual TDataCondition GetData2Condition() = 0;
    virtual void SetData2Condition(TDataCondition iValue) = 0;
    virtual QString GetCommand() = 0;
    virtual void SetCommand(const QString& iValue) = 0;
    virtual bool Matches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) = 0;
    // When enabled and matching: the command text, with every "$DATA2" (in exactly that case)
    // replaced by the second data byte in decimal, goes to the remote controller.
    virtual void ExecuteIfMatches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) = 0;
};
using IMidiCommandPtr = std::shared_ptr<IMidiCommand>;

class TMidiCommand : public TConfigObject, public virtual IMidiCommand {
    ONDALIS_OBJECT(TMidiCommand, TConfigObject, ClassIDAttribute("MidiCommand"),
                   ClassDescriptionAttribute("MIDI Command"), PersistentXMLNodeNameAttribute("Command"))
    ONDALIS_PERSISTENT_FIELDS(TMidiCommand, PersistentInteger(&TMidiCommand::fStatus, "Status"),
                              PersistentInteger(&TMidiCommand::fData1, "Data1"),
                              PersistentInteger(&TMidiCommand::fData2, "Data2"),
                              PersistentEnum(&TMidiCommand::fData2Condition, "Data2Condition", "Equals"),
                              PersistentString(&TMidiCommand::fCommand, "Command"))
public:
    using TConfigObject::TConfigObject;

    int GetStatus() override { return GetLocked(fStatus); }
    void SetStatus(int iValue) override { SetLocked(fStatus, iValue); }
    int GetData1() override { return GetLocked(fData1); }
    void SetData1(int iValue) override { SetLocked(fData1, iValue); }
    int GetData2() override { return GetLocked(fData2); }
    void SetData2(int iValue) override { SetLocked(fData2, iValue); }
    TDataCondition GetData2Condition() override { return GetLocked(fData2Condition); }
    void SetData2Condition(TDataCondition iValue) override { SetLocked(fData2Condition, iValue); }
    QString GetCommand() override { return GetLocked(fCommand); }
    void SetCommand(const QString& iValue) override { SetLocked(fCommand, iValue); }
    bool Matches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) override;
    void ExecuteIfMatches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) override;

private:
    int fStatus = 0;
    int fData1 = 0;
    int fData2 = 0;
    TDataCondition fData2Condition = TDataCondition::dcEquals;
    QString fCommand;
};
