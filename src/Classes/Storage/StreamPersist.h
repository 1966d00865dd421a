#pragma once

#include "Classes/Object/Interface.h"

#include <QIODevice>

// An object that can write itself to a stream, as a picture writes its file form.
class IStreamPersist : public virtual IInterface {
public:
    virtual void SaveToStream(QIODevice& iStream) = 0;
};
using IStreamPersistPtr = std::shared_ptr<IStreamPersist>;
