/*
 * Shows and stores the record device and delay of a live feed item. The constructor only lays out
 * the controls; FormCreate fills the device list, which DoLoadItem then searches for the item's
 * device. Items keep the device's ID while the list entries hold its index, so loading and saving
 * translate between the two through the instance's device list.
 */
#include "modules/LiveFeed/LiveFeedEditPlaylistItemPageForm.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "modules/LiveFeed/LiveFeedPlaylistItem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// The data of the entry that chooses no device.
constexpr int cNoRecording = -1;

} // namespace

TLiveFeedEditPlaylistItemPageForm::TLiveFeedEditPlaylistItemPageForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance) {
    auto* layout = new QVBoxLayout(this);
    auto* device = new QGroupBox(Translate("Record Device"), this);
    cbRecordDevice = new QComboBox(device);
    cbRecordDevice->setObjectName(QStringLiteral("cbRecordDevice"));
    (new QVBoxLayout(device))->addWidget(cbRecordDevice);
    auto* settings = new QGroupBox(Translate("Settings"), this);
    auto* row = new QHBoxLayout(settings);
    row->addWidget(new QLabel(Translate("Delay (seconds):"), settings));
    edDelay = new QLineEdit(settings);
    edDelay->setObjectName(QStringLiteral("edDelay"));
    row->addWidget(edDelay);
    row->addStretch(1);
    layout->addWidget(device);
    layout->addWidget(settings);
    layout->addStretch(1);
}

void TLiveFeedEditPlaylistItemPageForm::FormCreate() {
    TBaseEditPlaylistItemPageForm::FormCreate();
    cbRecordDevice->clear();
    // This entry comes first, so device i stands at entry i + 1; DoLoadItem therefore starts its
    // search at entry 1.
    cbRecordDevice->addItem(Translate("No recording"), cNoRecording);
    const IRecordDeviceListPtr devices = fInstance->GetRecordDevices();
    for (int i = 0; i < devices->GetCount(); ++i)
        cbRecordDevice->addItem(devices->GetItem(i)->GetDisplayName(), i);
    cbRecordDevice->setCurrentIndex(0);
}

bool TLiveFeedEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr&) {
    return std::dynamic_pointer_cast<ILiveFeedPlaylistItem>(iItem) != nullptr;
}

QString TLiveFeedEditPlaylistItemPageForm::DelayText(TTimeValue iValue) {
    if (!(iValue > 0))
        return {};
    const QLocale locale;
    // Three decimals are written first and then trimmed: 1.5 becomes "1.500" and then "1.5", while
    // 2 becomes "2.000", "2." and at last "2".
    QString text = locale.toString(iValue, 'f', 3);
    const QString point = locale.decimalPoint();
    // Zeros are cut only behind a decimal point, as those of a whole number such as 100 count.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

void TLiveFeedEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    const auto item = std::dynamic_pointer_cast<ILiveFeedPlaylistItem>(fItem);
    // The page is reset before the item is looked at, so nothing of a previous item stays, and a
    // device ID that is not found shows as "No recording".
    cbRecordDevice->setCurrentIndex(0);
    edDelay->clear();
    if (!item)
        return;
    const QString id = item->GetRecordDevice();
    const IRecordDeviceListPtr devices = fInstance->GetRecordDevices();
    for (int entry = 1; entry < cbRecordDevice->count(); ++entry) {
        const int index = cbRecordDevice->itemData(entry).toInt();
        // The list is fetched anew and may be shorter than when the entries were made, so the
        // index is checked before it is used.
        if (index < devices->GetCount() && devices->GetItem(index)->GetID() == id) {
            cbRecordDevice->setCurrentIndex(entry);
            break;
        }
    }
    edDelay->setText(DelayText(item->GetDelay()));
}

void TLiveFeedEditPlaylistItemPageForm::DoSaveItem() {
    TBaseEditPlaylistItemPageForm::DoSaveItem();
    const auto item = std::dynamic_pointer_cast<ILiveFeedPlaylistItem>(fItem);
    if (!item)
        return;
    const int index = cbRecordDevice->currentData().toInt();
    const IRecordDeviceListPtr devices = fInstance->GetRecordDevices();
    // An index beyond the present list is stored like "No recording", as an empty ID.
    item->SetRecordDevice(
        index == cNoRecording || index >= devices->GetCount() ? QString() : devices->GetItem(index)->GetID());
    bool ok = false;
    // The text is read in the user's locale, matching DelayText: "1,5" is one and a half where the
    // comma is the decimal point. Empty or unreadable text gives a delay of 0.
    const double delay = QLocale().toDouble(edDelay->text().trimmed(), &ok);
    item->SetDelay(ok ? delay : 0);
}
