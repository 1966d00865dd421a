/*
 * Loads a picture file within fixed limits and shows it in a label, or a placeholder text while
 * there is no picture. SetConfig and the settings dialog both go through SetFilename, which stores
 * the name, tries LoadPicture, and refreshes the label by ShowPicture. LoadPicture reports failure
 * by exception; SetFilename turns that into a log line, while the dialog calls LoadPicture
 * directly and shows a message.
 */
#include "GUI/ToolWindows/Display/ImageToolWindowForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/ToolWindows/Display/ImageToolWindowConfigForm.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

const QString cFilenameKey = QStringLiteral("Filename");

} // namespace

TImageToolWindowForm::TImageToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance), lblPicture(new QLabel(MainPanel())) {
    lblPicture->setObjectName(QStringLiteral("lblPicture"));
    lblPicture->setAlignment(Qt::AlignCenter);
    // Without this the layout would take the picture's size as a minimum, and a large picture
    // would keep the window from shrinking.
    lblPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblPicture);
    ShowPicture();
}

QString TImageToolWindowForm::GetCaption() const {
    // Both values go into one arg call, so a "%1" or "%2" inside a file name is not replaced in
    // turn.
    return QStringLiteral("%1 (%2)").arg(TBaseToolWindowForm::GetCaption(), QFileInfo(fFilename).fileName());
}

int TImageToolWindowForm::GetPreferredHeight() const {
    if (fPicture.isNull())
        return lblPicture->sizeHint().height();
    return fPicture.height();
}

QImage TImageToolWindowForm::LoadPicture(const QString& iFilename) {
    // This is also false for a folder.
    if (!QFileInfo(iFilename).isFile())
        throw Exception(Translate("The file does not exist"));
    QImageReader reader(iFilename);
    // At 4 bytes a pixel, 40 million pixels take about 153 MB and fit; at 8 bytes they take about
    // 305 MB and the read fails. The setting is static in QImageReader and so applies to the whole
    // program.
    reader.setAllocationLimit(cAllocationLimitMB);
    // The size comes from the file's header: a picture too large is refused before any of
    // it is decoded.
    const QSize size = reader.size();
    // The cast comes before the product: 50000 x 50000 is 2.5 billion, more than an int holds. A
    // format that gives no size in advance passes here and is bounded by the allocation limit
    // alone.
    if (size.isValid() && qint64(size.width()) * size.height() > cMaxPixels)
        throw Exception(
            Translate("The picture is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
    QImage picture = reader.read();
    if (picture.isNull())
        throw Exception(reader.errorString());
    return picture;
}

void TImageToolWindowForm::SetFilename(const QString& iFilename) {
    // The name is kept even if loading fails, so GetConfig still writes it. fPicture changes only
    // once LoadPicture has returned.
    fFilename = iFilename;
    if (!iFilename.isEmpty()) {
        try {
            fPicture = LoadPicture(iFilename);
        } catch (const Exception& e) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                Translate("Cannot show the image %1: %2").arg(iFilename, e.Message()));
        }
    }
    ShowPicture();
}

// A QLabel holds either text or a pixmap, and setting one clears the other. The content to be
// shown must therefore be set last in each branch.
void TImageToolWindowForm::ShowPicture() {
    if (fPicture.isNull()) {
        lblPicture->setPixmap(QPixmap());
        lblPicture->setText(Translate("No picture"));
    } else {
        lblPicture->setText(QString());
        lblPicture->setPixmap(QPixmap::fromImage(fPicture));
    }
}

TBaseToolWindowConfigForm* TImageToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TImageToolWindowConfigForm>(iOwner, fInstance, this);
}

IConfigValuesPtr TImageToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseToolWindowForm::GetConfig();
    config->WriteString(cFilenameKey, fFilename);
    return config;
}

void TImageToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseToolWindowForm::SetConfig(iConfig);
    SetFilename(iConfig->ReadString(cFilenameKey, fFilename));
}
