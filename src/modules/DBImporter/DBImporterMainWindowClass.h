#pragma once

#include "GUI/MainWindow/MainWindowClass.h"

// The run mode "dbimporter": imports the files dropped into the monitored folders of the
// instance's database until the window is closed.
class TDBImporterMainWindowClass final : public TBaseMainWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("dbimporter"); }
    void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) override;
};
