#include "GUI/Settings/Miscellaneous/FileExtensionsConfigPageForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString cDescriptionPrefix = QStringLiteral("VELMAR CORAVEL ");
// The icons of types that open in the program and of the others.
const QString cOpenIcon = QStringLiteral("x-office-document");
const QString cDataIcon = QStringLiteral("text-x-generic");

template <class F>
void ShowingFailures(F&& iCommand) {
    try {
        iCommand();
    } catch (const Exception& e) {
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    } catch (const std::exception& e) {
        MessageDlgEx(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                     {Translate("OK")});
    }
}

void ShowPlainMessage(const QString& iText) {
    MessageDlgEx(iText, TMsgDlgType::mtCustom, QString(), 0, 0, {Translate("OK")});
}

} // namespace

QString TFileExtensionsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("File Extensions")});
}

std::vector<TDesktopFileType> TFileExtensionsConfigPageForm::FileTypes() {
    const auto type = [](const char* iExtension, const char* iProgID, const char* iDescription, bool iOpen) {
        return TDesktopFileType{QString::fromUtf8(iExtension), QString::fromUtf8(iProgID),
                                cDescriptionPrefix + Translate(iDescription), iOpen,
                                iOpen ? cOpenIcon : cDataIcon};
    };
    return {
        type(".kxd", "Ondalis.Desktop", "Desktop", true),
        type(".kxt", "Ondalis.Template", "Desktop Template", true),
        type(".kxp", "Ondalis.Playlist", "Playlist", false),
        type(".kxe", "Ondalis.EventList", "Event List", false),
        type(".kxc", "Ondalis.CartSet", "Cart Set", false),
        type(".kmd", "Ondalis.Metadata", "Metadata", false),
        type(".kxs", "Ondalis.Script", "Script", false),
        type(".kxa", "Ondalis.Actionlist", "Action List", false),
    };
}

TFileExtensionsConfigPageForm::TFileExtensionsConfigPageForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance, bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fDesktop(TDesktopFileTypes::FromEnvironment()) {
    auto* layout = new QVBoxLayout(pnlMain);
    gbFileExtensions = new QGroupBox(Translate("File Extensions"), pnlMain);
    gbFileExtensions->setObjectName(QStringLiteral("gbFileExtensions"));
    auto* buttons = new QHBoxLayout(gbFileExtensions);
    btnRegisterExtensions = new QPushButton(Translate("Register"), gbFileExtensions);
    btnRegisterExtensions->setObjectName(QStringLiteral("btnRegisterExtensions"));
    btnUnregisterExtensions = new QPushButton(Translate("Unregister"), gbFileExtensions);
    btnUnregisterExtensions->setObjectName(QStringLiteral("btnUnregisterExtensions"));
    buttons->addWidget(btnRegisterExtensions);
    buttons->addWidget(btnUnregisterExtensions);
    buttons->addStretch(1);
    layout->addWidget(gbFileExtensions);
    layout->addStretch(1);
    connect(btnRegisterExtensions, &QPushButton::clicked, this, [this] { RegisterClicked(); });
    connect(btnUnregisterExtensions, &QPushButton::clicked, this, [this] { UnregisterClicked(); });
}

void TFileExtensionsConfigPageForm::RegisterClicked() {
    ShowingFailures([this] {
        for (const TDesktopFileType& type : FileTypes()) {
            if (fDesktop.IsExtensionRegistered(type.Extension) &&
                !ConfirmDlg(Translate("The file extension %1 is already registered on this computer. "
                                      "Continue anyway?")
                                .arg(type.Extension),
                            false))
                return;
            fDesktop.Register(type);
        }
        ShowPlainMessage(Translate("File extensions registered successfully."));
    });
}

void TFileExtensionsConfigPageForm::UnregisterClicked() {
    ShowingFailures([this] {
        // Only the program's own files go: a type another program claims stays its own.
        fDesktop.UnregisterAll();
        ShowPlainMessage(Translate("File extensions unregistered successfully."));
    });
}
