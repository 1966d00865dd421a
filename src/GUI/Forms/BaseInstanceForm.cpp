/*
 * Gives the instance forms their common base: class images, translation, a message queue, Escape
 * handling and centring. Set-up is split: the constructor only stores the instance and a size,
 * while FormCreate acquires the images and opens the queue. FormDestroy gives both back and is
 * also run by the destructor.
 */
#include "GUI/Forms/BaseInstanceForm.h"

#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/InstanceObject.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/FormTranslation.h"
#include "GUI/Forms/GUIContext.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

constexpr int cDefaultClientWidth = 554;
constexpr int cDefaultClientHeight = 290;

} // namespace

TBaseInstanceForm::TBaseInstanceForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : QDialog(iOwner), fInstance(iInstance) {
    resize(cDefaultClientWidth, cDefaultClientHeight);
}

TBaseInstanceForm::~TBaseInstanceForm() {
    FormDestroy();
}

// A static inside the function is built on first use, so it does not depend on the order in which
// source files are initialised.
const TInstanceFormClass& TBaseInstanceForm::FormClass() {
    static const TInstanceFormClassOf<TBaseInstanceForm> sClass("TBaseInstanceForm", nullptr,
                                                                {PNGImageSizeAttribute(16)});
    return sClass;
}

const TInstanceFormClass& TBaseInstanceForm::GetFormClass() const {
    return FormClass();
}

QString TBaseInstanceForm::ClassTypeDescription(const TInstanceFormClass& iClass) {
    return TInstanceObject::ClassTypeDescription(iClass);
}

IFactoryClassPtr TBaseInstanceForm::ClassCreateAdapter(const TInstanceFormClass& iClass) {
    return std::make_shared<TBaseInstanceFormAdapter>(iClass);
}

// The queue comes last, so messages reach DoProcessMessage only after images and texts are ready.
void TBaseInstanceForm::FormCreate() {
    SetupClassImages();
    TranslateComponent(this);
    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, GetFormClass().ClassName());
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { DoProcessMessage(iMessage); });
}

// The queue goes first, as its handler uses this form. Both steps leave null behind, so a second
// call, such as the destructor's, does nothing.
void TBaseInstanceForm::FormDestroy() {
    fMessageQueue.reset();
    if (fImagesClass) {
        TGUIContext::Get().FormImages().Release(*fImagesClass);
        fImagesClass = nullptr;
    }
}

void TBaseInstanceForm::SetupClassImages() {
    TGUIContext& context = TGUIContext::Get();
    context.FormImages().Acquire(GetFormClass(), context.Store());
    // Remembered so that FormDestroy releases the very class acquired here. In a destructor a
    // virtual call no longer reaches a derived override, so asking again there could name another
    // class.
    fImagesClass = &GetFormClass();
}

// Usable only between FormCreate and FormDestroy.
TMessageQueue& TBaseInstanceForm::GetMessageQueue() const {
    Check(fMessageQueue != nullptr, "The window has no message queue");
    return *fMessageQueue;
}

TMessageHandle TBaseInstanceForm::GetMessageHandle() const {
    return GetMessageQueue().GetHandle();
}

// A size of -1 picks the class's default size. Others must match exactly: asking for 24 where only
// 16 and 32 are loaded raises, as does asking before FormCreate.
TPngImageList* TBaseInstanceForm::ImageList(int iSize, bool iDisabled) const {
    const TPNGCacheData* data = fImagesClass ? TGUIContext::Get().FormImages().Find(*fImagesClass) : nullptr;
    if (!data)
        throw Exception(QStringLiteral("Item not found"));
    const auto found = data->Images.find(iSize == -1 ? data->DefaultSize : iSize);
    if (found == data->Images.end())
        throw Exception(QStringLiteral("Item not found"));
    return iDisabled ? found->second.DisabledImages.get() : found->second.EnabledImages.get();
}

TPngImageList* TBaseInstanceForm::GetImageList(int iSize) const {
    return ImageList(iSize, false);
}

TPngImageList* TBaseInstanceForm::GetDisabledImageList(int iSize) const {
    return ImageList(iSize, true);
}

// QDialog would close on Escape by itself. Here the key clicks the cancel button, and without an
// enabled one it is swallowed, so the window stays open. Escape with a modifier still goes to
// QDialog.
void TBaseInstanceForm::keyPressEvent(QKeyEvent* iEvent) {
    if (iEvent->key() == Qt::Key_Escape && iEvent->modifiers() == Qt::NoModifier) {
        if (fCancelButton && fCancelButton->isEnabled())
            fCancelButton->click();
        iEvent->accept();
        return;
    }
    QDialog::keyPressEvent(iEvent);
}

void TBaseInstanceForm::showEvent(QShowEvent* iEvent) {
    // Centred on the screen, unless placed before it was first shown.
    if (!fCentered && !testAttribute(Qt::WA_Moved)) {
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // The frame is centred, not the client area, because move places the frame's corner. A
            // frame of 554 by 290 on a free area of 1920 by 1040 lands at 683, 375.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    // Set even when nothing was moved, so a window hidden and shown again stays where it was.
    fCentered = true;
    QDialog::showEvent(iEvent);
}
