#include "GUI/Settings/Actions/URLActionConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Actions/URLAction.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

namespace {

template <class I>
std::shared_ptr<I> ActionAs(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<I>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

// Hours, minutes and seconds, the hours counting on past a day; the fraction to the
// millisecond when there is one.
QString DurationText(TTimeValue iSeconds) {
    const qint64 total = std::llround(iSeconds * 1000.0);
    const qint64 ms = total % 1000;
    const qint64 seconds = total / 1000;
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(seconds / 3600)
                       .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (ms != 0)
        text += QStringLiteral(".%1").arg(ms, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace

TURLActionConfigForm::TURLActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                           IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    tsGeneral = new QWidget(GetPages());
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    GetPages()->insertTab(0, tsGeneral, Translate("General"));
    GetPages()->setCurrentIndex(0);
    auto* form = new QFormLayout(tsGeneral);
    edURL = new QLineEdit(tsGeneral);
    edURL->setObjectName(QStringLiteral("edURL"));
    form->addRow(Translate("URL:"), edURL);
    edStreamTitle = new QLineEdit(tsGeneral);
    edStreamTitle->setObjectName(QStringLiteral("edStreamTitle"));
    form->addRow(Translate("Title:"), edStreamTitle);
}

int TURLActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IURLAction>(iObject) ? 3 : 0;
}

void TURLActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const auto action = ActionAs<IURLAction>(fObject);
    edURL->setText(action->GetURL());
    edStreamTitle->setText(action->GetItemTitle());
}

void TURLActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    const auto action = ActionAs<IURLAction>(fObject);
    action->SetURL(edURL->text());
    action->SetItemTitle(edStreamTitle->text());
}

TStreamActionConfigForm::TStreamActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 void* iData, IInterfacePtr iObject)
    : TURLActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* row = new QHBoxLayout;
    rbUnlimited = new QRadioButton(Translate("unlimited"), tsGeneral);
    rbUnlimited->setObjectName(QStringLiteral("rbUnlimited"));
    rbDuration = new QRadioButton(tsGeneral);
    rbDuration->setObjectName(QStringLiteral("rbDuration"));
    edDuration = new QLineEdit(tsGeneral);
    edDuration->setObjectName(QStringLiteral("edDuration"));
    row->addWidget(rbUnlimited);
    row->addWidget(rbDuration);
    row->addWidget(edDuration, 1);
    static_cast<QFormLayout*>(tsGeneral->layout())->addRow(Translate("Duration:"), row);
    rbUnlimited->setChecked(true);
    connect(rbUnlimited, &QRadioButton::toggled, this, [this] { UpdateDurationEdit(); });
    connect(rbDuration, &QRadioButton::toggled, this, [this] { UpdateDurationEdit(); });
}

int TStreamActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IStreamAction>(iObject) ? 4 : 0;
}

void TStreamActionConfigForm::UpdateDurationEdit() {
    edDuration->setEnabled(rbDuration->isChecked());
}

void TStreamActionConfigForm::DoLoad() {
    TURLActionConfigForm::DoLoad();
    const TTimeValue duration = ActionAs<IStreamAction>(fObject)->GetDuration();
    fLoadedDuration = duration != 0 ? DurationText(duration) : QString();
    edDuration->setText(fLoadedDuration);
    (duration != 0 ? rbDuration : rbUnlimited)->setChecked(true);
    UpdateDurationEdit();
}

void TStreamActionConfigForm::DoSave() {
    TURLActionConfigForm::DoSave();
    const auto action = ActionAs<IStreamAction>(fObject);
    if (rbUnlimited->isChecked())
        action->SetDuration(0);
    // Untouched, the duration keeps its milliseconds beyond the text's.
    else if (fLoadedDuration.isEmpty() || edDuration->text() != fLoadedDuration)
        action->SetDuration(StrToDuration(edDuration->text()));
}
