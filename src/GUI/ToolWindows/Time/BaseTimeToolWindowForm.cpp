/*
 * A repeating timer drives the panel: UpdateTick asks GetTimeText for the text and passes it to
 * SetText, and GetTimeText formats what GetTimeValue returns. Descendants change the figure by
 * overriding one of these steps. Both formats are read anew on a tick, so a changed one shows
 * without a restart.
 */
#include "GUI/ToolWindows/Time/BaseTimeToolWindowForm.h"

#include "GUI/ToolWindows/Base/ToolWindowTextFormat.h"
#include "GUI/ToolWindows/Time/BaseTimeToolWindowConfigForm.h"

#include <QTimer>

#include <exception>

namespace {

const QString cTimeFormatKey = QStringLiteral("TimeFormat");
const QString cTextFormatKey = QStringLiteral("TextFormat");

} // namespace

TBaseTimeToolWindowForm::TBaseTimeToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseTextToolWindowForm(iOwner, iInstance), fUpdateTimer(new QTimer(this)) {
    fUpdateTimer->setInterval(cUpdateInterval);
    // The lambda calls the virtual UpdateTick, so a descendant's override runs.
    QObject::connect(fUpdateTimer, &QTimer::timeout, this, [this] { UpdateTick(); });
    fUpdateTimer->start();
}

TBaseTimeToolWindowForm::~TBaseTimeToolWindowForm() {
    fUpdateTimer->stop();
}

QString TBaseTimeToolWindowForm::GetTimeText() {
    return ApplyTextFormat(fTextFormat, FormatDateTimeExt(fTimeFormat, GetTimeValue()));
}

void TBaseTimeToolWindowForm::UpdateTick() {
    QString text;
    try {
        text = GetTimeText();
    } catch (const std::exception& e) {
        // An exception must not leave a Qt slot, so it ends here.
        text = QString::fromUtf8(e.what());
    }
    SetText(text);
}

IConfigValuesPtr TBaseTimeToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseTextToolWindowForm::GetConfig();
    config->WriteString(cTimeFormatKey, fTimeFormat);
    config->WriteString(cTextFormatKey, fTextFormat);
    return config;
}

void TBaseTimeToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseTextToolWindowForm::SetConfig(iConfig);
    // The present value is the default, so a missing entry keeps the pattern the descendant's
    // constructor set.
    fTimeFormat = iConfig->ReadString(cTimeFormatKey, fTimeFormat);
    fTextFormat = iConfig->ReadString(cTextFormatKey, fTextFormat);
}

TBaseToolWindowConfigForm* TBaseTimeToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TBaseTimeToolWindowConfigForm>(iOwner, fInstance, this);
}
