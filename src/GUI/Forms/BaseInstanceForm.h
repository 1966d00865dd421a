#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Types.h"
#include "GUI/Forms/InstanceFormClass.h"

#include <QDialog>

#include <memory>

class QAbstractButton;
class TMessageQueue;
class TPngImageList;

// The base of every window of the program except the plain dialogs: it belongs to the
// running instance, receives the instance's messages on the GUI thread through a queue of
// its own, carries the class metadata by which window classes are registered and made by
// class ID, and gets the image lists that its class declares.
//
// Windows are made by CreateInstanceForm (or a class's CreateForm), never by new alone: the
// images, the translation of the texts and the message queue come after the constructors
// have run, as FormCreate. A window owned by iOwner goes with it; otherwise its maker frees it.
class TBaseInstanceForm : public QDialog {
public:
    TBaseInstanceForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TBaseInstanceForm() override;

    static const TInstanceFormClass& FormClass();
    virtual const TInstanceFormClass& GetFormClass() const;
    // Class-level operations (see ONDALIS_FORM): "Unknown (%s)" with the class name, and a new
    // TBaseInstanceFormAdapter of the class.
    static QString ClassTypeDescription(const TInstanceFormClass& iClass);
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceFormClass& iClass);

    const IInstanceDataPtr& GetInstance() const { return fInstance; }
    // The queue whose handle the window registers as observer on model objects.
    TMessageQueue& GetMessageQueue() const;
    TMessageHandle GetMessageHandle() const;

    // The class's image lists of a declared size (-1: the class's default size); they belong
    // to the class and live while any window of it does. "Item not found" for a size the
    // class does not declare. The disabled list is none without PNGUseDisabledImagesAttribute.
    TPngImageList* GetImageList(int iSize = -1) const;
    TPngImageList* GetDisabledImageList(int iSize = -1) const;

    // Esc presses the cancel button; a window without one ignores Esc.
    void SetCancelButton(QAbstractButton* iButton) { fCancelButton = iButton; }

protected:
    // Runs once after the last constructor: images, translation, message queue. Descendants
    // that need more at that point override it and call it first.
    virtual void FormCreate();
    // Stops the messages and gives the class's images back; runs from the destructor at the
    // latest. A descendant whose handler uses its own members calls it first in its
    // destructor.
    void FormDestroy();
    // Every message of the window's queue, one at a time, on the GUI thread.
    virtual void DoProcessMessage(const IBaseMessagePtr& iMessage) {}
    // Builds or shares the class's image lists.
    virtual void SetupClassImages();

    void keyPressEvent(QKeyEvent* iEvent) override;
    void showEvent(QShowEvent* iEvent) override;

    IInstanceDataPtr fInstance;
    std::unique_ptr<TMessageQueue> fMessageQueue;

private:
    template <class T, class... TArgs>
    friend T* CreateInstanceForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TArgs&&... iArgs);

    TPngImageList* ImageList(int iSize, bool iDisabled) const;

    // The class whose images the window took: in the destructor the window's class reads
    // as the base's.
    const TInstanceFormClass* fImagesClass = nullptr;
    bool fCentered = false;
    QAbstractButton* fCancelButton = nullptr;
};

template <class T, class... TArgs>
T* CreateInstanceForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TArgs&&... iArgs) {
    static_assert(std::is_base_of_v<TBaseInstanceForm, T>);
    auto form = std::make_unique<T>(iOwner, iInstance, std::forward<TArgs>(iArgs)...);
    static_cast<TBaseInstanceForm*>(form.get())->FormCreate();
    return form.release();
}
