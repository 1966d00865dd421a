/*
 * Shows a fixed-size box with a picture on top, two tabs with credits and localization details,
 * and a button to close it. The constructor builds the widgets and their layout; FormCreate fills
 * in the title, picture and lists, so it has to run before there is anything to read.
 */
#include "GUI/MainWindow/AboutForm.h"

#include "Classes/Instance/VersionInfo.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString cEditionName = QStringLiteral("VELMAR CORAVEL");
constexpr int cWidth = 420;
constexpr int cHeight = 380;

// Each string becomes one row of the list, and the empty ones are blank rows between the groups.
// Project names are fixed text, while the sentences around them go through Translate.
QStringList CreditLines() {
    QStringList lines;
    lines << QStringLiteral("Version ") + GetVersionString(true, true) << QString();
    lines << Translate("Program: the Ondalis developers") << Translate("Artwork: drawn for the program")
          << Translate("Icons: the Adwaita icon theme (GNOME Project)");
    lines << QString() << Translate("Using code portions from the following projects:") << QString();
    lines << QStringLiteral("Qt 6 (The Qt Company and contributors)")
          << QStringLiteral("pugixml (Arseny Kapoulkine)") << QStringLiteral("nlohmann/json (Niels Lohmann)")
          << QStringLiteral("PCRE2 (Philip Hazel and contributors)")
          << QStringLiteral("SQLite (public domain)") << QStringLiteral("FFmpeg (the FFmpeg developers)")
          << QStringLiteral("PortAudio (Ross Bencina, Phil Burk)")
          << QStringLiteral("SoundTouch (Olli Parviainen)")
          << QStringLiteral("TagLib (the TagLib developers)")
          << QStringLiteral("libshout (the Xiph.Org Foundation)")
          << QStringLiteral("libcurl (Daniel Stenberg)") << QStringLiteral("Boost.Beast (Vinnie Falco)")
          << QStringLiteral("Asio (Christopher M. Kohlhoff)")
          << QStringLiteral("OpenSSL (the OpenSSL Project)")
          << QStringLiteral("zlib (Jean-loup Gailly, Mark Adler)");
    return lines;
}

} // namespace

TAboutForm::TAboutForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(cWidth, cHeight);
    // Changes a copy of the current palette, so the Window colour turns white and the other
    // colours stay as they were.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    // The outer layout has no margins, so the picture reaches the edges of the box. The tabs and
    // the button bar bring their own 6 pixels, which leaves the tabs 420 - 2 * 6 = 408 pixels
    // wide.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    imgAbout = new QLabel(this);
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    imgAbout->setFixedHeight(cPictureHeight);
    imgAbout->setAlignment(Qt::AlignCenter);
    layout->addWidget(imgAbout);
    pcAbout = new QTabWidget(this);
    lbCredits = new QListWidget(pcAbout);
    lbLocalization = new QListWidget(pcAbout);
    pcAbout->addTab(lbCredits, Translate("Credits"));
    pcAbout->addTab(lbLocalization, Translate("Localization"));
    auto* pages = new QVBoxLayout;
    pages->setContentsMargins(6, 6, 6, 6);
    pages->addWidget(pcAbout);
    // The stretch factor of 1 gives the tabs the height that the picture and the button bar leave
    // over.
    layout->addLayout(pages, 1);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 0, 6, 6);
    bar->addStretch();
    btnClose = new QPushButton(Translate("Close"), this);
    // As the default button it also answers the Enter key.
    btnClose->setDefault(true);
    bar->addWidget(btnClose);
    layout->addLayout(bar);
    SetCancelButton(btnClose);
    QObject::connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    setWindowTitle(Translate("About %1...").arg(cEditionName));
    // Catching the exception here lets the lists below still be filled. The label merely stays
    // empty and keeps its fixed height, so the box looks the same otherwise.
    try {
        // A branded build puts its own picture, or an alias, under this name.
        imgAbout->setPixmap(QPixmap::fromImage(
            TGUIContext::Get().Store().GetPNG(QStringLiteral("oem__about"), cPictureHeight)->GetImage()));
    } catch (const Exception&) {
        // No picture: the box still shows the version.
    }
    lbCredits->addItems(CreditLines());
    const QString header = TranslationCatalogueHeader();
    // Makes one row per line of the header and drops empty lines, so a trailing line break adds no
    // blank row. With an empty header the tab is still there, but its list has no rows.
    if (!header.isEmpty())
        lbLocalization->addItems(header.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}
