#pragma once

#include "Classes/Lists/PersistentList.h"
#include "Classes/Storage/ConfigValues.h"

// Change bits of configurable objects.
inline constexpr std::uint32_t cdConfigObjectState = 2;   // enabled or active switched
inline constexpr std::uint32_t cdConfigObjectRestart = 4; // configuration changed: restart when working

// An object that the user configures and that works on its own while it is both enabled
// (the user's switch, stored) and active (the owner's switch, not stored). Its stored
// fields travel as a flat value list, which is also its XML and storage form.
class IConfigObject : public virtual IPersistentListItem {
public:
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool iValue) = 0;
    virtual bool GetActive() = 0;
    virtual void SetActive(bool iValue) = 0;
    virtual IConfigValuesPtr GetConfig() = 0;
    virtual void SetConfig(const IConfigValuesPtr& iConfig) = 0;
    virtual QString GetCaption() = 0;
};
using IConfigObjectPtr = std::shared_ptr<IConfigObject>;

class TConfigObject : public TPersistentListItem, public virtual IConfigObject {
    ONDALIS_OBJECT(TConfigObject, TPersistentListItem)
    ONDALIS_PERSISTENT_FIELDS(TConfigObject, PersistentOnOff(&TConfigObject::fEnabled, "Enabled", true))
public:
    using TPersistentListItem::TPersistentListItem;

    bool GetEnabled() override;
    // Switching into or out of work runs DoActivate or DoDeactivate; a failure of those is
    // logged and leaves the switch as it was, it never reaches the caller.
    void SetEnabled(bool iValue) override;
    bool GetActive() override;
    void SetActive(bool iValue) override;
    IConfigValuesPtr GetConfig() override;
    // Keys that are absent leave their fields as they are, except enumerations, which
    // return to their defaults.
    void SetConfig(const IConfigValuesPtr& iConfig) override;
    QString GetCaption() override;

protected:
    // Classes extend these for settings that are not stored fields.
    virtual void DoGetConfig(const IConfigValuesPtr& iValues);
    virtual void DoSetConfig(const IConfigValuesPtr& iValues);
    // Start and stop the object's work; they run inside the object's update.
    virtual void DoActivate() {}
    virtual void DoDeactivate() {}
    // The class description unless a class composes a more telling one.
    virtual QString DoGetCaption();

    // A working object whose configuration changed restarts once at the end of the update.
    void IncUpdateState() override;
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) override;
    void LoadStorageFields(const IPersistentObjectPtr& iSource) override;
    IPersistentObjectPtr SaveStorageFields(std::uint32_t iFilter) override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;
    // A working object stops before any destructor runs.
    void BeforeDestruction() override;

    bool fEnabled = true;
    bool fActive = false;

private:
    // Sets one switch; the object works exactly while both are on.
    void SetSwitch(bool& ioSwitch, bool iValue);
    QString TimeValueText(double iValue);
    double TimeValueFromText(const QString& iText, double iDefault);
};
