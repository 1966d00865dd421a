#pragma once

#include "GUI/MainWindow/MainWindowClass.h"

// The mode "tag": the file tagger on the instance's root folder. No splash and no single
// instance test; the remotes come up only with the global option to use them for tagging.
class TTagMainWindowClass final : public TBaseMainWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("tag"); }
    void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) override;
};
