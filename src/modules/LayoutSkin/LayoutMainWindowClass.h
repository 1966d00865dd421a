#pragma once

#include "GUI/MainWindow/PlayoutMainWindowClass.h"

// The modes of the free layout: "layout" runs it alone, "designer" with the layout
// designer open beside it.
class TLayoutMainWindowClass final : public TBasePlayoutMainWindowClass {
public:
    explicit TLayoutMainWindowClass(bool iDesigner) : fDesigner(iDesigner) {}
    QString GetClassID() const override {
        return fDesigner ? QStringLiteral("designer") : QStringLiteral("layout");
    }

protected:
    std::unique_ptr<QWidget> DoCreateForm(const IInstanceDataPtr& iInstance) override;

private:
    const bool fDesigner;
};
