#pragma once

#include "Classes/Instance/Module.h"

// The cartwall's device slots, its trigger class and its dialogs, and its commands where
// commands are chosen. The control it makes decides how many numbered slots there are.
class TCartwallModule : public TBaseModule, public virtual ICartwallModule {
    ONDALIS_OBJECT(TCartwallModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Cartwall".
    QString GetDescription() override;
    IStringsPtr GetCommandList() override;
    void Initialize() override;
    void Finalize() override;
    std::shared_ptr<ICartwallControl> GetCartwallControl() override;

private:
    std::shared_ptr<ICartwallControl> fCartwallControl;
};
