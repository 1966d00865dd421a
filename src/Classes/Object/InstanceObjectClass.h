#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/ClassAttributes.h"
#include "Classes/Object/Types.h"

#include <memory>
#include <mutex>

class IFactoryClass;
using IFactoryClassPtr = std::shared_ptr<IFactoryClass>;
class TInstanceObject;
struct TPersistentField;
using TPersistentFieldList = std::vector<TPersistentField>;
struct TPersistentFieldTable;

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

    // The attributes as declared on this very class, in declaration order.
    const std::vector<TClassAttribute>& DeclaredAttributes() const { return fDeclared; }
    // Every attribute of this class and then of each ancestor, most derived first.
    std::vector<TClassAttribute> CollectClassAttributes() const;
    // The element name declared on this class or the nearest ancestor; else the class name.
    QString GetXMLNodeName() const;

    // The persistent fields declared on this very class (not its ancestors'), or none.
    virtual const TPersistentFieldList* OwnPersistentFields() const = 0;
    // Whether stored objects of the class carry "Class" with the class ID.
    virtual bool PersistencyUseClassName() const = 0;
    // The class's field table, built by iBuild on first use.
    template <class TBuild>
    const TPersistentFieldTable& PersistentFieldTable(TBuild&& iBuild) const {
        std::call_once(fFieldTableBuilt, [&] { fFieldTable = iBuild(*this); });
        return *fFieldTable;
    }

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
    mutable std::once_flag fXMLNodeNameResolved;
    mutable QString fXMLNodeName;
    mutable std::once_flag fFieldTableBuilt;
    mutable std::shared_ptr<const TPersistentFieldTable> fFieldTable;
};
