#pragma once

#include "Classes/Object/Exceptions.h"
#include "Classes/Object/InstanceObjectClass.h"

#include <QString>

#include <functional>
#include <type_traits>
#include <vector>

class QWidget;
class TBaseInstanceForm;

// A control of a form bound to a field of the edited object: the field's name (the name
// GetField and SetField take) and how to reach the control on a form of the class.
struct TLinkTo {
    QString FieldName;
    std::function<QWidget*(TBaseInstanceForm&)> Control;
};
using TLinkToList = std::vector<TLinkTo>;

template <class TForm, class TControl>
TLinkTo LinkTo(TControl* TForm::*iMember, const char* iFieldName) {
    static_assert(std::is_base_of_v<QWidget, TControl>, "only controls are bound");
    return TLinkTo{QString::fromUtf8(iFieldName), [iMember](TBaseInstanceForm& iForm) -> QWidget* {
                       return static_cast<TForm&>(iForm).*iMember;
                   }};
}

// The class reference of a window class derived from TBaseInstanceForm: its name, parent,
// declared metadata and images (attributes of the class itself, never inherited), its bound
// controls, and its virtual constructor. As a class reference of the object model it can be
// listed and described by the factory; its objects are windows, made only by CreateForm.
class TInstanceFormClass : public TInstanceObjectClass {
public:
    using TInstanceObjectClass::TInstanceObjectClass;

    const TInstanceFormClass* FormParent() const {
        return static_cast<const TInstanceFormClass*>(ClassParent());
    }

    // A new window of the class, owned by iOwner when given, else by the caller.
    virtual TBaseInstanceForm* CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) const = 0;
    // The bindings declared on this very class (not its ancestors'), or none.
    virtual const TLinkToList* OwnLinks() const = 0;

    const TPersistentFieldList* OwnPersistentFields() const override { return nullptr; }
    bool PersistencyUseClassName() const override { return false; }
    void InitializeClass(const IInstanceDataPtr&) const override {}
    bool IsRefCounted() const override { return false; }
    std::shared_ptr<TInstanceObject> CreateInstance(const IInstanceDataPtr&) const override {
        throw UseCreateForm();
    }
    std::shared_ptr<TInstanceObject> CreateInstanceWithParameters(const IInstanceDataPtr&,
                                                                  const TVariantArray&) const override {
        throw UseCreateForm();
    }

    static Exception UseCreateForm() { return Exception(QStringLiteral("Use CreateForm.")); }
};

// Makes a window of class T and finishes its creation (images, translation, message queue);
// defined with TBaseInstanceForm.
template <class T, class... TArgs>
T* CreateInstanceForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TArgs&&... iArgs);

// The class reference of one window class T; made by ONDALIS_FORM.
template <class T>
class TInstanceFormClassOf final : public TInstanceFormClass {
public:
    using TInstanceFormClass::TInstanceFormClass;

    QString GetClassTypeDescription() const override { return T::ClassTypeDescription(*this); }
    IFactoryClassPtr CreateAdapter() const override { return T::ClassCreateAdapter(*this); }
    bool IsAbstract() const override {
        return !std::is_constructible_v<T, QWidget*, const IInstanceDataPtr&>;
    }

    TBaseInstanceForm* CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) const override {
        if constexpr (std::is_constructible_v<T, QWidget*, const IInstanceDataPtr&>)
            return CreateInstanceForm<T>(iOwner, iInstance);
        else
            throw EAssertionFailed(QStringLiteral("Cannot create a window of abstract class ") + ClassName());
    }

    const TLinkToList* OwnLinks() const override {
        if constexpr (requires { T::DeclaredLinks(); }) {
            // A class that binds nothing of its own sees its parent's function.
            if constexpr (requires { T::inherited::DeclaredLinks(); })
                if (&T::DeclaredLinks == &T::inherited::DeclaredLinks)
                    return nullptr;
            return &T::DeclaredLinks();
        } else {
            return nullptr;
        }
    }
};

// Declares a window class derived from TBaseInstanceForm: its class reference and its
// metadata and images, as ONDALIS_OBJECT does for objects:
//
//     class TPlaylistForm : public TBaseInstanceForm {
//         ONDALIS_FORM(TPlaylistForm, TBaseInstanceForm, ClassIDAttribute("Playlist"),
//                      PNGImageSizeAttribute(22), PNGImageAttribute("automation_stop"))
//     public:
//         TPlaylistForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
//
// Class-level operations a class may override are static members of the same name
// (ClassTypeDescription, ClassCreateAdapter).
#define ONDALIS_FORM(Class, Base, ...)                                                                       \
public:                                                                                                      \
    using inherited = Base;                                                                                  \
    static const ::TInstanceFormClass& FormClass() {                                                         \
        static const ::TInstanceFormClassOf<Class> sClass(#Class, &Base::FormClass(), {__VA_ARGS__});        \
        return sClass;                                                                                       \
    }                                                                                                        \
    const ::TInstanceFormClass& GetFormClass() const override {                                              \
        return FormClass();                                                                                  \
    }                                                                                                        \
                                                                                                             \
private:

// Declares the controls of a window class that are bound to fields of the edited object:
//
//     ONDALIS_FORM_LINKS(TTCPServerConfigForm, LinkTo(&TTCPServerConfigForm::edPort, "Port"))
#define ONDALIS_FORM_LINKS(Class, ...)                                                                       \
public:                                                                                                      \
    static const ::TLinkToList& DeclaredLinks() {                                                            \
        static const ::TLinkToList sLinks{__VA_ARGS__};                                                      \
        return sLinks;                                                                                       \
    }                                                                                                        \
                                                                                                             \
private:
