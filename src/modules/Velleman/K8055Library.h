#pragma once

#include "Classes/Object/Interface.h"

#include <QtGlobal>

#include <memory>

class IInstanceData;

// The board maker's library, through the entry points the remote calls. It keeps one selected
// board per process: opening a board selects it.
class IK8055Library : public virtual IInterface {
public:
    // The card address (0 to 3) when the board was opened; any other value is a failure.
    virtual qint32 OpenDevice(qint32 iCardAddress) = 0;
    virtual qint32 SetCurrentDevice(qint32 iCardAddress) = 0;
    virtual void CloseDevice() = 0;
    // The five digital inputs as bits 0 to 4, a set bit for an input that is on.
    virtual qint32 ReadAllDigital() = 0;
    virtual void SetDigitalChannel(qint32 iChannel) = 0;
    virtual void ClearDigitalChannel(qint32 iChannel) = 0;
    virtual void ClearAllDigital() = 0;
};
using IK8055LibraryPtr = std::shared_ptr<IK8055Library>;

// The instance's library: the first of its clients that is one (a substitute put there
// before), else the system's "K8055D" shared library, which then joins the clients for the
// rest of the run. None when it cannot be loaded or lacks an entry point.
IK8055LibraryPtr LoadK8055Library(const std::shared_ptr<IInstanceData>& iInstance);
