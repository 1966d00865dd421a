#pragma once

#include "Classes/Object/UpdateObject.h"

// The control that plays one item's audio source and reports its start-next point, its
// fade and its end. Only what its users need so far is declared here.
class ISourceControl : public virtual IUpdateObject {
public:
    // The monotonic millisecond tick count of the last start.
    virtual qint64 GetStartTickCount() = 0;
};
using ISourceControlPtr = std::shared_ptr<ISourceControl>;
