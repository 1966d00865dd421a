/*
 * Renders the progress of the engine's first active player into an off-screen image on a timer and
 * copies that image to the widget when Qt asks for a repaint. The constructor reads interval,
 * options and colours once from the configuration; after that TimerStep alone replaces the image
 * and requests the repaint. Painting therefore takes no player lock and works the same however
 * often the window is exposed.
 */
#include "GUI/Players/ProgressPanel.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/ProgressBarPainter.h"
#include "GUI/Controls/SkinCategory.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

const QString cGUICategory = QStringLiteral("gui");

} // namespace

TProgressPanel::TProgressPanel(QWidget* iOwner, IEnginePtr iEngine, IInstanceDataPtr iInstance)
    : QWidget(iOwner), fEngine(std::move(iEngine)), fInstance(std::move(iInstance)), fTimer(new QTimer(this)),
      fColors(DefaultProgressBarColors()) {
    // Qt no longer erases the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    IConfiguration& config = *fInstance->GetConfig();
    // A configured 0 or negative interval becomes 1 ms; a QTimer at 0 would fire on every pass of
    // the event loop.
    const int interval =
        std::max(1, config.ReadInteger(cGUICategory, cSection, QStringLiteral("UpdateInterval"), 100));
    fOptions = ReadOnOffSet(config, cGUICategory, cSection, fOptions);
    setFixedHeight(cHeight);
    LoadSkin(config, {cSection});
    fTimer->setInterval(interval);
    QObject::connect(fTimer, &QTimer::timeout, this, [this] { TimerStep(); });
    fTimer->start();
}

TProgressPanel::~TProgressPanel() {
    fTimer->stop();
    fEngine.reset();
}

int TProgressPanel::GetUpdateInterval() const {
    return fTimer->interval();
}

void TProgressPanel::LoadSkin(IConfiguration& iConfig, const QStringList& iSections) {
    LoadProgressBarColorsEx(iConfig, cSkinCategory, iSections, fColors, DefaultProgressBarColors());
}

void TProgressPanel::TimerStep() {
    const auto players = fEngine ? fEngine->GetActivePlayers() : decltype(fEngine->GetActivePlayers()){};
    const bool active = !players.empty();
    if (fOptions.Contains(TProgressBarOption::pboAutoHide))
        setVisible(active);
    else
        setVisible(true);
    const qreal ratio = devicePixelRatioF();
    // The image is in device pixels: a bar of 400 x 32 at a ratio of 1.5 gets 600 x 48, while the
    // painter keeps using logical coordinates.
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    const QRect area(QPoint(0, 0), size());
    if (active) {
        const IPlayerControlPtr& player = players.front();
        IPlaylistItemPtr item;
        IAudioSourcePtr source;
        bool hookMode = false;
        {
            // Item, source and hook mode are read under one lock so that they belong together; the
            // drawing happens after it is released.
            TUpdateObject::TReadLocker lock(*player);
            item = player->GetItem();
            source = player->GetSource();
            hookMode = player->GetHookMode();
        }
        DrawProgressBar(item, fInstance, source, painter, area, fColors, fOptions, hookMode, false);
    } else {
        painter.fillRect(area, ColorOfTColor(fColors.Idle));
        painter.setPen(ColorOfTColor(fColors.Border));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    // The painter must let go of the image before it is moved away.
    painter.end();
    fImage = std::move(image);
    update();
}

void TProgressPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fImage.isNull())
        painter.fillRect(rect(), ColorOfTColor(fColors.Idle));
    else
        painter.drawImage(QPoint(0, 0), fImage);
}
