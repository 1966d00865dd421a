#pragma once

#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include "TargetPaths.h"

// Compares a drawn image with the golden PNG of that name in tests/GUI/data/golden: every
// channel may differ by iTolerance, and up to iStrayPixels pixels may differ by more.
// With ONDALIS_UPDATE_GOLDEN set, the image is written as the new golden image instead
// (then look at it before committing it).
inline testing::AssertionResult MatchesGoldenImage(const QImage& iImage, const QString& iName,
                                                   int iTolerance = 8, int iStrayPixels = 0) {
    const QString path = ONDALIS_TEST_DATA + QStringLiteral("/golden/") + iName + QStringLiteral(".png");
    if (std::getenv("ONDALIS_UPDATE_GOLDEN")) {
        QDir().mkpath(ONDALIS_TEST_DATA + QStringLiteral("/golden"));
        if (!iImage.save(path))
            return testing::AssertionFailure() << "cannot write " << path.toStdString();
        return testing::AssertionSuccess();
    }
    QImage golden(path);
    if (golden.isNull())
        return testing::AssertionFailure() << "no golden image " << path.toStdString();
    golden = golden.convertToFormat(QImage::Format_RGB32);
    const QImage image = iImage.convertToFormat(QImage::Format_RGB32);
    if (golden.size() != image.size())
        return testing::AssertionFailure()
               << iName.toStdString() << ": size " << image.width() << "x" << image.height() << ", golden "
               << golden.width() << "x" << golden.height();
    int stray = 0;
    QString first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = golden.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > iTolerance || std::abs(qGreen(a) - qGreen(b)) > iTolerance ||
                std::abs(qBlue(a) - qBlue(b)) > iTolerance) {
                if (stray++ == 0)
                    first = QStringLiteral("(%1, %2): %3, golden %4")
                                .arg(x)
                                .arg(y)
                                .arg(QColor(a).name(), QColor(b).name());
            }
        }
    if (stray > iStrayPixels)
        return testing::AssertionFailure()
               << iName.toStdString() << ": " << stray << " pixels differ, first at " << first.toStdString();
    return testing::AssertionSuccess();
}
