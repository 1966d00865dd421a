#pragma once

#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/InstanceObjectClass.h"
#include "Classes/Object/Interface.h"
#include "Classes/Object/Mutex.h"

#include <atomic>
#include <memory>
#include <type_traits>

class TMessageQueue;

// Diagnostics that any object can give about itself.
class IDebugObject : public virtual IInterface {
public:
    virtual QString GetObjectInfo() const = 0;
};

// Declares a class derived from TInstanceObject: its class reference (ClassType) and
// its metadata. Every such class names itself and its base here, so that its class ID
// and description fall back to its own name and never to an ancestor's:
//
//     class TSilencePlaylistItem : public TPlaylistItem {
//         ONDALIS_OBJECT(TSilencePlaylistItem, TPlaylistItem, ClassIDAttribute("Silence"),
//                        ClassDescriptionAttribute("Silence"), ClassPriorityAttribute(10))
//     public:
//         ...
//
// Class-level operations that a class may override are static members of the same
// name (ClassTypeDescription, ClassCreateAdapter, ClassInitialize, ClassIsRefCounted).
#define ONDALIS_OBJECT(Class, Base, ...)                                                                     \
public:                                                                                                      \
    using inherited = Base;                                                                                  \
    static const ::TInstanceObjectClass& ClassType() {                                                       \
        static const ::TInstanceObjectClassOf<Class> sClass(#Class, &Base::ClassType(), {__VA_ARGS__});      \
        return sClass;                                                                                       \
    }                                                                                                        \
    const ::TInstanceObjectClass& GetClassType() const override {                                            \
        return ClassType();                                                                                  \
    }                                                                                                        \
                                                                                                             \
private:

// Root of every domain object. It binds the object to its instance, gives it an
// optional message queue whose messages it handles under its own lock, and the class
// metadata of its class.
//
// Objects are made by CreateObject<T>(instance, ...), never by new or make_shared: the
// message queue is created after the constructors have run, and torn down before any
// destructor runs, so a handler never sees a half-built or half-destroyed object.
// Classes whose ClassIsRefCounted() is false are not freed by their references; their
// owner frees them with Free().
class TInstanceObject : public IDebugObject, public std::enable_shared_from_this<TInstanceObject> {
public:
    explicit TInstanceObject(IInstanceDataPtr iInstance);
    // The base ignores the creation parameters; classes that take some override this.
    TInstanceObject(IInstanceDataPtr iInstance, const TVariantArray& iParameters);
    ~TInstanceObject() override;
    TInstanceObject(const TInstanceObject&) = delete;
    TInstanceObject& operator=(const TInstanceObject&) = delete;

    static const TInstanceObjectClass& ClassType();
    virtual const TInstanceObjectClass& GetClassType() const;

    // Class-level operations (see ONDALIS_OBJECT).
    static QString ClassTypeDescription(const TInstanceObjectClass& iClass);
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass);
    static void ClassInitialize(const TInstanceObjectClass& iClass, const IInstanceDataPtr& iInstance) {}
    static constexpr bool ClassIsRefCounted() { return true; }

    const IInstanceDataPtr& GetInstance() const { return fInstance; }
    bool IsDeleting() const { return fDeleting.load(std::memory_order_acquire); }

    // Runs DoProcessMessage under the object's lock; called on the queue's thread, for a
    // counted object with a reference held for the whole call.
    virtual void ProcessMessage(const IBaseMessagePtr& iMessage);
    // The handle of the object's queue; EAssertionFailed for an object without one.
    TMessageHandle GetMessageHandle() const;

    virtual QString GetObjectClassID() const { return GetClassType().GetClassID(); }
    virtual QString GetObjectClassDescription() const { return GetClassType().GetClassDescription(); }
    TColor GetObjectClassColor() const { return GetClassType().GetClassColor(); }
    QString GetObjectInfo() const override { return fMyClassName; }

    // Frees an object whose class is not reference-counted. For a reference-counted
    // object, whose references decide its life, it raises EInvalidPointer.
    void Free();

protected:
    // Creates fMessageQueue; the base makes none.
    virtual void CreateMessageQueue() {}
    virtual bool LockForMessage() { return true; }
    virtual void UnlockForMessage() {}
    // Handles one message; each receiving class acts on the types it knows.
    virtual void DoProcessMessage(const IBaseMessagePtr& iMessage) {}
    // Runs once after the last constructor, with the object's dynamic type complete.
    virtual void AfterConstruction();
    // Runs once before the first destructor: marks the object as being deleted and
    // frees its queue, waiting for a handler that is running on another thread.
    virtual void BeforeDestruction();

    IInstanceDataPtr fInstance;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    std::atomic<bool> fDeleting{false};
    QString fMyClassName;

private:
    template <class T, class... TArgs>
    friend std::shared_ptr<T> CreateObject(TArgs&&... iArgs);
    static void Destroy(TInstanceObject* iObject);
};

