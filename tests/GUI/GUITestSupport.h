#pragma once

#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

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

// With ONDALIS_STEP_SHOTS set to a folder, a step is saved there as a picture of the window.
inline void StepShot(QWidget* iWindow, const char* iStep) {
    const QString folder = qEnvironmentVariable("ONDALIS_STEP_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(
        iWindow->grab().save(QDir(folder).filePath(QLatin1String(iStep) + QStringLiteral(".png")), "PNG"));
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

// Answers a file dialog as the operator who types iPath into its name field and accepts:
// selectFile leaves a name field that has the focus as it was.
inline void TypeIntoFileDialog(QWidget* iWindow, const QString& iPath) {
    auto* dialog = qobject_cast<QFileDialog*>(iWindow);
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // A row still selected from the dialog's last use would win over the typed name, when the
    // folder's model has not yet seen the new file: selecting the file clears it.
    dialog->selectFile(iPath);
    name->setText(iPath);
    QMetaObject::invokeMethod(dialog, "accept");
}

// The child of a window of the given class whose text is iText, or none.
template <class T>
T* FindChildWithText(QWidget* iWindow, const QString& iText) {
    for (T* child : iWindow->findChildren<T*>())
        if (child->text() == iText)
            return child;
    return nullptr;
}
