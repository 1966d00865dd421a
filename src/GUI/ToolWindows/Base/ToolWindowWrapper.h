#pragma once

#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"

#include <QPointer>

class TInstanceFormClass;

// A screen object: the configurable object that owns one tool window form, made from the
// form class it is given and gone with it. It carries the form class's ID and caption; its
// configuration is its "Enabled" switch followed by the form's settings. GUI thread only.
class TToolWindowWrapper : public TConfigObject, public virtual IToolWindow {
    ONDALIS_OBJECT(TToolWindowWrapper, TConfigObject, PersistentXMLNodeNameAttribute("ScreenObject"))
public:
    TToolWindowWrapper(IInstanceDataPtr iInstance, const TInstanceFormClass& iFormClass);
    ~TToolWindowWrapper() override;

    TBaseInstanceForm* GetForm() override;
    TBaseToolWindowForm* GetToolWindowForm() override;
    QString GetObjectClassID() const override;
    QString GetObjectClassDescription() const override;

protected:
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    QString DoGetCaption() override;

private:
    const TInstanceFormClass& fFormClass;
    // A window placed in another goes with it when that one is freed first.
    QPointer<TBaseToolWindowForm> fForm;
};
