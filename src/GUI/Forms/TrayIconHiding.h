#pragma once

#include "Classes/Routines/Translation.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

// A main window of a mode without a playout (the database server, the importer) that goes
// into the notification area when minimised: the icon's menu has "Restore" (also a click
// on the icon) and "Exit", which closes the window and so asks the window's own question.
class TTrayIconHiding final : public QObject {
public:
    explicit TTrayIconHiding(QWidget* iWindow) : QObject(iWindow), fWindow(iWindow) {
        fIcon = new QSystemTrayIcon(QApplication::windowIcon(), this);
        auto* menu = new QMenu(iWindow);
        menu->setDefaultAction(menu->addAction(Translate("Restore"), this, [this] { Restore(); }));
        menu->addAction(Translate("Exit"), iWindow, [iWindow] { iWindow->close(); });
        fIcon->setContextMenu(menu);
        connect(fIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason iReason) {
            if (iReason == QSystemTrayIcon::Trigger || iReason == QSystemTrayIcon::DoubleClick)
                Restore();
        });
        iWindow->installEventFilter(this);
    }

    void Restore() {
        fWindow->showNormal();
        fWindow->raise();
        fWindow->activateWindow();
        fIcon->hide();
    }

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override {
        if (iObject == fWindow && iEvent->type() == QEvent::WindowStateChange && fWindow->isMinimized() &&
            QSystemTrayIcon::isSystemTrayAvailable()) {
            fIcon->show();
            fWindow->hide();
        }
        return QObject::eventFilter(iObject, iEvent);
    }

private:
    QWidget* fWindow;
    QSystemTrayIcon* fIcon;
};
