#pragma once

#include "app/ModuleOrder.h"
#include "Classes/Instance/Startup.h"
#include "GUI/MainWindow/AutoMainForm.h"

#include "GUI/GUITestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

// The program as scripts/run.sh starts it, inside the test: the bootstrap with the program's
// module list on the root folder, up to its playout window (offscreen) and down again.
// iWhileUp runs once on the shown window, which is closed after it; oShown tells whether it
// came. The questions on closing are noted in ioQuestions: a playing player does not hold
// the exit up, a desktop is not saved. iModalsWhileUp act on the modal windows that open while
// iWhileUp runs, one each, before the questions on closing. The bootstrap's exit code.
inline int RunProgram(const QString& iRoot, const std::function<void(TAutoMainForm&)>& iWhileUp,
                      QStringList& ioQuestions, bool& oShown,
                      std::vector<TModalScript::TStep> iModalsWhileUp = {}) {
    oShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (oShown)
            return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TAutoMainForm*>(window);
            if (!form || !form->isVisible())
                continue;
            oShown = true;
            watch.stop();
            iWhileUp(*form);
            form->close();
            return;
        }
    });
    watch.start(10);
    auto answer = [&ioQuestions](QWidget* iDialog) {
        QStringList texts;
        for (const QLabel* label : iDialog->findChildren<QLabel*>())
            texts << label->text();
        const QString question = texts.join(QLatin1Char(' '));
        ioQuestions << question;
        const QString button =
            question.contains(QStringLiteral("Exit anyway")) ? QStringLiteral("Yes") : QStringLiteral("No");
        if (auto* answer = FindChildWithText<QPushButton>(iDialog, button))
            answer->click();
    };
    iModalsWhileUp.push_back(answer);
    iModalsWhileUp.push_back(answer);
    TModalScript answers(std::move(iModalsWhileUp));
    return RunBootstrap({QStringLiteral("-rootfolder"), iRoot}, ProgramModules());
}
