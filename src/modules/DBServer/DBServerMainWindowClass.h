#pragma once

#include "GUI/MainWindow/MainWindowClass.h"

// The run mode "dbserver": serves the instance's one local database connection through
// the server window until it is closed.
class TDBServerMainWindowClass final : public TBaseMainWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("dbserver"); }
    void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) override;
};
