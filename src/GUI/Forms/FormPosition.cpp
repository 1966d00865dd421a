/*
 * Stores a window's normal bounds and maximized state in the configuration and applies them again
 * later. Saving and restoring share the section and the key names, so a change to a name must be
 * made on both sides. Restoring first sets the bounds, if they still reach a screen, and then the
 * maximized state. Without a stored section, the caller's default decides whether the window gets
 * a large first size.
 */
#include "GUI/Forms/FormPosition.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString cPositionCategory = QStringLiteral("position");

} // namespace

void SaveFormPosition(const IInstanceDataPtr& iInstance, const QString& iSection, QWidget& iForm) {
    // While the window is maximized, minimized or full screen, geometry() is not the size it
    // returns to, so normalGeometry() is stored instead.
    const QRect normal = iForm.isMaximized() || iForm.isMinimized() || iForm.isFullScreen()
                             ? iForm.normalGeometry()
                             : iForm.geometry();
    // An empty rectangle would overwrite usable stored bounds; in that case nothing is written,
    // "Maximized" included.
    if (!normal.isValid())
        return;
    const IConfigurationPtr config = iInstance->GetConfig();
    config->WriteInteger(cPositionCategory, iSection, QStringLiteral("Left"), normal.left());
    config->WriteInteger(cPositionCategory, iSection, QStringLiteral("Top"), normal.top());
    config->WriteInteger(cPositionCategory, iSection, QStringLiteral("Width"), normal.width());
    config->WriteInteger(cPositionCategory, iSection, QStringLiteral("Height"), normal.height());
    config->WriteOnOff(cPositionCategory, iSection, QStringLiteral("Maximized"), iForm.isMaximized());
}

int FindScreenOfRect(const QRect& iRect, const QList<QRect>& iScreens) {
    for (int i = 0; i < iScreens.size(); ++i) {
        const QRect& screen = iScreens[i];
        // Touching edges count: a window on the border of two screens is on both.
        const bool horizontally = iRect.left() <= screen.right() + 1 && screen.left() <= iRect.right() + 1;
        // QRect's right() and bottom() are the last pixel inside, hence the + 1. A screen 1920
        // wide at 0 has right() 1919: a window with left 1920 still touches it, one with left 1921
        // does not.
        const bool vertically = iRect.top() <= screen.bottom() + 1 && screen.top() <= iRect.bottom() + 1;
        if (horizontally && vertically)
            return i;
    }
    return -1;
}

void RestoreFormPosition(const IInstanceDataPtr& iInstance, const QString& iSection, QWidget& iForm,
                         bool iDefaultMaximized) {
    const IConfigurationPtr config = iInstance->GetConfig();
    if (config->SectionExists(cPositionCategory, iSection)) {
        const QRect current = iForm.geometry();
        // Each value missing from the section falls back to the window's present geometry.
        const int left =
            config->ReadInteger(cPositionCategory, iSection, QStringLiteral("Left"), current.left());
        const int top =
            config->ReadInteger(cPositionCategory, iSection, QStringLiteral("Top"), current.top());
        const int width =
            config->ReadInteger(cPositionCategory, iSection, QStringLiteral("Width"), current.width());
        const int height =
            config->ReadInteger(cPositionCategory, iSection, QStringLiteral("Height"), current.height());
        const QRect stored(left, top, width, height);
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens.append(screen->geometry());
        if (FindScreenOfRect(stored, screens) >= 0)
            iForm.setGeometry(stored);
    } else if (iDefaultMaximized) {
        // Where no window manager maximizes, the window keeps its normal bounds: at the first
        // start those are the most of the screen rather than the size of its widgets' hints.
        if (const QScreen* screen = iForm.screen() ? iForm.screen() : QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            const QSize size(available.width() * 3 / 4, available.height() * 3 / 4);
            // An available area of 1920 x 1040 at the origin gives a size of 1440 x 780 and, from
            // the centre (959, 519), the top left corner (239, 129).
            iForm.setGeometry(QRect(available.center() - QPoint(size.width() / 2, size.height() / 2), size));
        }
    }
    // Set after the bounds, so that the window has them to return to when it leaves the maximized
    // state. The other state flags are kept.
    if (config->ReadOnOff(cPositionCategory, iSection, QStringLiteral("Maximized"), iDefaultMaximized))
        iForm.setWindowState(iForm.windowState() | Qt::WindowMaximized);
}
