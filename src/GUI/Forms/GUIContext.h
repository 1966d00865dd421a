#pragma once

#include "GUI/Forms/FormImageCache.h"
#include "GUI/Forms/PNGStore.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class TEditPlaylistItemForm;
class TPngImageList;

// What the windows of the process share: the image store and the image lists of the window
// classes. It belongs to the application object and goes with it. GUI thread only.
class TGUIContext final : public QObject {
    Q_OBJECT

public:
    // Made at the first request, with the images folder beside the program file.
    static TGUIContext& Get();

    TPNGStore& Store() { return fStore; }
    TFormImageCache& FormImages() { return fFormImages; }
    // The glyphs of the toolbars of one button type, normal and disabled: made for the first
    // toolbar of the type ("toolbar_" + image prefix + "_" + lower-case key of each button)
    // and shared by every later one.
    struct TToolbarImages {
        std::shared_ptr<TPngImageList> Enabled;
        std::shared_ptr<TPngImageList> Disabled;
    };
    const TToolbarImages& ToolbarImages(const QString& iTypeName, int iSize, const QString& iImagePrefix,
                                        const QStringList& iKeys);
    // The same for any set of glyphs: the images iNamePrefix + each key, made once per
    // iCacheKey and shared by every later caller.
    const TToolbarImages& KeyedImages(const QString& iCacheKey, int iSize, const QString& iNamePrefix,
                                      const QStringList& iKeys);
    // How deep the GUI thread is in handling pending events for an operation that runs on it.
    int& PendingEventsDepth() { return fPendingEventsDepth; }
    // The program's title, which dialogs of their own kind carry. Not Qt's application
    // display name: the platform appends that to every window title, and the main window's
    // caption names the product already.
    const QString& ApplicationTitle() const { return fApplicationTitle; }
    void SetApplicationTitle(const QString& iValue) { fApplicationTitle = iValue; }
    // The item properties dialogs open now, modal or not, in the order they were made.
    std::vector<TEditPlaylistItemForm*>& EditPlaylistItemForms() { return fEditPlaylistItemForms; }

private:
    explicit TGUIContext(QObject* iApplication);

    TPNGStore fStore;
    TFormImageCache fFormImages;
    QHash<QString, TToolbarImages> fToolbarImages;
    int fPendingEventsDepth = 0;
    QString fApplicationTitle;
    std::vector<TEditPlaylistItemForm*> fEditPlaylistItemForms;
};

// The icon of a stored image at the given height; an empty icon when the store has none.
QIcon StoreIcon(const QString& iName, int iHeight = 16);
