#pragma once

#include "GUI/MainWindow/MainWindowClass.h"

#include <QWidget>

#include <memory>

// The start of the playout GUI, shared by its modes: one main window per root folder (a
// second start brings the first to the front and ends), the application's title and icon,
// the splash screen while the log interfaces, the remote controls, the databases and the
// main window come up, and the main window's run.
class TBasePlayoutMainWindowClass : public TBaseMainWindowClass {
public:
    // The command-line arguments are the main window's own business.
    void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) override;

protected:
    // The mode's main window, not yet shown; Run shows it and frees it when it has closed.
    virtual std::unique_ptr<QWidget> DoCreateForm(const IInstanceDataPtr& iInstance) = 0;
};
