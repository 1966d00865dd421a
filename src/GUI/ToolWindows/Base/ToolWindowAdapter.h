#pragma once

#include "GUI/Forms/BaseInstanceFormAdapter.h"

// The factory record of one tool window kind, registered under IToolWindow: the objects it
// makes are screen objects, each a wrapper around a new window of the kind.
class TToolWindowAdapter : public TBaseInstanceFormAdapter {
public:
    using TBaseInstanceFormAdapter::TBaseInstanceFormAdapter;

    IInterfacePtr CreateInstance(const IInstanceDataPtr& iInstance) override;
    // "Not implemented.".
    IInterfacePtr CreateInstanceWithParameters(const IInstanceDataPtr& iInstance,
                                               const TVariantArray& iParameters) override;
};
