#pragma once

#include "Playlist/Actions/BaseAction.h"

// An action that holds one text: the data that it sends, the command or the file name.
class IBaseStringAction : public virtual IAction {
public:
    virtual QString GetData() = 0;
    virtual void SetData(const QString& iValue) = 0;
    // The label of the data in the action's dialog.
    virtual QString GetDataCaption() = 0;
    // The name of the XML element and of the storage member that hold the data.
    virtual QString GetDataXMLNodeName() = 0;
};
using IBaseStringActionPtr = std::shared_ptr<IBaseStringAction>;

// Each class stores fData under its own GetDataXMLNodeName in its persistent fields.
class TBaseStringAction : public TBaseAction, public virtual IBaseStringAction {
    ONDALIS_OBJECT(TBaseStringAction, TBaseAction)
public:
    using TBaseAction::TBaseAction;

    // "%s (%s)": the class description and the data.
    QString GetCaption() override;
    QString GetData() override { return GetLocked(fData); }
    void SetData(const QString& iValue) override { SetLocked(fData, iValue); }
    QString GetDataCaption() override;
    QString GetDataXMLNodeName() override { return QStringLiteral("Data"); }

protected:
    // The data of another string action, whatever name it stores it under.
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;
    // Of several data elements the last one counts.
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;

    QString fData;
};

// An action on a file: its data is the file name, which it expands before use.
class TBaseFileAction : public TBaseStringAction {
    ONDALIS_OBJECT(TBaseFileAction, TBaseStringAction)
    ONDALIS_PERSISTENT_FIELDS(TBaseFileAction, PersistentString(&TBaseFileAction::fData, "Filename"))
public:
    using TBaseStringAction::TBaseStringAction;

    QString GetDataCaption() override;
    QString GetDataXMLNodeName() override { return QStringLiteral("Filename"); }
    // The filter of the file dialog of the data.
    virtual QString GetFilter();
};
