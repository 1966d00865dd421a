#pragma once

#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Lets the GUI thread handle its events until iCondition holds; false when it did not
// within iTimeoutMs (a generous bound: a fault shows as a failure, not as a hang).
inline bool ProcessEventsUntil(const std::function<bool()>& iCondition, int iTimeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!iCondition()) {
        if (timer.elapsed() > iTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Acts on the modal windows that open while a test runs a modal call: the first step on
// the first modal window, the next on the next one, and so on. Each window is handled once.
class TModalScript {
public:
    using TStep = std::function<void(QWidget*)>;
    explicit TModalScript(std::vector<TStep> iSteps) : fSteps(std::move(iSteps)) {
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Poll(); });
        fTimer.start(5);
    }
    // How many steps have run.
    std::size_t Done() const { return fNext; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == fLast || fNext >= fSteps.size())
            return;
        fLast = modal;
        fSteps[fNext++](modal);
    }

    std::vector<TStep> fSteps;
    std::size_t fNext = 0;
    QPointer<QWidget> fLast;
    QTimer fTimer;
};

// The child of a window of the given class whose text is iText, or none.
template <class T>
T* FindChildWithText(QWidget* iWindow, const QString& iText) {
    for (T* child : iWindow->findChildren<T*>())
        if (child->text() == iText)
            return child;
    return nullptr;
}
