#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Modules/CoreGUIModuleInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString cAlbumArtWorkDone = QStringLiteral("ALBUMART_WORKDONE");
// The thread looks again after this long even without a wake-up.
constexpr std::uint32_t cAlbumArtIdleWait = 10000;

} // namespace

void TPlaybackTreeView::StartAlbumArtThread() {
    if (const ICoreGUIModulePtr module = FindModule<ICoreGUIModule>(fInstance))
        fAlbumArtService = module->GetAlbumArtService();
    fAlbumArtWorkThread = std::make_unique<TSimpleThread>(
        true, [this] { AlbumArtThreadExecute(); }, QStringLiteral("AlbumArt Work Thread"),
        TThreadPriority::tpLower);
    fAlbumArtWorkThread->Start();
}

void TPlaybackTreeView::StopAlbumArtThread() {
    if (fAlbumArtWorkThread)
        fAlbumArtWorkThread->TerminateAndWait();
    std::lock_guard lock(fAlbumArtLock);
    fAlbumArtWorkList.clear();
}

int TPlaybackTreeView::GetAlbumArtWorkCount() {
    std::lock_guard lock(fAlbumArtLock);
    return int(fAlbumArtWorkList.size());
}

void TPlaybackTreeView::UpdateArtwork() {
    using O = TPlaylistGUIOption;
    if (!fOptions.Contains(O::plgoIcons) || !fOptions.Contains(O::plgoAlbumArt) || !fAlbumArtService)
        return;
    // The files of the rows not looked up yet. Each row reads its item once, before the work
    // list's lock, which is a leaf: no item is locked under it.
    std::vector<std::pair<TListTreeNode*, QString>> rows;
    int iconHeight = 0;
    ForEachTreeNode(fModel->Root(), [&](TListTreeNode* iNode) {
        TPlaylistNodeData* data = NodeData(iNode);
        if (!IsItemNode(iNode) || !data || !data->Item)
            return;
        iconHeight = std::max(iconHeight, data->IconSize);
        if (data->AlbumArtProcessed)
            return;
        if (!data->AlbumArtKeyValid) {
            data->AlbumArtKeyValid = true;
            data->AlbumArtWanted = false;
            data->AlbumArtKey.clear();
            TUpdateObject::TReadLocker lock(*data->Item);
            if (!data->Item->IsFile() || !data->Item->GetIconFilename().isEmpty())
                return;
            if (const IFilePlaylistItemPtr file = data->Item->AsFile()) {
                data->AlbumArtWanted = true;
                data->AlbumArtKey = file->GetFilename();
            }
        }
        if (data->AlbumArtWanted)
            rows.emplace_back(iNode, data->AlbumArtKey);
    });
    if (iconHeight > 0)
        fAlbumArtIconHeight.store(iconHeight);
    bool added = false;
    // One repaint for every row that took its art: the view paints only the rows shown.
    bool repaint = false;
    {
        std::lock_guard lock(fAlbumArtLock);
        fAlbumArtWorkPosted = false;
        for (const auto& [node, filename] : rows) {
            const auto found = fAlbumArtWorkList.find(filename);
            if (found == fAlbumArtWorkList.end()) {
                fAlbumArtWorkList.emplace(filename, TAlbumArtInfo());
                added = true;
                continue;
            }
            const TAlbumArtInfo& info = found->second;
            if (!info.WorkDone)
                continue;
            TPlaylistNodeData* data = NodeData(node);
            data->AlbumArtProcessed = true;
            data->AlbumArtFound = info.HasAlbumArt && info.Data;
            if (data->AlbumArtFound) {
                data->AlbumArtMimeType = info.MimeType;
                data->AlbumArtData = info.Data;
                data->AlbumArtThumbnail = info.Thumbnail;
                data->IconCacheValid = false;
                repaint = true;
            }
        }
        // Every row of a looked-up file took the result over in this pass. A file whose rows
        // went while it was looked up has no row left to take it: its entry goes as well,
        // or the list would keep it for the view's life.
        std::erase_if(fAlbumArtWorkList, [](const auto& iEntry) { return iEntry.second.WorkDone; });
    }
    if (repaint)
        viewport()->update();
    if (added)
        fAlbumArtWorkThread->SignalEvent();
}

void TPlaybackTreeView::AlbumArtThreadExecute() {
    while (!fAlbumArtWorkThread->Terminated()) {
        std::optional<QString> filename;
        {
            std::lock_guard lock(fAlbumArtLock);
            for (const auto& [key, info] : fAlbumArtWorkList)
                if (!info.WorkDone) {
                    filename = key;
                    break;
                }
        }
        if (!filename) {
            fAlbumArtWorkThread->WaitForEvent(cAlbumArtIdleWait);
            continue;
        }
        // The lookup reads the cache or the file: never under the list's lock.
        QString mimeType;
        IInlineDataPtr data;
        bool hasAlbumArt = false;
        QImage thumbnail;
        const int iconHeight = fAlbumArtIconHeight.load();
        try {
            hasAlbumArt = fAlbumArtService->ExtractArtwork(*filename, mimeType, data);
            if (hasAlbumArt && data)
                thumbnail = DecodeAlbumArt(mimeType, data->AsString(),
                                           iconHeight > 0 ? iconHeight : cAlbumArtThumbnailHeight);
        } catch (const Exception& e) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                QStringLiteral("Error loading album art for %1: %2").arg(*filename, e.Message()));
        }
        {
            std::lock_guard lock(fAlbumArtLock);
            const auto found = fAlbumArtWorkList.find(*filename);
            if (found != fAlbumArtWorkList.end() && !found->second.WorkDone) {
                TAlbumArtInfo& info = found->second;
                info.WorkDone = true;
                info.HasAlbumArt = hasAlbumArt;
                info.MimeType = mimeType;
                info.Data = std::move(data);
                info.Thumbnail = std::move(thumbnail);
                if (!fAlbumArtWorkPosted) {
                    fAlbumArtWorkPosted = true;
                    fInstance->GetMessageDispatcher().PostMessage(fMessageQueue->GetHandle(),
                                                                  TBaseMessage::Create(0, cAlbumArtWorkDone));
                }
            }
        }
        // An entry that went meanwhile leaves the data to go here, outside the lock.
        data.reset();
    }
}
