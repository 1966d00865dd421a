#include "GUI/MainWindow/SplashForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString cSystemLogMessage = QStringLiteral("LOGGER_SYSTEMLOG");
constexpr int cCloseAfterMs = 3000;
constexpr int cClientWidth = 404;
constexpr int cClientHeight = 348;

QLabel* BoldCentredLabel(QWidget* iParent) {
    auto* label = new QLabel(iParent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TSplashForm::TSplashForm(const IInstanceDataPtr& iInstance)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      fInstance(iInstance) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The splash must not end the application's loop when it goes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(cClientWidth, cClientHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(rect());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    fImage = new QLabel(this);
    fImage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fImage->setPixmap(
        QPixmap::fromImage(TGUIContext::Get().Store().GetPNG(QStringLiteral("oem__splash"))->GetImage()));
    layout->addWidget(fImage, 1);
    fVersion = BoldCentredLabel(this);
    fVersion->setText(Translate("Version ") + GetVersionString(true, true));
    layout->addWidget(fVersion);
    fStatus = BoldCentredLabel(this);
    // The newest status entry of the system log replaces it below when there is one.
    fStatus->setText(Translate("Initializing..."));
    layout->addWidget(fStatus);

    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TSplashForm"));
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { HandleMessage(iMessage); });
    // Every announcement is also broadcast: the splash hears the logger without observing it.
    fMessageQueue->SetCatchAll(true);
    // The logger keeps a line in its list once its own queue has reached it: a status line
    // reported just before, whose message came before the splash listened, would otherwise
    // be missing there, and the splash would show the one before it.
    const ILoggerPtr logger = fInstance->GetLogger();
    if (const auto own = std::dynamic_pointer_cast<TLogger>(logger))
        own->Flush();
    const ILogEntryListPtr entries = logger->GetEntries();
    {
        TUpdateObject::TReadLocker lock(*entries);
        for (int i = entries->GetCount() - 1; i >= 0; --i) {
            const ILogEntryPtr entry = entries->GetItem(i);
            if (entry->GetCategory() == TLogCategory::lcStatus) {
                fStatus->setText(entry->GetMessage());
                break;
            }
        }
    }

    fClose.setSingleShot(true);
    fClose.setInterval(cCloseAfterMs);
    connect(&fClose, &QTimer::timeout, this, &QWidget::close);
    fClose.start();
}

TSplashForm::~TSplashForm() {
    fMessageQueue.reset();
}

QPointer<TSplashForm> TSplashForm::Splash(const IInstanceDataPtr& iInstance) {
    auto* splash = new TSplashForm(iInstance);
    if (const QScreen* screen = splash->screen())
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    splash->show();
    splash->repaint();
    return splash;
}

void TSplashForm::SetStatus(const QString& iStatus) {
    fStatus->setText(iStatus);
    fStatus->repaint();
}

QString TSplashForm::GetStatus() const {
    return fStatus->text();
}

QString TSplashForm::GetVersionText() const {
    return fVersion->text();
}

void TSplashForm::HandleMessage(const IBaseMessagePtr& iMessage) {
    if (iMessage->GetMessageType() != cSystemLogMessage ||
        iMessage->GetData(0).toInt() != static_cast<int>(TLogCategory::lcStatus))
        return;
    SetStatus(iMessage->GetData(1).toString());
}
