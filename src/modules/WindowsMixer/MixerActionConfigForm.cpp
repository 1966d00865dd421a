/*
 * Shows a mixer action as three combo boxes on a "Mixer" tab and writes the chosen rows back to
 * it. The lists depend on each other: the device gives the destinations, and the destination gives
 * the sources, so they are filled in that order. The user's changes arrive through the two signal
 * handlers, while code that fills a list blocks that box's signals and refreshes the dependent
 * lists itself.
 */
#include "modules/WindowsMixer/MixerActionConfigForm.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/WindowsMixer/MixerActions.h"
#include "modules/WindowsMixer/WindowsMixerModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {

// Throws rather than returning null, so DoLoad and DoSave use the result without a check.
std::shared_ptr<IBaseMixerAction> MixerActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IBaseMixerAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TMixerActionConfigForm::TMixerActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* tsMixer = new QWidget(GetPages());
    tsMixer->setObjectName(QStringLiteral("tsMixer"));
    GetPages()->insertTab(0, tsMixer, Translate("Mixer"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QFormLayout(tsMixer);
    cbDevice = new QComboBox(tsMixer);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    layout->addRow(Translate("Device:"), cbDevice);
    cbDestination = new QComboBox(tsMixer);
    cbDestination->setObjectName(QStringLiteral("cbDestination"));
    layout->addRow(Translate("Destination:"), cbDestination);
    cbSource = new QComboBox(tsMixer);
    cbSource->setObjectName(QStringLiteral("cbSource"));
    layout->addRow(Translate("Source:"), cbSource);
    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { DeviceChanged(); });
    connect(cbDestination, &QComboBox::currentIndexChanged, this, [this] {
        // FillSources puts "(All channels)" in row 0, so a new destination starts with the line as
        // a whole.
        FillSources();
        cbSource->setCurrentIndex(0);
    });
}

int TMixerActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IBaseMixerAction>(iObject) ? 2 : 0;
}

void TMixerActionConfigForm::FormCreate() {
    const auto module = FindModule<IWindowsMixerModule>(fInstance);
    // Without the module in this instance the dialog still works, on an ALSA mixer system of its
    // own.
    fMixers = module ? module->GetMixers() : CreateALSAMixerSystem();
    {
        // The first item added to an empty combo box becomes the current one, which would run
        // DeviceChanged in the middle of the filling.
        const QSignalBlocker blocker(cbDevice);
        const int count = fMixers->GetDeviceCount();
        for (int i = 0; i < count; ++i) {
            QString name;
            try {
                name = fMixers->Open(i)->GetProductName();
            } catch (const EMessage&) {
            }
            // A device that fails to open, or has no name, still gets a row with its number. Row N
            // therefore stays device N, which OpenSelected, DoLoad and DoSave rely on.
            cbDevice->addItem(name.isEmpty() ? QStringLiteral("%1").arg(i) : name);
        }
    }
    TBaseActionConfigForm::FormCreate();
}

// Null stands for both "nothing selected" and "cannot be opened", so the fill methods need one
// check for the two cases.
IMixerDevicePtr TMixerActionConfigForm::OpenSelected() {
    if (cbDevice->currentIndex() < 0)
        return nullptr;
    try {
        return fMixers->Open(cbDevice->currentIndex());
    } catch (const EMessage&) {
        return nullptr;
    }
}

void TMixerActionConfigForm::FillDestinations() {
    const QSignalBlocker blocker(cbDestination);
    cbDestination->clear();
    const IMixerDevicePtr device = OpenSelected();
    if (!device)
        return;
    for (int i = 0; i < device->GetDestinationCount(); ++i) {
        try {
            cbDestination->addItem(device->GetDestinationName(i));
        } catch (const EMessage&) {
            // A line whose information the mixer refuses is left out.
        }
    }
}

void TMixerActionConfigForm::FillSources() {
    const QSignalBlocker blocker(cbSource);
    cbSource->clear();
    // Added before the device is looked at, so this row is there even without one. It moves
    // channel n to row n + 1.
    cbSource->addItem(Translate("(All channels)"));
    const IMixerDevicePtr device = OpenSelected();
    if (!device || cbDestination->currentIndex() < 0)
        return;
    const int destination = cbDestination->currentIndex();
    // The try encloses the whole loop: a failure ends the list at the names read so far, and those
    // keep their row of channel + 1.
    try {
        for (int i = 0; i < device->GetConnectionCount(destination); ++i)
            cbSource->addItem(device->GetConnectionName(destination, i));
    } catch (const EMessage&) {
    }
}

void TMixerActionConfigForm::DeviceChanged() {
    FillDestinations();
    {
        const QSignalBlocker blocker(cbDestination);
        // The sources are refilled explicitly below, so this change is made without a signal. With
        // an empty list, -1 leaves nothing selected.
        cbDestination->setCurrentIndex(cbDestination->count() > 0 ? 0 : -1);
    }
    FillSources();
    cbSource->setCurrentIndex(0);
}

// Each list must be filled before a row can be selected in it, and each fill reads the selection
// above it. The action's values thus go in from device to source.
void TMixerActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const auto action = MixerActionOf(fObject);
    const int device = action->GetDevice();
    {
        const QSignalBlocker blocker(cbDevice);
        // With two cards listed, a stored device 3 selects nothing, and the other lists then have
        // no device to read.
        cbDevice->setCurrentIndex(device >= 0 && device < cbDevice->count() ? device : -1);
    }
    FillDestinations();
    {
        const QSignalBlocker blocker(cbDestination);
        // A number past the end selects the last row: 7 with four destinations gives row 3. An
        // empty list gives -1.
        cbDestination->setCurrentIndex(std::min(action->GetDestination(), cbDestination->count() - 1));
    }
    FillSources();
    // Source -1 becomes row 0 and source 1 becomes row 2. With three rows, source 5 gives min(6,
    // 3) = 3, which is no row, so nothing is selected.
    const int source = std::min(action->GetSource() + 1, cbSource->count());
    cbSource->setCurrentIndex(source < cbSource->count() ? source : -1);
}

void TMixerActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    const auto action = MixerActionOf(fObject);
    action->SetDevice(cbDevice->currentIndex());
    action->SetDestination(cbDestination->currentIndex());
    // The reverse of the shift in DoLoad: row 0, "(All channels)", is stored as -1 and row 2 as
    // channel 1.
    action->SetSource(cbSource->currentIndex() - 1);
}
