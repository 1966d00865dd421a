#pragma once

#include "GUI/FormImageCache.h"
#include "GUI/PNGStore.h"

#include <QObject>

// What the windows of the process share: the image store and the image lists of the window
// classes. It belongs to the application object and goes with it. GUI thread only.
class TGUIContext final : public QObject {
    Q_OBJECT

public:
    // Made at the first request, with the images folder beside the program file.
    static TGUIContext& Get();

    TPNGStore& Store() { return fStore; }
    TFormImageCache& FormImages() { return fFormImages; }
    // How deep the GUI thread is in handling pending events for an operation that runs on it.
    int& PendingEventsDepth() { return fPendingEventsDepth; }

private:
    explicit TGUIContext(QObject* iApplication);

    TPNGStore fStore;
    TFormImageCache fFormImages;
    int fPendingEventsDepth = 0;
};
