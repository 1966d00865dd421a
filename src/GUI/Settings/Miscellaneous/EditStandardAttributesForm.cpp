#include "GUI/Settings/Miscellaneous/EditStandardAttributesForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Settings/Miscellaneous/StandardAttributeListTreeView.h"

#include <QAction>
#include <QToolBar>

TEditStandardAttributesForm::TEditStandardAttributesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         bool iRuntime)
    : TBaseListConfigPageForm(iOwner, iInstance, iRuntime) {
    fTreeView = new TStandardAttributeListTreeView(this, fInstance);
    fAddClasses = fInstance->GetFactory().GetClasses<IStandardAttribute>();
    tbToolbar->addSeparator();
    acAutoSetup = tbToolbar->addAction(Translate("Auto Setup..."));
    acAutoSetup->setObjectName(QStringLiteral("acAutoSetup"));
    // A tool button would show the caption without its dots.
    acAutoSetup->setIconText(acAutoSetup->text());
    connect(acAutoSetup, &QAction::triggered, this, [this] { AutoSetupClicked(); });
}

IStandardAttributeListPtr TEditStandardAttributesForm::GetStandardAttributeList() const {
    return std::dynamic_pointer_cast<IStandardAttributeList>(GetList());
}

void TEditStandardAttributesForm::UpdateActions() {
    TBaseListConfigPageForm::UpdateActions();
    acAutoSetup->setEnabled(!fReadOnly && GetStandardAttributeList());
}

IStandardAttributeListPtr TEditStandardAttributesForm::CreateAutoSetupList() const {
    using K = TAttributeKind;
    auto list = CreateObject<TStandardAttributeList>(fInstance, false);
    const std::pair<const char*, K> attributes[] = {{"Year", K::akSingleLine},     {"Album", K::akSingleLine},
                                                    {"Track", K::akSingleLine},    {"Genre", K::akDropDown},
                                                    {"Composer", K::akSingleLine}, {"Label", K::akDropDown},
                                                    {"Labelcode", K::akDropDown},  {"ISRC", K::akSingleLine},
                                                    {"Language", K::akDropDown},   {"Speed", K::akDropDown}};
    for (const auto& [name, kind] : attributes) {
        auto attribute = CreateObject<TStandardAttribute>(fInstance);
        attribute->SetName(Translate(QString::fromUtf8(name)));
        attribute->SetKind(kind);
        if (kind == K::akDropDown && QLatin1String(name) == QLatin1String("Speed"))
            for (const char* speed : {"Slow", "Medium", "Fast"})
                attribute->GetValues()->Add(Translate(QString::fromUtf8(speed)));
        list->Add(attribute);
    }
    return list;
}

void TEditStandardAttributesForm::AutoSetupClicked() {
    const IStandardAttributeListPtr target = GetStandardAttributeList();
    if (fReadOnly || !target)
        return;
    const IStandardAttributeListPtr offered = CreateAutoSetupList();
    QStringList names;
    for (int i = 0; i < offered->GetCount(); ++i)
        names << offered->GetItem(i)->GetName();
    const QString question =
        Translate("The following commonly used fields will be added to the attribute list:") +
        QStringLiteral("\n\n") + names.join(QStringLiteral(", ")) + QStringLiteral("\n\n") +
        Translate("You can delete or rearrange the fields at any time.");
    if (ConfirmDlg(question, true))
        target->Merge(offered);
}
