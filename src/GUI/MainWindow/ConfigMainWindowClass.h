#pragma once

#include "GUI/MainWindow/MainWindowClass.h"

// The mode "config": the configuration utility on the instance's root folder, while the
// playout does not run. No splash, and neither log interfaces, remotes nor databases come up.
class TConfigMainWindowClass final : public TBaseMainWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("config"); }
    void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) override;
};
