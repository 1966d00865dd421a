/*
 * Filters the events of one window and keeps a single playlist in step with the drag over it. A
 * drag entering empties and refills that playlist, each move asks the owner again about the same
 * items, and leaving or dropping empties it. These four events end here, while all others go on to
 * the window.
 */
#include "GUI/PlaylistView/PlaylistDropTarget.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/Forms/Clipboard.h"
#include "Playlist/Model/Playlist.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// iWindow must not be null: it is used at once and, as the QObject parent, deletes this object.
TPlaylistDropTarget::TPlaylistDropTarget(IInstanceDataPtr iInstance, QWidget* iWindow,
                                         TMakePlaylist iMakePlaylist)
    : QObject(iWindow), fInstance(std::move(iInstance)), fWindow(iWindow),
      fMakePlaylist(std::move(iMakePlaylist)) {
    if (!fMakePlaylist)
        fMakePlaylist = [instance = fInstance] {
            return IPlaylistPtr(CreateObject<TPlaylist>(instance, false));
        };
    // Made once and reused for each drag, so an OnDrop handler that keeps only the pointer finds
    // the playlist emptied afterwards.
    fDragItems = fMakePlaylist();
    fWindow->setAcceptDrops(true);
    fWindow->installEventFilter(this);
}

TPlaylistDropTarget::~TPlaylistDropTarget() {
    fWindow->removeEventFilter(this);
}

void TPlaylistDropTarget::Clear() {
    fDragItems->Clear();
}

// Faults are caught here because the handler in eventFilter empties the list; this way a partly
// loaded list can still be offered.
void TPlaylistDropTarget::Fill(const QMimeData& iData) {
    // What loaded before a fault stays; the fault goes to the log so that a refused drop
    // has a reason somewhere.
    try {
        AddMimeDataToPlaylist(iData, fDragItems);
    } catch (const std::exception& e) {
        if (const ILoggerPtr logger = fInstance->GetLogger())
            logger->SystemLog(TLogCategory::lcError,
                              QStringLiteral("Dropped playlist not loaded: %1").arg(ExceptionMessage(e)));
    }
}

bool TPlaylistDropTarget::CanDrop() {
    if (fDragItems->GetCount() == 0)
        return false;
    // Starts as a refusal, so the handler has to set it to true.
    bool accept = false;
    if (OnCanDrop)
        OnCanDrop(*this, fDragItems, accept);
    return accept;
}

bool TPlaylistDropTarget::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched != fWindow)
        return false;
    // Runs before CanDrop so that the handler can already read the current point and source.
    const auto track = [this](QDropEvent& iDrop) {
        fDragPoint = fWindow->mapToGlobal(iDrop.position().toPoint());
        fDragSource = iDrop.source();
    };
    const auto offer = [&](QDropEvent& iDrop, bool iAccept) {
        track(iDrop);
        if (iAccept) {
            iDrop.setDropAction(Qt::CopyAction);
            iDrop.accept();
        } else {
            iDrop.setDropAction(Qt::IgnoreAction);
            iDrop.ignore();
        }
    };
    switch (iEvent->type()) {
    case QEvent::DragEnter: {
        auto& drag = static_cast<QDragEnterEvent&>(*iEvent);
        bool accept = false;
        try {
            Clear();
            if (const QMimeData* data = drag.mimeData())
                Fill(*data);
            track(drag);
            accept = CanDrop();
        } catch (const std::exception& e) {
            // With the list empty, the moves that follow are refused without asking the handler
            // again.
            Clear();
            if (const ILoggerPtr logger = fInstance->GetLogger())
                logger->SystemLog(TLogCategory::lcError,
                                  QStringLiteral("Drop refused: %1").arg(ExceptionMessage(e)));
        }
        offer(drag, accept);
        return true;
    }
    case QEvent::DragMove: {
        auto& drag = static_cast<QDragMoveEvent&>(*iEvent);
        track(drag);
        offer(drag, CanDrop());
        return true;
    }
    case QEvent::DragLeave:
        Clear();
        return true;
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(*iEvent);
        track(drop);
        // Kept in a local because Clear empties the list before the answer is given to the source.
        const bool accept = CanDrop();
        if (accept && OnDrop)
            OnDrop(*this, fDragItems);
        Clear();
        offer(drop, accept);
        return true;
    }
    default:
        return false;
    }
}
