/*
 * Edits a cue marker's position and, for track markers, four text fields as well. DoLoad splits
 * the position, held in seconds, into a time of day and milliseconds and remembers both; DoSave
 * compares the widgets with them and writes a position only if one differs. The track form extends
 * the base form's tab and calls the base DoLoad and DoSave before handling its own fields. DoLoad
 * must therefore run before DoSave, or the comparison has no loaded values to go by.
 */
#include "GUI/Settings/GUI/CueDataItemConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Cues/CueData.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// 24 * 60 * 60 * 1000.
constexpr qint64 cMillisecondsPerDay = 86400000;

// Shows its value with at least three digits: 7 as 007.
class TMillisecondsSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int iValue) const override {
        return QStringLiteral("%1").arg(iValue, 3, 10, QLatin1Char('0'));
    }
};

// Casts to the wanted interface and throws on a mismatch or a null object, so callers can use the
// result without a check of their own.
template <class I>
std::shared_ptr<I> ObjectAs(const IInterfacePtr& iObject) {
    auto object = std::dynamic_pointer_cast<I>(iObject);
    if (!object)
        throw EIntfCastError();
    return object;
}

} // namespace

TBaseCueDataItemConfigForm::TBaseCueDataItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Edit Cue Data"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    pcMain->addTab(tsGeneral, Translate("General"));
    auto* form = new QFormLayout(tsGeneral);
    auto* row = new QHBoxLayout;
    dtpPosition = new QTimeEdit(tsGeneral);
    dtpPosition->setObjectName(QStringLiteral("dtpPosition"));
    dtpPosition->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    udMilliseconds = new TMillisecondsSpinBox(tsGeneral);
    udMilliseconds->setObjectName(QStringLiteral("udMilliseconds"));
    // Staying below 1000 keeps this part under one second, so it never has to carry into the time
    // field.
    udMilliseconds->setRange(0, 999);
    udMilliseconds->setValue(0);
    row->addWidget(dtpPosition);
    row->addWidget(udMilliseconds);
    row->addStretch(1);
    form->addRow(Translate("Time:"), row);
}

// An object that has both interfaces gets 1 here and 2 from the track form, so the more specific
// dialog has the higher number. 0 means not supported.
int TBaseCueDataItemConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ICueDataItem>(iObject) ? 1 : 0;
}

void TBaseCueDataItemConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const auto cue = ObjectAs<ICueDataItem>(fObject);
    // Rounding and not truncating keeps a value such as 0.29 s, whose product may fall just below
    // 290, from losing a millisecond.
    const qint64 total = std::llround(cue->GetPosition() * 1000.0);
    // The remainder of a negative number is negative in C++, hence the added day and the second
    // remainder. A position of -1.5 s gives -1500, then 86398500, shown as 23:59:58 and 500. A
    // position of 90061.25 s loses one whole day and gives 3661250, shown as 01:01:01 and 250.
    const qint64 ofDay = ((total % cMillisecondsPerDay) + cMillisecondsPerDay) % cMillisecondsPerDay;
    fLoadedTime = QTime::fromMSecsSinceStartOfDay(int(ofDay - ofDay % 1000));
    fLoadedMilliseconds = int(ofDay % 1000);
    dtpPosition->setTime(fLoadedTime);
    udMilliseconds->setValue(fLoadedMilliseconds);
}

void TBaseCueDataItemConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const auto cue = ObjectAs<ICueDataItem>(fObject);
    const QTime time = dtpPosition->time();
    // Only the time of day is shown: an untouched position keeps its whole days.
    if (time == fLoadedTime && udMilliseconds->value() == fLoadedMilliseconds)
        return;
    // Whole seconds of the picker (it shows no fraction) and the milliseconds of the up-down.
    const int seconds = time.msecsSinceStartOfDay() / 1000;
    // A changed position is written without whole days: if 90061.25 s, shown as 01:01:01 and 250,
    // is edited to 01:01:02, this stores 3662 + 0.25 = 3662.25.
    cue->SetPosition(seconds + udMilliseconds->value() / 1000.0);
}

TTrackCueDataItemConfigForm::TTrackCueDataItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseCueDataItemConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The cast relies on the base constructor having given tsGeneral a QFormLayout. The rows added
    // here follow its time row.
    auto* form = static_cast<QFormLayout*>(tsGeneral->layout());
    const auto add = [&](const QString& iCaption, const char* iName) {
        auto* edit = new QLineEdit(tsGeneral);
        edit->setObjectName(QString::fromUtf8(iName));
        form->addRow(iCaption, edit);
        return edit;
    };
    edTitle = add(Translate("Title:"), "edTitle");
    edArtist = add(Translate("Artist:"), "edArtist");
    edFilename = add(Translate("Filename:"), "edFilename");
    edDatabaseID = add(Translate("ID:"), "edDatabaseID");
}

int TTrackCueDataItemConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ITrackCueDataItem>(iObject) ? 2 : 0;
}

void TTrackCueDataItemConfigForm::DoLoad() {
    TBaseCueDataItemConfigForm::DoLoad();
    const auto track = ObjectAs<ITrackCueDataItem>(fObject);
    edTitle->setText(track->GetTitle());
    edArtist->setText(track->GetArtist());
    edFilename->setText(track->GetFilename());
    edDatabaseID->setText(track->GetDatabaseID());
}

void TTrackCueDataItemConfigForm::DoSave() {
    // The base method returns early when the position is unchanged, but that ends only its own
    // part, so the text fields below are still saved.
    TBaseCueDataItemConfigForm::DoSave();
    const auto track = ObjectAs<ITrackCueDataItem>(fObject);
    track->SetTitle(edTitle->text());
    track->SetArtist(edArtist->text());
    track->SetFilename(edFilename->text());
    track->SetDatabaseID(edDatabaseID->text());
}
