/*
 * Finds named icons as PNG files or built-in resources and turns them into scaled, greyed or half
 * transparent variants. GetPNG first looks in the cache, then has LoadImage choose the source, and
 * passes the pixels through ResamplePngImage, GrayscaleImage and BlendImage in that order. The
 * alias table is read once, when the store is built. After that only the cache of variants and the
 * set of paths known to have no file change.
 */
#include "GUI/Forms/PNGStore.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/Forms/GUIContext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QTextStream>

#include <cmath>

namespace {

const QString cAliasesResource = QStringLiteral(":/ondalis/pngaliases.txt");

// Reads lines of the form name=target, split at the first equals sign: " Pencil = edit__pen "
// gives the key "pencil" and the target "edit__pen". Lines without a name or an equals sign are
// skipped, a repeated name keeps its last target, and an unreadable resource yields an empty
// table.
QHash<QString, QString> LoadAliases() {
    QHash<QString, QString> result;
    QFile file(cAliasesResource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        result.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed());
    }
    return result;
}

QImage ReadImage(const QString& iPath) {
    QImage image(iPath, "PNG");
    if (image.isNull())
        throw Exception(QStringLiteral("Cannot load the image %1").arg(iPath));
    return image;
}

bool IsRGB(const QImage& iImage) {
    switch (iImage.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_ARGB32:
    case QImage::Format_RGBA8888:
        return true;
    default:
        return false;
    }
}

} // namespace

size_t qHash(const TPNGParameters& iKey, size_t iSeed) {
    return qHashMulti(iSeed, iKey.Height, iKey.Grayed, iKey.Blended);
}

TPNGStore::TPNGStore(QString iProgramFolder)
    : fProgramFolder(std::move(iProgramFolder)), fAliases(LoadAliases()) {
    // "/opt/app" becomes "/opt/app/" so that ExternalFile can simply append. An empty folder stays
    // empty: a slash would turn the relative path "images/..." into one from the root.
    if (!fProgramFolder.isEmpty() && !fProgramFolder.endsWith(QLatin1Char('/')))
        fProgramFolder += QLatin1Char('/');
}

QString TPNGStore::GetAlias(const QString& iName) const {
    return fAliases.value(iName.toLower());
}

// The double underscores stay in the resource name, unlike in ExternalFile; lower case is needed
// because Qt resource paths are case-sensitive.
QString TPNGStore::ResourcePath(const QString& iName) {
    return QStringLiteral(":/png/") + iName.toLower() + QStringLiteral(".png");
}

QString TPNGStore::ExternalFile(const QString& iName) const {
    QString relative = iName;
    relative.replace(QStringLiteral("__"), QStringLiteral("/"));
    return fProgramFolder + QStringLiteral("images/") + relative + QStringLiteral(".png");
}

QImage TPNGStore::LoadImage(const QString& iAlias, const QString& iName) {
    const QString nameFile = ExternalFile(iName);
    // A file that exists but cannot be decoded raises here; there is no fallback to the alias or
    // the built-in image.
    if (!fNoExternalFile.contains(nameFile) && QFileInfo::exists(nameFile))
        return ReadImage(nameFile);
    if (!iAlias.isEmpty()) {
        const QString aliasFile = ExternalFile(iAlias);
        if (!fNoExternalFile.contains(aliasFile) && QFileInfo::exists(aliasFile))
            return ReadImage(aliasFile);
        // Only the path that led to the built-in image is remembered: the name's own file is
        // looked for again next time.
        fNoExternalFile.insert(aliasFile);
        return ReadImage(ResourcePath(iAlias));
    }
    // Without an alias the name's own path is remembered as absent, so a file put there later goes
    // unnoticed by this store.
    fNoExternalFile.insert(nameFile);
    return ReadImage(ResourcePath(iName));
}

