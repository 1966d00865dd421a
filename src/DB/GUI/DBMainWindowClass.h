#pragma once

#include "GUI/MainWindow/MainWindowClass.h"

// The run mode "db": the database window as the program's main window, on the connection
// chosen at the login.
class TDBMainWindowClass final : public TBaseMainWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("db"); }
    void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) override;
};
