/*
 * Runs a dialog that edits one object in place, from filling its controls to writing them back.
 * FormCreate loads the linked controls through DoLoad, OK and Apply ask CanSave before they write,
 * and Cancel closes without saving. The form holds a shared pointer to the caller's object, so
 * what it saves is seen by other holders too. TConfigFormAdapter makes the forms through plain
 * function pointers and either runs one modally or hands it out as an embedded panel.
 */
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ControlLinks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int cClientWidth = 469;
constexpr int cClientHeight = 551;
constexpr int cButtonPanelHeight = 41;

QPushButton* NewButton(QWidget* iParent, const char* iName, const QString& iCaption) {
    auto* button = new QPushButton(iCaption, iParent);
    button->setObjectName(QString::fromUtf8(iName));
    button->setFixedSize(75, 25);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // the focused one. With this off, Enter goes to btnOk, which the constructor makes the
    // default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TBaseConfigForm::TBaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                 IInterfacePtr iObject)
    : TBaseInstanceForm(iOwner, iInstance), fObject(std::move(iObject)), fData(iData) {
    resize(cClientWidth, cClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlMain = new QFrame(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    layout->addWidget(pnlMain, 1);
    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    pnlButtons->setFixedHeight(cButtonPanelHeight);
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->addStretch(1);
    btnOk = NewButton(pnlButtons, "btnOk", QStringLiteral("OK"));
    btnApply = NewButton(pnlButtons, "btnApply", QStringLiteral("Apply"));
    btnCancel = NewButton(pnlButtons, "btnCancel", QStringLiteral("Cancel"));
    btnOk->setDefault(true);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    layout->addWidget(pnlButtons);
    SetCancelButton(btnCancel);
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
}

int TBaseConfigForm::SupportsObject(const TInstanceFormClass& iClass, const IInterfacePtr& iObject) {
    int score = 0;
    // Walks from the class up to its root and adds at most one point per class, so a dialog made
    // for a more derived kind of object outscores its parent. If the class itself has two matching
    // attributes, its parent one and the root none, the score is 1 + 1 + 0 = 2.
    for (const TInstanceFormClass* c = &iClass; c; c = c->FormParent()) {
        for (const TClassAttribute& attribute : c->DeclaredAttributes())
            if (attribute.Kind == TClassAttributeKind::cakSupportsObject && attribute.Interface1 &&
                attribute.Interface1->IsImplementedBy(iObject.get())) {
                ++score;
                break;
            }
    }
    return score;
}

void TBaseConfigForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // DoLoad is virtual, so it is called from here and not from the constructor, where a
    // subclass's override would not be reached yet.
    DoLoad();
}

void TBaseConfigForm::DoLoad() {
    if (const auto serializable = std::dynamic_pointer_cast<ISerializable>(fObject))
        LoadLinkToControls(*this, serializable);
    // A title set earlier, by a subclass for instance, is kept. Without an IUpdateObject there is
    // no class description, and the title stays empty.
    if (windowTitle().isEmpty())
        if (const auto object = std::dynamic_pointer_cast<IUpdateObject>(fObject))
            setWindowTitle(
                Translate("Configure %s").replace(QStringLiteral("%s"), object->GetObjectClassDescription()));
}

void TBaseConfigForm::DoSave() {
    if (const auto serializable = std::dynamic_pointer_cast<ISerializable>(fObject))
        SaveLinkToControls(*this, serializable);
}

void TBaseConfigForm::Save() {
    const auto object = std::dynamic_pointer_cast<IUpdateObject>(fObject);
    if (!object) {
        DoSave();
        return;
    }
    object->BeginUpdate();
    try {
        DoSave();
    } catch (...) {
        // EndUpdate must match BeginUpdate on the failing path too, or the object would be left
        // inside its update bracket. The exception then goes on to the caller.
        object->EndUpdate();
        throw;
    }
    object->EndUpdate();
}

void TBaseConfigForm::SetEmbedded(bool iValue) {
    fEmbedded = iValue;
    pnlButtons->setVisible(!iValue);
    // Qt hides a widget when its window flags are changed this way, so a form that is already
    // visible has to be shown again afterwards.
    setWindowFlags(iValue ? Qt::Widget : Qt::Dialog);
}

void TBaseConfigForm::OkClicked() {
    try {
        bool canSave = true;
        // Both a cleared canSave and an EAbort leave the dialog open. Any other exception passes
        // to the caller, also before done is reached, so the dialog closes as accepted only after
        // DoSave has returned.
        CanSave(canSave);
        if (!canSave)
            return;
        DoSave();
        done(QDialog::Accepted);
    } catch (const EAbort&) {
        // The dialog stays open without a message.
    }
}

void TBaseConfigForm::ApplyClicked() {
    try {
        bool canSave = true;
        CanSave(canSave);
        if (canSave)
            Save();
    } catch (const EAbort&) {
    }
}

void TBaseConfigForm::CancelClicked() {
    try {
        DoCancel();
    } catch (...) {
        // The dialog closes even when DoCancel throws, so a failing cancel cannot trap the user in
        // it. Rejected makes ConfigureObject return false, also when Apply has already written to
        // the object.
        done(QDialog::Rejected);
        throw;
    }
    done(QDialog::Rejected);
}

TConfigFormAdapter::TConfigFormAdapter(const TInstanceFormClass& iClass, TSupports iSupports,
                                       TPreConfigure iPreConfigure, TMaker iMaker)
    : TBaseInstanceFormAdapter(iClass), fSupports(iSupports), fPreConfigure(iPreConfigure), fMaker(iMaker) {}

bool TConfigFormAdapter::ConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                                         void* iData) {
    // The form gets no parent, which leaves the unique_ptr as its only owner. It is freed on
    // return and also when exec throws.
    const std::unique_ptr<TBaseConfigForm> form(fMaker(nullptr, iInstance, iData, iObject));
    return form->exec() == QDialog::Accepted;
}

QWidget* TConfigFormAdapter::CreateEmbeddedConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                      const IInterfacePtr& iObject, void* iData) {
    TBaseConfigForm* form = fMaker(iOwner, iInstance, iData, iObject);
    form->SetEmbedded(true);
    return form;
}

TBaseInstanceForm* TConfigFormAdapter::CreateForm(QWidget* iOwner, const IInstanceDataPtr& iInstance) {
    // With a null object the casts in DoLoad and DoSave give null, so the base loads and saves
    // nothing and sets no title.
    return fMaker(iOwner, iInstance, nullptr, nullptr);
}