IPngImagePtr TPNGStore::GetPNG(const QString& iName, int iHeight, bool iGrayed, bool iBlended, bool iCache) {
    // This reference stays valid to the end because nothing called below inserts into fImages,
    // which could move its entries.
    QHash<TPNGParameters, IPngImagePtr>& variants = fImages[iName];
    const TPNGParameters key{iHeight, iGrayed, iBlended};
    if (const auto found = variants.constFind(key); found != variants.constEnd())
        return *found;

    QImage image = LoadImage(GetAlias(iName), iName);
    if (iHeight >= 0 && image.height() != iHeight) {
        const int width = int(std::nearbyint(double(image.width()) * iHeight / image.height()));
        // When scaling fails the copy still has the requested size: a 16 x 16 palette image asked
        // for at height 32 lands unscaled in the top left corner of a 32 x 32 one, and a larger
        // image is cropped.
        try {
            ResamplePngImage(image, width, iHeight);
        } catch (const std::exception&) {
            // Palette and grey images, and those of one pixel, keep their content unscaled.
            image = image.copy(0, 0, width, iHeight);
        }
    }
    // Both effects convert to ARGB32, so they must follow the scaling: run earlier, they would let
    // palette images past its format check and change which images get scaled.
    if (iGrayed)
        image = GrayscaleImage(image);
    if (iBlended)
        image = BlendImage(image);

    auto result = std::make_shared<TPngImageWrapper>(std::move(image));
    if (iCache)
        variants.insert(key, result);
    return result;
}

// Works on copies and assigns ioImage last, so an exception leaves the caller's image as it was;
// GetPNG's fallback depends on that.
void ResamplePngImage(QImage& ioImage, int iWidth, int iHeight) {
    if (!IsRGB(ioImage))
        throw Exception(QStringLiteral("Only COLOR_RGBALPHA and COLOR_RGB formats are supported"));
    const int w = ioImage.width();
    const int h = ioImage.height();
    if (w < 2 || h < 2 || iWidth <= 0 || iHeight <= 0)
        throw Exception(QStringLiteral("The image cannot be scaled from %1 x %2 to %3 x %4")
                            .arg(w)
                            .arg(h)
                            .arg(iWidth)
                            .arg(iHeight));
    const bool alpha = ioImage.hasAlphaChannel();
    const QImage source = ioImage.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage target(iWidth, iHeight, source.format());
    // The factors map the target's size onto the source's last pixel, so the last target
    // column and row stop short of the source's last ones.
    const double sx = double(iWidth) / (w - 1);
    // Scaling 16 rows to 32 gives sy = 32 / 15, so target row 31 maps to 14.53 and mixes rows 14
    // and 15 with weights of about 0.47 and 0.53.
    const double sy = double(iHeight) / (h - 1);
    for (int y = 0; y < iHeight; ++y) {
        const double fy = y / sy;
        const int iy = int(fy);
        const float wy[2] = {float(1 - (fy - iy)), float(fy - iy)};
        const QRgb* rows[2] = {reinterpret_cast<const QRgb*>(source.constScanLine(iy)),
                               reinterpret_cast<const QRgb*>(source.constScanLine(std::min(iy + 1, h - 1)))};
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < iWidth; ++x) {
            const double fx = x / sx;
            const int ix = int(fx);
            const float wx[2] = {float(1 - (fx - ix)), float(fx - ix)};
            const int columns[2] = {ix, std::min(ix + 1, w - 1)};
            float channels[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const QRgb pixel = rows[j][columns[i]];
                    const float weight = wx[i] * wy[j];
                    channels[0] += weight * float(qRed(pixel));
                    channels[1] += weight * float(qGreen(pixel));
                    channels[2] += weight * float(qBlue(pixel));
                    channels[3] += weight * float(qAlpha(pixel));
                }
            int values[4];
            for (int c = 0; c < 4; ++c) {
                values[c] = int(std::nearbyint(channels[c]));
                if (values[c] < 0 || values[c] > 255)
                    throw Exception(QStringLiteral("Resampled value out of range"));
            }
            out[x] = qRgba(values[0], values[1], values[2], alpha ? values[3] : 255);
        }
    }
    ioImage = target;
}

QImage GrayscaleImage(const QImage& iImage) {
    QImage result = iImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        // scanLine detaches result from iImage when both still share their pixels, so the caller's
        // image is not altered.
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return result;
}

QImage BlendImage(const QImage& iImage) {
    QImage result = iImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Halves go to the even number in the default rounding mode: 255 gives 127.5 and so
            // 128, while 1 gives 0.5 and so 0.
            const int alpha = int(std::nearbyint(qAlpha(line[x]) * 128 / 256.0));
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    return result;
}

TPNGStore& PNGStore() {
    return TGUIContext::Get().Store();
}
