#pragma once

#include "Classes/ClassAttributes.h"
#include "Classes/Types.h"

#include <memory>
#include <mutex>

class IInstanceData;
using IInstanceDataPtr = std::shared_ptr<IInstanceData>;
class IFactoryClass;
using IFactoryClassPtr = std::shared_ptr<IFactoryClass>;
class TInstanceObject;

// The class reference of a class derived from TInstanceObject: its name, its parent,
// its declared metadata and its class-level operations (the ones a descendant may
// override, and the virtual constructors). One immutable object exists per class; it
// is made by ONDALIS_OBJECT.
class TInstanceObjectClass {
public:
    TInstanceObjectClass(const char* iClassName, const TInstanceObjectClass* iParent,
                         std::vector<TClassAttribute> iAttributes);
    TInstanceObjectClass(const TInstanceObjectClass&) = delete;
    TInstanceObjectClass& operator=(const TInstanceObjectClass&) = delete;
    virtual ~TInstanceObjectClass() = default;

    const QString& ClassName() const { return fClassName; }
    const TInstanceObjectClass* ClassParent() const { return fParent; }
    // True for this class and for every class derived from it.
    bool InheritsFrom(const TInstanceObjectClass& iAncestor) const;

    // The metadata declared on this very class, read once and then served from the cache.
    const TClassAttributes& GetClassAttributes() const;
    // The declared class ID, or the class name when none is declared.
    QString GetClassID() const;
    // The declared description, or the class name when none is declared.
    QString GetClassDescription() const;
    QString GetClassCategory() const { return GetClassAttributes().Category; }
    qint32 GetClassPriority() const { return GetClassAttributes().Priority; }
    TColor GetClassColor() const { return GetClassAttributes().Color; }

    // Class-level virtual operations; each forwards to the static member of the same
    // purpose on the nearest class that declares one.
    virtual QString GetClassTypeDescription() const = 0;
    virtual IFactoryClassPtr CreateAdapter() const = 0;
    virtual void InitializeClass(const IInstanceDataPtr& iInstance) const = 0;
    virtual bool IsRefCounted() const = 0;
    virtual bool IsAbstract() const = 0;
    // The virtual constructors. Creating an abstract class raises EAssertionFailed.
    virtual std::shared_ptr<TInstanceObject> CreateInstance(const IInstanceDataPtr& iInstance) const = 0;
    virtual std::shared_ptr<TInstanceObject>
    CreateInstanceWithParameters(const IInstanceDataPtr& iInstance,
                                 const TVariantArray& iParameters) const = 0;

private:
    QString fClassName;
    const TInstanceObjectClass* fParent;
    std::vector<TClassAttribute> fDeclared;
    mutable std::once_flag fResolved;
    mutable TClassAttributes fAttributes;
};
