#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class QMimeData;
class QWidget;
class IInstanceData;
using IInstanceDataPtr = std::shared_ptr<IInstanceData>;
class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// Lets a window take what other programs drag onto it: playlist items in the program's own
// format or a list of files. The dragged data becomes a playlist as the drag enters, the
// owner is asked on every move whether it may be dropped, and gets it on the drop. The
// effect offered is a copy or nothing: the source never deletes what it dragged. Owned by
// the window it serves.
class TPlaylistDropTarget final : public QObject {
public:
    using TMakePlaylist = std::function<IPlaylistPtr()>;
    using TCanDropEvent =
        std::function<void(TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems, bool& ioAccept)>;
    using TDropEvent = std::function<void(TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems)>;

    // iMakePlaylist makes the drag playlist; by default the program's playlist.
    TPlaylistDropTarget(IInstanceDataPtr iInstance, QWidget* iWindow, TMakePlaylist iMakePlaylist = {});
    ~TPlaylistDropTarget() override;

    const IPlaylistPtr& GetDragItems() const { return fDragItems; }
    // The screen point of the last drag event.
    QPoint GetDragPoint() const { return fDragPoint; }
    // The object that started the last drag event inside the program; none for other programs.
    QObject* GetDragSource() const { return fDragSource; }

    // Unassigned refuses every drop.
    TCanDropEvent OnCanDrop;
    TDropEvent OnDrop;

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void Clear();
    void Fill(const QMimeData& iData);
    bool CanDrop();

    IInstanceDataPtr fInstance;
    QWidget* fWindow;
    TMakePlaylist fMakePlaylist;
    IPlaylistPtr fDragItems;
    QPoint fDragPoint;
    QPointer<QObject> fDragSource;
};
