#include "Classes/Object/InstanceObjectClass.h"

TInstanceObjectClass::TInstanceObjectClass(const char* iClassName, const TInstanceObjectClass* iParent,
                                           std::vector<TClassAttribute> iAttributes)
    : fClassName(QString::fromUtf8(iClassName)), fParent(iParent), fDeclared(std::move(iAttributes)) {}

bool TInstanceObjectClass::InheritsFrom(const TInstanceObjectClass& iAncestor) const {
    for (const TInstanceObjectClass* c = this; c; c = c->fParent)
        if (c == &iAncestor)
            return true;
    return false;
}

const TClassAttributes& TInstanceObjectClass::GetClassAttributes() const {
    // Translation runs at the first question, not at program start, so that the
    // catalogue of the chosen language is in place by then.
    std::call_once(fResolved, [this] { fAttributes = ResolveClassAttributes(fDeclared); });
    return fAttributes;
}

QString TInstanceObjectClass::GetClassID() const {
    const QString& id = GetClassAttributes().ID;
    return id.isEmpty() ? fClassName : id;
}

QString TInstanceObjectClass::GetClassDescription() const {
    const QString& description = GetClassAttributes().Description;
    return description.isEmpty() ? fClassName : description;
}

std::vector<TClassAttribute> TInstanceObjectClass::CollectClassAttributes() const {
    std::vector<TClassAttribute> result;
    for (const TInstanceObjectClass* c = this; c; c = c->fParent)
        result.insert(result.end(), c->fDeclared.begin(), c->fDeclared.end());
    return result;
}

QString TInstanceObjectClass::GetXMLNodeName() const {
    std::call_once(fXMLNodeNameResolved, [this] {
        for (const TInstanceObjectClass* c = this; c && fXMLNodeName.isEmpty(); c = c->fParent)
            for (const TClassAttribute& attribute : c->fDeclared)
                if (attribute.Kind == TClassAttributeKind::cakXMLNodeName)
                    fXMLNodeName = attribute.Text;
    });
    return fXMLNodeName.isEmpty() ? fClassName : fXMLNodeName;
}
