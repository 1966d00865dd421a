#pragma once

#include "GUI/MainWindow/PlayoutMainWindowClass.h"

// The mode "playout": the on-air window in the automatic layout.
class TPlayoutMainWindowClass final : public TBasePlayoutMainWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("playout"); }

protected:
    std::unique_ptr<QWidget> DoCreateForm(const IInstanceDataPtr& iInstance) override;
};
