/*
 * Holds one shared context per application and builds toolbar glyph lists on demand. Get finds the
 * context among the application's children by object name, or creates it there, so no global
 * variable has to be reset when the application ends. Lists are cached under a string key and
 * handed out by reference, and StoreIcon draws on the same image store.
 */
#include "GUI/Forms/GUIContext.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/Forms/PngImageList.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QThread>

namespace {

const QString cContextName = QStringLiteral("OndalisGUIContext");

} // namespace

TGUIContext::TGUIContext(QObject* iApplication)
    : QObject(iApplication), fStore(QCoreApplication::applicationDirPath()) {
    setObjectName(cContextName);
}

TGUIContext& TGUIContext::Get() {
    QCoreApplication* application = QCoreApplication::instance();
    // The null test comes first, so thread() is not called without an application.
    Check(application && QThread::currentThread() == application->thread(),
          "The GUI is used on the GUI thread of a running application");
    if (auto* context = application->findChild<TGUIContext*>(cContextName, Qt::FindDirectChildrenOnly))
        return *context;
    // The constructor passes the application on as the parent, which owns and deletes the context.
    return *new TGUIContext(application);
}

const TGUIContext::TToolbarImages& TGUIContext::ToolbarImages(const QString& iTypeName, int iSize,
                                                              const QString& iImagePrefix,
                                                              const QStringList& iKeys) {
    return KeyedImages(iTypeName, iSize, QStringLiteral("toolbar_") + iImagePrefix + QStringLiteral("_"),
                       iKeys);
}

// Only iCacheKey identifies an entry: on a hit the size, prefix and keys are ignored. Toolbar type
// names share this cache, so other callers need keys that differ from them.
const TGUIContext::TToolbarImages& TGUIContext::KeyedImages(const QString& iCacheKey, int iSize,
                                                            const QString& iNamePrefix,
                                                            const QStringList& iKeys) {
    auto found = fToolbarImages.find(iCacheKey);
    if (found != fToolbarImages.end())
        return *found;
    auto keys = std::make_shared<TStringsAdapter>();
    for (const QString& key : iKeys)
        keys->Add(key);
    TToolbarImages images;
    images.Enabled.reset(CreatePngImageListFromKeys(nullptr, iSize, iNamePrefix, false, false, keys, fStore));
    images.Disabled.reset(CreatePngImageListFromKeys(nullptr, iSize, iNamePrefix, true, true, keys, fStore));
    // Code that keeps the lists should copy the shared pointers, because the hash may move its
    // entries when it grows.
    return *fToolbarImages.emplace(iCacheKey, std::move(images));
}

QIcon StoreIcon(const QString& iName, int iHeight) {
    const IPngImagePtr image = TGUIContext::Get().Store().GetPNG(iName, iHeight);
    return image ? QIcon(QPixmap::fromImage(image->GetImage())) : QIcon();
}
