#include "Classes/Object/Exceptions.h"

Exception::Exception(QString iMessage) : fMessage(std::move(iMessage)), fWhat(fMessage.toStdString()) {}

QString ExceptionMessage(const std::exception& iError) {
    if (auto* error = dynamic_cast<const Exception*>(&iError))
        return error->Message();
    return QString::fromUtf8(iError.what());
}

void Check(bool iCondition, const char* iMessage) {
    if (!iCondition)
        throw EAssertionFailed(QString::fromUtf8(iMessage));
}
