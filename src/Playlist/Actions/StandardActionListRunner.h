#pragma once

#include "Classes/Instance/StandardActionLists.h"

// Runs the instance's standard action lists from their files; registered among the
// instance's clients so that on-air and pre-listen switches start their lists.
class TStandardActionListRunner : public IStandardActionLists {
public:
    // A key that names no standard list runs nothing.
    void ExecuteAsync(const IInstanceDataPtr& iInstance, const QString& iKey) override;
};
