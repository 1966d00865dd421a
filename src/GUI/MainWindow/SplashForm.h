#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Messaging/BaseMessage.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class TMessageQueue;

// The picture, the version and the newest status line of the system log while the playout
// starts. It closes and frees itself 3000 ms after it was made, at the first moment the
// GUI thread handles events after that, whether or not the main window is shown by then.
class TSplashForm final : public QWidget {
public:
    explicit TSplashForm(const IInstanceDataPtr& iInstance);
    ~TSplashForm() override;

    // Makes the splash, shows it and paints it at once; it frees itself.
    static QPointer<TSplashForm> Splash(const IInstanceDataPtr& iInstance);

    // Sets the status line and paints it at once, so that it shows even when the GUI
    // thread goes on with the start-up right afterwards.
    void SetStatus(const QString& iStatus);
    QString GetStatus() const;
    QString GetVersionText() const;
    const QTimer& GetCloseTimer() const { return fClose; }

private:
    void HandleMessage(const IBaseMessagePtr& iMessage);

    IInstanceDataPtr fInstance;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    QLabel* fImage = nullptr;
    QLabel* fVersion = nullptr;
    QLabel* fStatus = nullptr;
    QTimer fClose;
};
