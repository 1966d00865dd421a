#pragma once

#include "Classes/Lists/Strings.h"

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QStringList>

#include <vector>

class QAbstractButton;
class TPNGStore;

// A list of square images of one size, addressed by index, that toolbars, buttons, menus
// and views take their icons from. Each image is kept at its size and at twice its size,
// so that icons stay sharp on screens of a higher pixel ratio.
class TPngImageList : public QObject {
public:
    explicit TPngImageList(int iSize, QObject* iOwner = nullptr);

    int GetSize() const { return fSize; }
    int GetCount() const { return int(fImages.size()); }
    const QImage& GetImage(int iIndex) const;
    // The image as an icon, with its double-size variant for high pixel ratios.
    QIcon GetIcon(int iIndex) const;
    // iLarge: the same image at twice the size; a null image when there is none.
    void Append(const QImage& iImage, const QImage& iLarge = QImage());

private:
    int fSize;
    std::vector<QImage> fImages;
    std::vector<QImage> fLarge;
};

// The unscaled image (not greyed, blended or cached) as the button's icon.
void AssignPngToButton(QAbstractButton& ioButton, const QString& iName, TPNGStore& iStore);
void AssignPngToButton(QAbstractButton& ioButton, const QString& iName);
// Appends a copy of the image.
void AppendPngToImageList(TPngImageList& ioList, const QImage& iImage);
// Appends the named image at height iSize (not cached); when it cannot be had, an empty,
// fully transparent square of that size, so that the indexes of the list stay as declared.
void AddPngImage(TPngImageList& ioList, const QString& iName, int iSize, bool iGrayed, bool iBlended,
                 TPNGStore& iStore);
void AddPngImages(int iSize, TPngImageList& ioList, const QStringList& iNames, bool iGrayed, bool iBlended,
                  TPNGStore& iStore);
// A new list of the images, owned by iOwner when given, else by the caller.
TPngImageList* CreatePngImageList(QObject* iOwner, int iSize, const QStringList& iNames, bool iGrayed,
                                  bool iBlended, TPNGStore& iStore);
TPngImageList* CreatePngImageList(QObject* iOwner, int iSize, const QStringList& iNames, bool iGrayed = false,
                                  bool iBlended = false);
// The same with the names iPrefix + each key in lower case, in the keys' order.
TPngImageList* CreatePngImageListFromKeys(QObject* iOwner, int iSize, const QString& iPrefix, bool iGrayed,
                                          bool iBlended, const IStringsPtr& iKeys, TPNGStore& iStore);
TPngImageList* CreatePngImageListFromKeys(QObject* iOwner, int iSize, const QString& iPrefix, bool iGrayed,
                                          bool iBlended, const IStringsPtr& iKeys);
