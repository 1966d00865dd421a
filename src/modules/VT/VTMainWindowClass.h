#pragma once

#include "GUI/MainWindow/MainWindowClass.h"

// The mode "vt": records one voice track between the first two items of the playlist file
// named on the command line and, when one was saved, writes the playlist beside it as the
// name followed by "-vt.kxp". The exit code tells a calling program which: 1 saved, 0 not.
class TVTMainWindowClass final : public TBaseMainWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("vt"); }
    void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) override;
    int GetExitCode() override { return fExitCode; }

private:
    int fExitCode = 0;
};
