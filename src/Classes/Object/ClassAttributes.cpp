#include "Classes/Object/ClassAttributes.h"

#include "Classes/Routines/Translation.h"

TClassAttributes ResolveClassAttributes(const std::vector<TClassAttribute>& iDeclared) {
    TClassAttributes result;
    for (const TClassAttribute& attribute : iDeclared) {
        switch (attribute.Kind) {
        case TClassAttributeKind::cakClassID:
            result.ID = attribute.Text;
            break;
        case TClassAttributeKind::cakDescription:
            result.Description = Translate(attribute.Text);
            break;
        case TClassAttributeKind::cakCategory:
            result.Category = Translate(attribute.Text);
            break;
        case TClassAttributeKind::cakPriority:
            result.Priority = static_cast<qint32>(attribute.Number);
            break;
        case TClassAttributeKind::cakColor:
            result.Color = static_cast<TColor>(attribute.Number);
            break;
        case TClassAttributeKind::cakXMLNodeName:
        case TClassAttributeKind::cakPersistentListGUIDs:
        case TClassAttributeKind::cakPNGImageSize:
        case TClassAttributeKind::cakPNGImage:
        case TClassAttributeKind::cakPNGUseDisabledImages:
        case TClassAttributeKind::cakSupportsExtension:
        case TClassAttributeKind::cakSupportsHourFilter:
        case TClassAttributeKind::cakSupportsBlockFilter:
        case TClassAttributeKind::cakRequiresDatabase:
        case TClassAttributeKind::cakSupportsObject:
            break;
        }
    }
    return result;
}