// Makes an object of class T and finishes its construction (message queue and all).
template <class T, class... TArgs>
std::shared_ptr<T> CreateObject(TArgs&&... iArgs) {
    static_assert(std::is_base_of_v<TInstanceObject, T>);
    T* raw = new T(std::forward<TArgs>(iArgs)...);
    std::shared_ptr<T> result;
    if (T::ClassType().IsRefCounted()) {
        result = std::shared_ptr<T>(raw, [](T* iObject) { TInstanceObject::Destroy(iObject); });
    } else {
        result = std::shared_ptr<T>(raw, [](T*) {});
    }
    try {
        static_cast<TInstanceObject*>(raw)->AfterConstruction();
    } catch (...) {
        if (!T::ClassType().IsRefCounted())
            TInstanceObject::Destroy(raw);
        throw;
    }
    return result;
}

// One pass of an object's own worker thread, with a reference to the object held while
// it runs. Without it, a pass that takes a passing reference (a change notification locks
// its owner) could release the last one and free the object under its own feet. Held here,
// the last release happens when the pass has ended; the object is then gone and the
// worker must end without touching it: the result is false, as it is when the object has
// gone before the pass or the pass itself says to stop. An object freed on another thread
// joins its workers first, so a worker that waits between passes needs no reference.
template <class TPass>
bool RunPassHoldingOwner(const std::weak_ptr<TInstanceObject>& iOwner, TPass&& iPass) {
    bool goOn = false;
    {
        const std::shared_ptr<TInstanceObject> owner = iOwner.lock();
        if (!owner)
            return false;
        goOn = iPass();
    }
    return goOn && !iOwner.expired();
}

// The class reference of one class T; made by ONDALIS_OBJECT.
template <class T>
class TInstanceObjectClassOf final : public TInstanceObjectClass {
public:
    using TInstanceObjectClass::TInstanceObjectClass;

    QString GetClassTypeDescription() const override { return T::ClassTypeDescription(*this); }
    IFactoryClassPtr CreateAdapter() const override { return T::ClassCreateAdapter(*this); }
    void InitializeClass(const IInstanceDataPtr& iInstance) const override {
        T::ClassInitialize(*this, iInstance);
    }
    bool IsRefCounted() const override { return T::ClassIsRefCounted(); }
    bool IsAbstract() const override { return !std::is_constructible_v<T, const IInstanceDataPtr&>; }

    const TPersistentFieldList* OwnPersistentFields() const override {
        if constexpr (requires { T::DeclaredPersistentFields(); }) {
            // A class that declares no fields of its own sees its parent's function.
            if constexpr (requires { T::inherited::DeclaredPersistentFields(); })
                if (&T::DeclaredPersistentFields == &T::inherited::DeclaredPersistentFields)
                    return nullptr;
            return &T::DeclaredPersistentFields();
        } else {
            return nullptr;
        }
    }
    bool PersistencyUseClassName() const override {
        if constexpr (requires { T::ClassPersistencyUseClassName(); })
            return T::ClassPersistencyUseClassName();
        else
            return false;
    }

    std::shared_ptr<TInstanceObject> CreateInstance(const IInstanceDataPtr& iInstance) const override {
        if constexpr (std::is_constructible_v<T, const IInstanceDataPtr&>)
            return CreateObject<T>(iInstance);
        else
            throw EAssertionFailed(QStringLiteral("Cannot create an instance of abstract class ") +
                                   ClassName());
    }

    std::shared_ptr<TInstanceObject>
    CreateInstanceWithParameters(const IInstanceDataPtr& iInstance,
                                 const TVariantArray& iParameters) const override {
        if constexpr (std::is_constructible_v<T, const IInstanceDataPtr&, const TVariantArray&>)
            return CreateObject<T>(iInstance, iParameters);
        else
            return CreateInstance(iInstance);
    }
};

// Adds the object's lock, either shared with other objects or its own.
class TBaseMutexInstanceObject : public TInstanceObject {
    ONDALIS_OBJECT(TBaseMutexInstanceObject, TInstanceObject)
public:
    using TInstanceObject::TInstanceObject;
    // Shares iSharedLock when given (lists hand theirs to their items), else makes a lock.
    TBaseMutexInstanceObject(IInstanceDataPtr iInstance, IMutexPtr iSharedLock);

    const IMutexPtr& GetMutex() const { return fMutex; }

protected:
    IMutexPtr fMutex;
};

// An object that always starts with a lock of its own.
class TMutexInstanceObject : public TBaseMutexInstanceObject {
    ONDALIS_OBJECT(TMutexInstanceObject, TBaseMutexInstanceObject)
public:
    explicit TMutexInstanceObject(IInstanceDataPtr iInstance);
    TMutexInstanceObject(IInstanceDataPtr iInstance, const TVariantArray& iParameters);

protected:
    // For descendants that may start under a shared lock instead of their own.
    TMutexInstanceObject(IInstanceDataPtr iInstance, IMutexPtr iSharedLock);
};
