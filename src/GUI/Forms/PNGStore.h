#pragma once

#include "Classes/Object/Interface.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

// One image of the store; shared when cached, so callers copy it before changing it.
class IPngImage : public virtual IInterface {
public:
    virtual const QImage& GetImage() const = 0;
};
using IPngImagePtr = std::shared_ptr<IPngImage>;

class TPngImageWrapper final : public IPngImage {
public:
    explicit TPngImageWrapper(QImage iImage) : fImage(std::move(iImage)) {}
    const QImage& GetImage() const override { return fImage; }

private:
    QImage fImage;
};

// The cache key of one variant of a named image.
struct TPNGParameters {
    int Height = -1;
    bool Grayed = false;
    bool Blended = false;
    bool operator==(const TPNGParameters&) const = default;
};
size_t qHash(const TPNGParameters& iKey, size_t iSeed = 0);

// Serves every icon of the GUI by its PNG name, in which "__" separates folder levels
// ("nuvola__22x22__actions__pencil"). A PNG file under the name in the folder "images"
// beside the program wins; then a file under the name's alias there; then the image built
// into the program under the alias, else under the name. Built-in images and alias names
// are found without regard to case.
//
// GUI thread only: the store has no lock.
class TPNGStore {
public:
    // iProgramFolder: where the "images" folder is looked for (the program's folder).
    explicit TPNGStore(QString iProgramFolder);

    // The named image at height iHeight (-1: as stored; the width keeps the proportions),
    // greyed and/or half transparent as asked. With iCache the result is kept for later
    // calls with the same name and parameters, and a later call with iCache off gets the
    // kept one too. Raises Exception when neither a file nor a built-in image exists.
    IPngImagePtr GetPNG(const QString& iName, int iHeight = -1, bool iGrayed = false, bool iBlended = false,
                        bool iCache = false);

    // The alias target of a name; empty when the name has none.
    QString GetAlias(const QString& iName) const;
    const QString& GetProgramFolder() const { return fProgramFolder; }

    // The built-in image of a PNG name, as a Qt resource path.
    static QString ResourcePath(const QString& iName);

private:
    QImage LoadImage(const QString& iAlias, const QString& iName);
    QString ExternalFile(const QString& iName) const;

    QString fProgramFolder;
    QHash<QString, QString> fAliases;
    QHash<QString, QHash<TPNGParameters, IPngImagePtr>> fImages;
    // Image files found absent, not probed again.
    QSet<QString> fNoExternalFile;
};

// Scales an RGB or RGBA image in place to iWidth x iHeight, bilinearly. Raises Exception for
// other formats ("Only COLOR_RGBALPHA and COLOR_RGB formats are supported") and for a source
// of one pixel in width or height, which has no scale.
void ResamplePngImage(QImage& ioImage, int iWidth, int iHeight);

// The image in grey, at full amount; its alpha channel is kept.
QImage GrayscaleImage(const QImage& iImage);
// The image at half its opacity (every alpha value multiplied by 128 / 256).
QImage BlendImage(const QImage& iImage);

// The store of the running GUI: images beside the program file; lives with the application
// object. GUI thread only.
TPNGStore& PNGStore();
