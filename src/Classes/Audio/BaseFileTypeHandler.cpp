#include "Classes/Audio/BaseFileTypeHandler.h"

QString TBaseFileTypeHandler::GetTagData(const QString&) {
    throw Exception(QStringLiteral("GetTagData: Not supported"));
}
