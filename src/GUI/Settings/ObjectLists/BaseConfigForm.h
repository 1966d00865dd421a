#pragma once

#include "Classes/Object/ClassAttributes.h"
#include "Classes/Object/InterfaceID.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"

class QPushButton;

// A kind of object that a dialog class edits; a class may carry several.
struct SupportsObjectAttribute : TClassAttribute {
    explicit SupportsObjectAttribute(const TInterfaceID& iInterface)
        : TClassAttribute{TClassAttributeKind::cakSupportsObject, QString(), 0, &iInterface} {}
    template <class I>
    static SupportsObjectAttribute Of() {
        return SupportsObjectAttribute(InterfaceID<I>());
    }
};

// A dialog as the window that embeds it sees it.
class IConfigForm : public virtual IInterface {
public:
    virtual bool GetEmbedded() = 0;
    virtual void SetEmbedded(bool iValue) = 0;
    virtual void Save() = 0;
};

// The base of the modal dialogs that edit one configurable object in place: the controls
// are filled from the object when the dialog is made and written back on OK or Apply.
// Dialog classes are registered under IConfigFormAdapter; the one that scores an object
// highest edits it.
class TBaseConfigForm : public TBaseInstanceForm, public virtual IConfigForm {
    ONDALIS_FORM(TBaseConfigForm, TBaseInstanceForm)
public:
    TBaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject);

    // The class's score for the object: the number of classes up iClass's chain whose own
    // SupportsObjectAttribute names an interface of the object (one per class however many
    // match). 0: the dialog cannot edit it. Classes may answer fixed numbers instead.
    static int SupportsObject(const TInstanceFormClass& iClass, const IInterfacePtr& iObject);
    // Runs once for a new object before it enters its list; false cancels the adding.
    static bool PreConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                                   void* iData) {
        return true;
    }

    bool GetEmbedded() override { return fEmbedded; }
    // Embedded: without the buttons and without border.
    void SetEmbedded(bool iValue) override;
    // DoSave inside the object's update bracket, when it has one.
    void Save() override;

    const IInterfacePtr& GetObject() const { return fObject; }
    void* GetData() const { return fData; }
    QWidget* GetMainPanel() const { return pnlMain; }
    QWidget* GetButtonPanel() const { return pnlButtons; }
    QPushButton* GetOkButton() const { return btnOk; }
    QPushButton* GetApplyButton() const { return btnApply; }
    QPushButton* GetCancelButton() const { return btnCancel; }

    void OkClicked();
    void ApplyClicked();
    void CancelClicked();

    // The factory record of the dialog class T.
    template <class T>
    static IFactoryClassPtr CreateConfigFormAdapter();

protected:
    void FormCreate() override;
    // Fills the bound controls; titles an untitled dialog "Configure %s" after the object's class.
    virtual void DoLoad();
    virtual void DoSave();
    virtual void DoCancel() {}
    // Clearing ioCanSave refuses to save (after telling the user what is missing).
    virtual void CanSave(bool& ioCanSave) {}

    IInterfacePtr fObject;
    bool fEmbedded = false;
    void* fData;
    QWidget* pnlMain;
    QWidget* pnlButtons;
    QPushButton* btnOk;
    QPushButton* btnApply;
    QPushButton* btnCancel;
};

// The factory record of one dialog class.
class TConfigFormAdapter : public TBaseInstanceFormAdapter, public virtual IConfigFormAdapter {
public:
    using TSupports = int (*)(const IInterfacePtr&);
    using TPreConfigure = bool (*)(const IInstanceDataPtr&, const IInterfacePtr&, void*);
    using TMaker = TBaseConfigForm* (*)(QWidget*, const IInstanceDataPtr&, void*, const IInterfacePtr&);

    TConfigFormAdapter(const TInstanceFormClass& iClass, TSupports iSupports, TPreConfigure iPreConfigure,
                       TMaker iMaker);

    int SupportsObject(const IInterfacePtr& iObject) override { return fSupports(iObject); }
    bool PreConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                            void* iData) override {
        return fPreConfigure(iInstance, iObject, iData);
    }
    // The dialog, modal, made and freed here; true when closed with OK.
    bool ConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                         void* iData) override;
    QWidget* CreateEmbeddedConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                      const IInterfacePtr& iObject, void* iData) override;
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) override;

private:
    TSupports fSupports;
    TPreConfigure fPreConfigure;
    TMaker fMaker;
};

// The score and the maker of T: a class that gives no SupportsObject of its own is scored by
// its attributes, with T's chain.
template <class T>
IFactoryClassPtr TBaseConfigForm::CreateConfigFormAdapter() {
    static_assert(std::is_base_of_v<TBaseConfigForm, T>);
    return std::make_shared<TConfigFormAdapter>(
        T::FormClass(),
        [](const IInterfacePtr& iObject) {
            if constexpr (requires { T::SupportsObject(iObject); })
                return T::SupportsObject(iObject);
            else
                return T::SupportsObject(T::FormClass(), iObject);
        },
        [](const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject, void* iData) {
            return T::PreConfigureObject(iInstance, iObject, iData);
        },
        [](QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, const IInterfacePtr& iObject)
            -> TBaseConfigForm* { return CreateInstanceForm<T>(iOwner, iInstance, iData, iObject); });
}

// Declares a dialog class: ONDALIS_FORM with the dialog's factory record. A class scores
// objects by its SupportsObjectAttribute list, or by a static SupportsObject(iObject) of its own.
#define ONDALIS_CONFIG_FORM(Class, Base, ...)                                                                \
    ONDALIS_FORM(Class, Base, __VA_ARGS__)                                                                   \
public:                                                                                                      \
    static ::IFactoryClassPtr ClassCreateAdapter(const ::TInstanceFormClass&) {                              \
        return ::TBaseConfigForm::CreateConfigFormAdapter<Class>();                                          \
    }                                                                                                        \
                                                                                                             \
private:
