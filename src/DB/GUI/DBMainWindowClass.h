#pragma once

#include "GUI/MainWindow/DatabaseWindowClass.h"
#include "GUI/MainWindow/MainWindowClass.h"

// The run mode "db": the database window as the program's main window, on the connection
// chosen at the login; and the same window beside the playout's, for one of its databases.
class TDBMainWindowClass final : public TBaseMainWindowClass, public virtual IDatabaseWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("db"); }
    void Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) override;
    QWidget* CreateSubWindow(QWidget* iOwner, const std::shared_ptr<IDBConnection>& iDatabase,
                             const IInstanceDataPtr& iInstance) override;
};
