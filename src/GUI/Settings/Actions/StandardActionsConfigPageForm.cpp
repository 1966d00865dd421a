#include "GUI/Settings/Actions/StandardActionsConfigPageForm.h"

#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

QString TStandardActionsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Actions")});
}

TStandardActionsConfigPageForm::TStandardActionsConfigPageForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance,
                                                               bool iRuntime)
    : TEditActionListForm(iOwner, iInstance) {
    fRuntime = iRuntime;
    static_assert(std::tuple_size_v<decltype(fActionLists)> == std::size_t(EnumCount<TStandardActionList>()));
    cbActionList = new QComboBox(pnlMain);
    cbActionList->setObjectName(QStringLiteral("cbActionList"));
    static_cast<QVBoxLayout*>(pnlMain->layout())->insertWidget(0, cbActionList);
    connect(cbActionList, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        if (iIndex >= 0 && iIndex < int(fActionLists.size()))
            SetActionList(fActionLists[std::size_t(iIndex)]);
    });
}

void TStandardActionsConfigPageForm::FormCreate() {
    TEditActionListForm::FormCreate();
    const QSignalBlocker block(cbActionList);
    for (int i = 0; i < EnumCount<TStandardActionList>(); ++i) {
        const auto list = TStandardActionList(i);
        fActionLists[std::size_t(i)] = LoadStandardActionList(fInstance, list);
        cbActionList->addItem(TEnum<TStandardActionList>::ToCaption(list));
    }
    cbActionList->setCurrentIndex(0);
    SetActionList(fActionLists[0]);
}

void TStandardActionsConfigPageForm::Save() {
    for (int i = 0; i < EnumCount<TStandardActionList>(); ++i)
        SaveStandardActionList(fInstance, TStandardActionList(i), fActionLists[std::size_t(i)]);
}
