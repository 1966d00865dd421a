#pragma once

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/InstanceFormClass.h"
#include "GUI/GUITestSupport.h"

#include "Classes/FakeCartwall.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The configuration utility's instance of the real program on a root folder whose remote
// list holds the one remote of iRemoteIni, with iClient (a stand-in for the machine's
// devices) among the instance's clients, and the remote's dialog as the page "Remote
// Control" finds it.
template <class TRemote>
class TRemoteDialogFixture : public testing::Test {
protected:
    void Start(const QByteArray& iRemoteIni, const IInterfacePtr& iClient, const char* iDialogClass) {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        QFile file(fRoot.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Remote0]\r\n" + iRemoteIni);
        file.close();
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QStringLiteral("config"), QString(),
                                                         QString(), ProgramModules());
        fInstance->Initialize();
        if (iClient)
            AddInstanceClient(fInstance, iClient);
        ASSERT_EQ(fInstance->GetRemoteController()->GetCount(), 1);
        fRemote = std::dynamic_pointer_cast<TRemote>(fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(fRemote, nullptr);
        fAdapter = FindConfigFormAdapter(fInstance, fRemote);
        const auto form = std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(fAdapter);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->GetFormClass().ClassName(), iDialogClass);
    }
    void TearDown() override {
        fRemote.reset();
        fAdapter.reset();
        if (!fInstance)
            return;
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(20)));
    }
    // Opens the dialog, runs iStep on it, then presses OK.
    template <class TForm>
    void Configure(const std::function<void(TForm&)>& iStep) {
        TModalScript script({[&](QWidget* iWindow) {
            auto* dialog = dynamic_cast<TForm*>(iWindow);
            ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
            iStep(*dialog);
            dialog->GetOkButton()->click();
        }});
        EXPECT_TRUE(fAdapter->ConfigureObject(fInstance, fRemote, nullptr));
        EXPECT_EQ(script.Done(), 1u);
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::shared_ptr<TRemote> fRemote;
    IConfigFormAdapterPtr fAdapter;
};

// The texts of one column of a command editor, row by row.
inline QStringList Column(const QTableWidget* iEditor, int iColumn) {
    QStringList texts;
    for (int row = 0; row < iEditor->rowCount(); ++row)
        texts << iEditor->item(row, iColumn)->text();
    return texts;
}
