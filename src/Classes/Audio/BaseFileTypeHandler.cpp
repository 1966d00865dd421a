#include "Classes/Audio/BaseFileTypeHandler.h"

QString TBaseFileTypeHandler::GetTagData(const QString&) {
    throw Exception(QStringLiteral("GetTagData: Not supported"));
}

void TBaseFileTypeHandler::ReadDuration() {
    throw Exception(QStringLiteral("ReadDuration: Not supported"));
}

bool TBaseFileTypeHandler::ReadTags() {
    throw Exception(QStringLiteral("ReadTags: Not supported"));
}

void TBaseFileTypeHandler::ReadNativeTagsEx(bool&, bool&) {
    throw Exception(QStringLiteral("ReadNativeTags: Not supported"));
}
