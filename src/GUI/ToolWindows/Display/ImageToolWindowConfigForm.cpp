/*
 * Lets the user pick a picture file and see it before the window takes it. The dialog holds just
 * the file name and a preview label: LoadValues fills both from the window, ChooseFile replaces
 * both after a successful decode, and SaveValues passes the name on, upon which the window loads
 * the file itself.
 */
#include "GUI/ToolWindows/Display/ImageToolWindowConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/ToolWindows/Display/ImageToolWindowForm.h"

#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds a Qt filter string from the formats this installation can read. With png and jpg it is
// "All pictures (*.png *.jpg);;All files (*)", where ";;" separates the two filters.
QString PictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return Translate("All pictures") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(");;") + Translate("All files") + QStringLiteral(" (*)");
}

} // namespace

TImageToolWindowConfigForm::TImageToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       TBaseToolWindowForm* iForm)
    : TBaseToolWindowConfigForm(iOwner, iInstance, iForm) {
    auto* page = new QWidget(GetPages());
    GetPages()->insertTab(0, page, Translate("Image"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(page);
    auto* scroll = new QScrollArea(page);
    scroll->setAlignment(Qt::AlignCenter);
    imgPreview = new QLabel(scroll);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setAlignment(Qt::AlignCenter);
    scroll->setWidget(imgPreview);
    // The label grows to fill the area, which centres a small picture, while a larger one gets
    // scroll bars.
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    auto* load = new QPushButton(Translate("Load..."), page);
    layout->addWidget(load, 0, Qt::AlignRight);
    QObject::connect(load, &QPushButton::clicked, this, [this] {
        // The present file name serves as the starting point of the file dialog. Cancelling
        // returns an empty name, and the choice stays as it was.
        const QString file = QFileDialog::getOpenFileName(this, Translate("Load"), fFilename, PictureFilter(),
                                                          nullptr, QFileDialog::DontUseNativeDialog);
        if (!file.isEmpty())
            ChooseFile(file);
    });
}

int TImageToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TImageToolWindowForm::FormClass(), 2);
}

void TImageToolWindowConfigForm::ChooseFile(const QString& iFilename) {
    try {
        // Decoding comes first because it may throw: a file that fails leaves both the former name
        // and the former preview in place. The exception is caught here, since it must not travel
        // through the Qt signal that led to this call.
        const QImage picture = TImageToolWindowForm::LoadPicture(iFilename);
        fFilename = iFilename;
        imgPreview->setPixmap(QPixmap::fromImage(picture));
    } catch (const Exception& e) {
        MessageDlgEx(Translate("Cannot show the image %1: %2").arg(iFilename, e.Message()),
                     TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TImageToolWindowConfigForm::LoadValues() {
    TBaseToolWindowConfigForm::LoadValues();
    if (const auto* window = dynamic_cast<TImageToolWindowForm*>(GetToolWindow())) {
        fFilename = window->GetFilename();
        // The picture the window has already decoded is reused, so opening the dialog reads no
        // file.
        if (!window->GetPicture().isNull())
            imgPreview->setPixmap(QPixmap::fromImage(window->GetPicture()));
    }
}

void TImageToolWindowConfigForm::SaveValues() {
    TBaseToolWindowConfigForm::SaveValues();
    // The window reads the file from disk again, even when the name is unchanged.
    if (auto* window = dynamic_cast<TImageToolWindowForm*>(GetToolWindow()))
        window->SetFilename(fFilename);
}
