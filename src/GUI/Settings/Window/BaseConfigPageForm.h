#pragma once

#include "Classes/Object/Factory.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Settings/Window/ConfigPage.h"

#include <QStringList>

class QWidget;

// The base of every settings page: a borderless form placed in a host's tab sheet. A page
// loads the current values when it is made, since its host makes every page at once.
class TBaseConfigPageForm : public TBaseInstanceForm, public virtual IConfigPage {
    ONDALIS_FORM(TBaseConfigPageForm, TBaseInstanceForm)
public:
    TBaseConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    // The path in the tree: segments from the top down joined by "\", each translated on
    // its own. Every registered page gives one; the base none.
    static QString ClassGetPath() { return QString(); }
    virtual QString GetPath() const { return QString(); }
    void Save() override {}
    void SavePermanently() override {}

    bool GetRuntime() const { return fRuntime; }
    QWidget* GetMainPanel() const { return pnlMain; }

    // The path of translated segments.
    static QString JoinPath(const QStringList& iSegments);

    // The factory record that makes pages of T.
    template <class T>
    static IFactoryClassPtr CreatePageAdapter();

protected:
    void FormCreate() override;

    bool fRuntime;
    QWidget* pnlMain;
};

// The factory record of one page class.
class TConfigPageFormAdapter : public TBaseInstanceFormAdapter, public virtual IConfigPageAdapter {
public:
    using TMaker = TBaseConfigPageForm* (*)(QWidget*, const IInstanceDataPtr&, bool);
    using TPathOf = QString (*)();

    TConfigPageFormAdapter(const TInstanceFormClass& iClass, TMaker iMaker, TPathOf iPath);

    TBaseConfigPageForm* CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                    bool iRuntime) override;
    // A page is made only with its runtime flag: as a plain window, one for a running instance.
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) override;
    QString GetPath() override { return fPath(); }

private:
    TMaker fMaker;
    TPathOf fPath;
};

template <class T>
IFactoryClassPtr TBaseConfigPageForm::CreatePageAdapter() {
    static_assert(std::is_base_of_v<TBaseConfigPageForm, T>);
    return std::make_shared<TConfigPageFormAdapter>(
        T::FormClass(),
        [](QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime) -> TBaseConfigPageForm* {
            return CreateInstanceForm<T>(iOwner, iInstance, iRuntime);
        },
        &T::ClassGetPath);
}

// Declares a settings page class: ONDALIS_FORM, a path of its own (a static ClassGetPath of
// the class) and the page adapter as the class's factory record:
//
//     class TFileManagementConfigPageForm : public TBaseConfigPageForm {
//         ONDALIS_CONFIG_PAGE(TFileManagementConfigPageForm, TBaseConfigPageForm,
//                             ClassIDAttribute("TFileManagementConfigPageForm"))
#define ONDALIS_CONFIG_PAGE(Class, Base, ...)                                                                \
    ONDALIS_FORM(Class, Base, __VA_ARGS__)                                                                   \
public:                                                                                                      \
    static ::IFactoryClassPtr ClassCreateAdapter(const ::TInstanceFormClass&) {                              \
        return ::TBaseConfigPageForm::CreatePageAdapter<Class>();                                            \
    }                                                                                                        \
    static QString ClassGetPath();                                                                           \
    QString GetPath() const override {                                                                       \
        return ClassGetPath();                                                                               \
    }                                                                                                        \
                                                                                                             \
private:

// Registers the page class T under the key (IConfigPageAdapter or IRuntimeConfigPage), after
// the pages registered before it; each key gets an adapter of its own.
template <class T, class TKey>
void RegisterConfigPage(IFactory& iFactory) {
    iFactory.RegisterClass<TKey>(T::FormClass().CreateAdapter(), 0);
}
