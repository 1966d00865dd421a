#pragma once

#include "GUI/Settings/Remotes/BaseComPortRemoteConfigForm.h"
#include "modules/DMAX/DMAXRemote.h"

#include <array>

class QTableWidget;
class QTabWidget;
class TCommandGridView;

// The D.MAX console's dialog: the serial port, the commands of each key (fader, PFL, next,
// OPT) of the 32 input channels going on and off, and the channels' volume commands.
class TDMAXRemoteConfigForm : public TBaseComPortRemoteConfigForm {
    ONDALIS_CONFIG_FORM(TDMAXRemoteConfigForm, TBaseComPortRemoteConfigForm)
public:
    TDMAXRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                          IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QTabWidget* GetPages() const { return fPages; }
    // One tab per key, in the keys' order.
    QTabWidget* GetKeyTabs() const { return tcCommand; }
    TCommandGridView* GetKeyGrid(TDMAXKey iKey) const { return fKeyGrids[std::size_t(iKey)]; }
    QTableWidget* GetVolumeList() const { return vleVolume; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IDMAXRemotePtr fRemote;
    QTabWidget* fPages;
    QTabWidget* tcCommand;
    std::array<TCommandGridView*, 4> fKeyGrids{};
    QTableWidget* vleVolume;
};
