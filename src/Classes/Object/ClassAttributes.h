#pragma once

#include "Classes/Object/InterfaceID.h"
#include "Classes/Object/Types.h"

#include <QString>
#include <vector>

// Per-class metadata, declared on each class (see ONDALIS_OBJECT in InstanceObject.h)
// and never inherited: a class that declares none is known by its own class name.

enum class TClassAttributeKind {
    cakClassID,
    cakDescription,
    cakCategory,
    cakPriority,
    cakColor,
    cakXMLNodeName,
    cakPersistentListGUIDs,
    cakPNGImageSize,
    cakPNGImage,
    cakPNGUseDisabledImages,
    cakSupportsExtension,
    cakSupportsHourFilter,
    cakSupportsBlockFilter,
    cakRequiresDatabase,
    cakSupportsObject
};

struct TClassAttribute {
    TClassAttributeKind Kind;
    QString Text;
    qint64 Number = 0;
    // Two-interface attributes (persistent lists: the list's interface, then its items').
    const TInterfaceID* Interface1 = nullptr;
    const TInterfaceID* Interface2 = nullptr;
};

// The stable name under which objects of the class are stored and created.
struct ClassIDAttribute : TClassAttribute {
    explicit ClassIDAttribute(const char* iValue)
        : TClassAttribute{TClassAttributeKind::cakClassID, QString::fromUtf8(iValue)} {}
};
// The user-visible name of the class (translated).
struct ClassDescriptionAttribute : TClassAttribute {
    explicit ClassDescriptionAttribute(const char* iValue)
        : TClassAttribute{TClassAttributeKind::cakDescription, QString::fromUtf8(iValue)} {}
};
// A grouping word for menus and lists (translated).
struct ClassCategoryAttribute : TClassAttribute {
    explicit ClassCategoryAttribute(const char* iValue)
        : TClassAttribute{TClassAttributeKind::cakCategory, QString::fromUtf8(iValue)} {}
};
// The order among classes registered for one interface and among pages of a dialog.
struct ClassPriorityAttribute : TClassAttribute {
    explicit ClassPriorityAttribute(qint32 iValue)
        : TClassAttribute{TClassAttributeKind::cakPriority, QString(), iValue} {}
};
// A display colour of the class, 0x00BBGGRR.
struct ClassColorAttribute : TClassAttribute {
    explicit ClassColorAttribute(TColor iValue)
        : TClassAttribute{TClassAttributeKind::cakColor, QString(), static_cast<qint64>(iValue)} {}
};

// The XML element name of the class's stored objects; unlike the others it holds for
// descendants too, until one of them declares its own.
struct PersistentXMLNodeNameAttribute : TClassAttribute {
    explicit PersistentXMLNodeNameAttribute(const char* iValue)
        : TClassAttribute{TClassAttributeKind::cakXMLNodeName, QString::fromUtf8(iValue)} {}
};

// The images of a window class, in declaration order: a size declaration applies to the
// images declared after it (16 pixels square before the first); the disabled-images
// declaration asks for greyed, half-transparent variants too.
struct PNGImageSizeAttribute : TClassAttribute {
    explicit PNGImageSizeAttribute(qint32 iValue)
        : TClassAttribute{TClassAttributeKind::cakPNGImageSize, QString(), iValue} {}
};
struct PNGImageAttribute : TClassAttribute {
    explicit PNGImageAttribute(const char* iValue)
        : TClassAttribute{TClassAttributeKind::cakPNGImage, QString::fromUtf8(iValue)} {}
};
struct PNGUseDisabledImagesAttribute : TClassAttribute {
    PNGUseDisabledImagesAttribute()
        : TClassAttribute{TClassAttributeKind::cakPNGUseDisabledImages, QString()} {}
};

// What a file storage class reads or writes: one extension (without the dot) each, the
// first being the default; and whether an importer can itself pick one hour or one block of
// a file, or needs a database to work at all.
struct SupportsExtensionAttribute : TClassAttribute {
    explicit SupportsExtensionAttribute(const char* iValue)
        : TClassAttribute{TClassAttributeKind::cakSupportsExtension, QString::fromUtf8(iValue)} {}
};
struct SupportsHourFilterAttribute : TClassAttribute {
    SupportsHourFilterAttribute() : TClassAttribute{TClassAttributeKind::cakSupportsHourFilter, QString()} {}
};
struct SupportsBlockFilterAttribute : TClassAttribute {
    SupportsBlockFilterAttribute()
        : TClassAttribute{TClassAttributeKind::cakSupportsBlockFilter, QString()} {}
};
struct RequiresDatabaseAttribute : TClassAttribute {
    RequiresDatabaseAttribute() : TClassAttribute{TClassAttributeKind::cakRequiresDatabase, QString()} {}
};

struct TClassAttributes {
    QString ID;
    QString Description;
    QString Category;
    qint32 Priority = 0;
    TColor Color = ColorNone;
};

// Folds the declared attributes into one record: descriptions and categories are
// translated, and where a kind is declared twice the last one wins.
TClassAttributes ResolveClassAttributes(const std::vector<TClassAttribute>& iDeclared);
