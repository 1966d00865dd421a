// A playlist view with album art: the covers of M4A files, looked up by the core GUI module's
// service on the view's own thread; a file without a cover and a stream keep their type icons.

#include "Classes/Instance/InstanceData.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "modules/CoreGUI/CoreGUIModule.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Nested calls build the innermost atom first, so each parent's size is known when it is written.
// The 32-bit size counts its own four bytes and the four of iType, which must be exactly four
// characters long: Atom("ftyp", "M4A ") gives 12 bytes, with 12 in the size field.
QByteArray Atom(const char* iType, const QByteArray& iContent) {
    // In an MP4 file "meta" has four bytes of version and flags ahead of its children. They join
    // the content before the size is taken, so the size counts them too.
    const QByteArray content = qstrcmp(iType, "meta") == 0 ? QByteArray(4, '\0') + iContent : iContent;
    QByteArray size(4, '\0');
    qToBigEndian(std::uint32_t(content.size() + 8), size.data());
    return size + iType + content;
}

// A cover: a colour field with a ring and the album's initial, as a JPEG.
QByteArray Cover(QColor iColor, const QString& iInitial) {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(iColor);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so 18 pixels of width reach 9 to either side: the ring
    // runs from about 31 to 269 in the 300 pixel image and is not cut off at the edges.
    painter.setPen(QPen(iColor.lighter(160), 18));
    painter.drawEllipse(QRect(40, 40, 220, 220));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 90, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, iInitial);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// The file holds tags but no audio; title, artist and length are set on the playlist item instead.
// An empty iCover leaves "ilst" without children: ilst 8 bytes, meta 20, udta 28, moov 36, and
// with the 12 of ftyp a file of 48 bytes.
void WriteM4A(const QString& iName, const QByteArray& iCover) {
    QByteArray ilst;
    if (!iCover.isEmpty())
        ilst = Atom("covr", Atom("data", QByteArray::fromHex("0000000D00000000") + iCover));
    QFile file(iName);
    file.open(QIODevice::WriteOnly);
    file.write(Atom("ftyp", "M4A ") + Atom("moov", Atom("udta", Atom("meta", Atom("ilst", ilst)))));
}

} // namespace

int AlbumArtScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // Declared first and so destroyed last: the folder with the files goes after the playlist and
    // the instance that refer to it.
    QTemporaryDir root;
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), root.path());
    const auto module = CreateObject<TCoreGUIModule>(instance);
    instance->AddModule(module);
    module->Initialize();
    const auto playlist = CreateObject<TPlaybackControlDouble>(instance);
    playlist->fIndex = 3;
    // A default QColor is invalid, which marks the song to be written without a cover. The two
    // songs of The Quay have the same colour and initial, so their files hold the same picture.
    const struct {
        const char* Title;
        const char* Artist;
        QColor Color;
    } songs[] = {
        {"Northern Lights", "Aurora Fields", QColor(38, 84, 160)},
        {"Harbour Song", "The Quay", QColor(176, 62, 48)},
        {"Slow Morning", "Linden", QColor(64, 140, 90)},
        {"No Cover Here", "Unknown Artist", QColor()},
        {"Night Drive", "Meridian", QColor(96, 56, 150)},
        {"Harbour Song (Live)", "The Quay", QColor(176, 62, 48)},
        {"Copper Sky", "Ines Marr", QColor(196, 128, 40)},
    };
    {
        // The lock lasts to the end of this block, so the seven songs and the stream are added
        // under one update, before a view exists.
        TUpdateObject::TUpdateLocker lock(*playlist);
        int n = 0;
        for (const auto& song : songs) {
            // The increment here also serves the duration below: the first song is song1.m4a with
            // 217, the seventh song7.m4a with 319.
            const QString name = QDir(root.path()).filePath(QStringLiteral("song%1.m4a").arg(++n));
            WriteM4A(name, song.Color.isValid() ? Cover(song.Color, QString::fromUtf8(song.Artist).left(1))
                                                : QByteArray());
            const auto item = CreateObject<TFilePlaylistItem>(instance);
            item->SetFilename(name);
            item->SetTitle(QString::fromUtf8(song.Title));
            item->SetArtist(QString::fromUtf8(song.Artist));
            item->SetDuration(200 + 17 * n);
            playlist->Add(item);
        }
        const auto stream = CreateObject<TStreamPlaylistItem>(instance);
        stream->SetTitle(QStringLiteral("City Radio Relay"));
        playlist->Add(stream);
    }
    // Stored before the view is made, so that the view finds album art switched on whenever it
    // reads the setting.
    instance->GetConfig()->WriteString(QStringLiteral("gui"), QStringLiteral("Playlist3"),
                                       QStringLiteral("AlbumArt"), QStringLiteral("on"));
    int failures = 0;
    {
        // The window and the view it owns end with this block, before the module and the instance
        // are finalised.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Playlist 4 with album art"));
        window.resize(900, 560);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new TPlaybackTreeView(&window, playlist, instance);
        layout->addWidget(view);
        window.show();
        // Asks whether the lookup of a file is done, not whether it found a cover; otherwise the
        // song without one would hold up the wait. Nodes without data and items that are not files
        // are passed over.
        const auto allLookedUp = [&] {
            for (const auto& child : view->GetTreeModel().Root()->Children)
                if (const TPlaylistNodeData* data = TPlaybackTreeView::NodeData(child.get());
                    data && data->Item->IsFile() && !data->AlbumArtProcessed)
                    return false;
            return true;
        };
        // The lookup runs on another thread, so this one has to keep its event loop turning
        // meanwhile. After 20 seconds the scene is saved as it stands, with whatever covers have
        // arrived.
        QElapsedTimer wait;
        wait.start();
        while (!allLookedUp() && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        failures = iSave({&window});
    }
    module->Finalize();
    instance->Finalize();
    return failures;
}
