/*
 * Builds one class record per browser kind and hands them to the factory, so that the Add menu
 * follows from registered data. The host reads the IBrowser key, casts each record to
 * IBrowserClass and takes a failed cast for a separator. The recycle bin and the two folder kinds
 * are registered again under keys of their own, where the host finds them without naming a class.
 */
#include "GUI/Browsers/BrowserClasses.h"

#include "Classes/Object/ClassAttributes.h"
#include "Classes/Object/Factory.h"
#include "GUI/Browsers/ClockBrowserForm.h"
#include "GUI/Browsers/CommentViewerBrowserForm.h"
#include "GUI/Browsers/DatabaseBrowserForm.h"
#include "GUI/Browsers/DatabasePlaylistBrowserForm.h"
#include "GUI/Browsers/DatabaseSearchBrowserForm.h"
#include "GUI/Browsers/DirectoryBrowserForm.h"
#include "GUI/Browsers/LEDClockBrowserForm.h"
#include "GUI/Browsers/PlaylistFileBrowserForm.h"
#include "GUI/Browsers/RecycleBinBrowserForm.h"

#include <utility>

namespace {

// A separator of the Add menu: a record with nothing but its class ID.
class TDummyObject final : public TInstanceObject {
    ONDALIS_OBJECT(TDummyObject, TInstanceObject, ClassIDAttribute("DummyObject"))
public:
    using TInstanceObject::TInstanceObject;
};

// Makes a new record at each call, so the three separators are distinct entries that share one
// class ID.
IFactoryClassPtr Separator() {
    return std::make_shared<TFactoryClassAdapter>(TDummyObject::ClassType());
}

} // namespace

void RegisterBrowserClasses(IFactory& iFactory) {
    const auto directory = std::make_shared<TDirectoryBrowserAdapter<TDirectoryBrowserForm>>();
    const auto directoryTree = std::make_shared<TDirectoryBrowserAdapter<TDirectoryTreeBrowserForm>>();
    const auto recycleBin = std::make_shared<TBrowserAdapter<TRecycleBinBrowserForm>>();
    // Priorities keep the menu's order with room between the groups.
    const std::pair<IFactoryClassPtr, qint32> kinds[] = {
        {directory, 130},
        {directoryTree, 120},
        {std::make_shared<TBrowserAdapter<TPlaylistFileBrowserForm>>(), 110},
        {Separator(), 100},
        {std::make_shared<TBrowserAdapter<TDatabaseBrowserForm>>(), 90},
        {std::make_shared<TBrowserAdapter<TDatabaseSearchBrowserForm>>(), 80},
        {std::make_shared<TBrowserAdapter<TDatabasePlaylistBrowserForm>>(), 70},
        {Separator(), 60},
        {std::make_shared<TBrowserAdapter<TClockBrowserForm>>(), 50},
        {std::make_shared<TBrowserAdapter<TLEDClockBrowserForm>>(), 40},
        {std::make_shared<TBrowserAdapter<TCommentViewerBrowserForm>>(), 30},
        {Separator(), 20},
        {recycleBin, 10}};
    for (const auto& [browserClass, priority] : kinds)
        iFactory.RegisterClass<IBrowser>(browserClass, priority);
    // The same shared record serves both keys. AddRecycleBinBrowser and AddHotDir look these up;
    // each key gets a single entry here, so the priority 0 has nothing to order.
    iFactory.RegisterClass<IRecycleBinBrowser>(recycleBin, 0);
    iFactory.RegisterClass<IDirectoryListBrowser>(directory, 0);
    iFactory.RegisterClass<IDirectoryTreeBrowser>(directoryTree, 0);
}
