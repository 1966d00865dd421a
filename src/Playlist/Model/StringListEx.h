#pragma once

#include "Classes/Lists/StringList.h"

#include <functional>

// A string list that reports when its outermost update begins and when it ends, so that
// an owner can bracket the list's changes with updates of its own.
class TStringListEx : public TStringList {
public:
    using TUpdateEvent = std::function<void(TStringListEx& iSender)>;

    void SetOnBeginUpdate(TUpdateEvent iHandler) { fOnBeginUpdate = std::move(iHandler); }
    void SetOnEndUpdate(TUpdateEvent iHandler) { fOnEndUpdate = std::move(iHandler); }

protected:
    void SetUpdateState(bool iUpdating) override;

private:
    TUpdateEvent fOnBeginUpdate;
    TUpdateEvent fOnEndUpdate;
};
