/*
 * Builds icon lists from the images of a PNG store. The Create functions all lead to AddPngImages,
 * which has AddPngImage load each name at the list's size and again at twice that; Append stores
 * the pair in two parallel vectors, and GetIcon joins them into one QIcon. A name that cannot be
 * loaded still takes up an index, and the overloads without a store use the global PNGStore().
 */
#include "GUI/Forms/PngImageList.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/Forms/PNGStore.h"

#include <QAbstractButton>
#include <QPixmap>

TPngImageList::TPngImageList(int iSize, QObject* iOwner) : QObject(iOwner), fSize(iSize) {}

const QImage& TPngImageList::GetImage(int iIndex) const {
    if (iIndex < 0 || iIndex >= GetCount())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(iIndex));
    return fImages[std::size_t(iIndex)];
}

QIcon TPngImageList::GetIcon(int iIndex) const {
    QIcon icon(QPixmap::fromImage(GetImage(iIndex)));
    // GetImage has already checked the index, which holds for fLarge too because Append extends
    // both vectors together.
    const QImage& large = fLarge[std::size_t(iIndex)];
    if (!large.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(large);
        // With the ratio 2 a 32-pixel pixmap counts as 16 logical pixels, so QIcon treats it as
        // the sharper version of the 16-pixel one.
        pixmap.setDevicePixelRatio(2.0);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void TPngImageList::Append(const QImage& iImage, const QImage& iLarge) {
    fImages.push_back(iImage);
    fLarge.push_back(iLarge);
}

void AssignPngToButton(QAbstractButton& ioButton, const QString& iName, TPNGStore& iStore) {
    ioButton.setIcon(QIcon(QPixmap::fromImage(iStore.GetPNG(iName)->GetImage())));
}

void AssignPngToButton(QAbstractButton& ioButton, const QString& iName) {
    AssignPngToButton(ioButton, iName, PNGStore());
}

void AppendPngToImageList(TPngImageList& ioList, const QImage& iImage) {
    ioList.Append(iImage.copy());
}

void AddPngImage(TPngImageList& ioList, const QString& iName, int iSize, bool iGrayed, bool iBlended,
                 TPNGStore& iStore) {
    QImage image;
    try {
        image = iStore.GetPNG(iName, iSize, iGrayed, iBlended, false)->GetImage();
    } catch (const std::exception&) {
        image = QImage(iSize, iSize, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, hence the fill.
        image.fill(Qt::transparent);
        ioList.Append(image);
        return;
    }
    QImage large;
    // The double size is optional: when loading it fails, large stays null and GetIcon offers the
    // single size alone.
    try {
        large = iStore.GetPNG(iName, 2 * iSize, iGrayed, iBlended, false)->GetImage();
    } catch (const std::exception&) {
    }
    ioList.Append(image, large);
}

void AddPngImages(int iSize, TPngImageList& ioList, const QStringList& iNames, bool iGrayed, bool iBlended,
                  TPNGStore& iStore) {
    for (const QString& name : iNames)
        AddPngImage(ioList, name, iSize, iGrayed, iBlended, iStore);
}

TPngImageList* CreatePngImageList(QObject* iOwner, int iSize, const QStringList& iNames, bool iGrayed,
                                  bool iBlended, TPNGStore& iStore) {
    // Until the release, the unique_ptr frees the list if an append throws; a QObject deleted this
    // way also leaves its owner's children.
    auto list = std::make_unique<TPngImageList>(iSize, iOwner);
    AddPngImages(iSize, *list, iNames, iGrayed, iBlended, iStore);
    return list.release();
}

TPngImageList* CreatePngImageList(QObject* iOwner, int iSize, const QStringList& iNames, bool iGrayed,
                                  bool iBlended) {
    return CreatePngImageList(iOwner, iSize, iNames, iGrayed, iBlended, PNGStore());
}

TPngImageList* CreatePngImageListFromKeys(QObject* iOwner, int iSize, const QString& iPrefix, bool iGrayed,
                                          bool iBlended, const IStringsPtr& iKeys, TPNGStore& iStore) {
    QStringList names;
    // Only the key is lowered: prefix "Flags__" and key "DE" give "Flags__de".
    for (int i = 0; i < iKeys->GetCount(); ++i)
        names.append(iPrefix + iKeys->GetItem(i).toLower());
    return CreatePngImageList(iOwner, iSize, names, iGrayed, iBlended, iStore);
}

TPngImageList* CreatePngImageListFromKeys(QObject* iOwner, int iSize, const QString& iPrefix, bool iGrayed,
                                          bool iBlended, const IStringsPtr& iKeys) {
    return CreatePngImageListFromKeys(iOwner, iSize, iPrefix, iGrayed, iBlended, iKeys, PNGStore());
}
