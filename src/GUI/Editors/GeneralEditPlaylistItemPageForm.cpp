/*
 * Moves the general properties between the item and the controls of the first tab. DoLoadItem
 * fills the controls and DoSaveItem writes them back, but title, artist and icon go into fItem as
 * soon as they change. The colour waits in fColor until saving. The duration is shown in whole
 * seconds, so fOriginalDurationText remembers the text last shown for the item, and only a
 * different text is parsed and stored.
 */
#include "GUI/Editors/GeneralEditPlaylistItemPageForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Editors/CustomColors.h"
#include "GUI/Forms/ControlFillers.h"
#include "GUI/Forms/MessageDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString cDurationFormat = QStringLiteral("hh:nn:ss");

// Used for showing, rewriting and remembering the duration alike; the comparisons with
// fOriginalDurationText work only while all of them share this one format.
QString DurationText(TTimeValue iSeconds) {
    return FormatTimeValue(cDurationFormat, false, iSeconds);
}

} // namespace

TGeneralEditPlaylistItemPageForm::TGeneralEditPlaylistItemPageForm(QWidget* iOwner,
                                                                   const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance), edTitle(new QLineEdit(this)),
      edArtist(new QLineEdit(this)), cbItemType(new QComboBox(this)), memComment(new QPlainTextEdit(this)),
      edEndType(new QLineEdit(this)), edDuration(new QLineEdit(this)), pnlColor(new QLabel(this)),
      btnColorSelect(new QPushButton(Translate("Select..."), this)),
      btnColorClear(new QPushButton(Translate("Clear"), this)), pnlIcon(new QLabel(this)),
      btnIconSelect(new QPushButton(Translate("Select..."), this)),
      btnIconClear(new QPushButton(Translate("Clear"), this)), edDatabaseID(new QLineEdit(this)),
      edExternalID(new QLineEdit(this)) {
    for (auto [widget, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{edTitle, "edTitle"},
                                                                 {edArtist, "edArtist"},
                                                                 {cbItemType, "cbItemType"},
                                                                 {memComment, "memComment"},
                                                                 {edEndType, "edEndType"},
                                                                 {edDuration, "edDuration"},
                                                                 {pnlColor, "pnlColor"},
                                                                 {btnColorSelect, "btnColorSelect"},
                                                                 {btnColorClear, "btnColorClear"},
                                                                 {pnlIcon, "pnlIcon"},
                                                                 {btnIconSelect, "btnIconSelect"},
                                                                 {btnIconClear, "btnIconClear"},
                                                                 {edDatabaseID, "edDatabaseID"},
                                                                 {edExternalID, "edExternalID"}})
        widget->setObjectName(QString::fromLatin1(name));
    cbItemType->setMaxVisibleItems(20);
    memComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // For display only: DoSaveItem does not write this ID back.
    edDatabaseID->setReadOnly(true);
    pnlColor->setFrameShape(QFrame::StyledPanel);
    pnlColor->setAlignment(Qt::AlignCenter);
    pnlColor->setMinimumSize(120, 24);
    // Without this the label would not paint the Window colour that SetPanelColor puts into its
    // palette.
    pnlColor->setAutoFillBackground(true);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release and opens the
    // colour dialog.
    pnlColor->installEventFilter(this);
    pnlIcon->setFrameShape(QFrame::StyledPanel);
    pnlIcon->setAlignment(Qt::AlignCenter);
    pnlIcon->setFixedSize(64, 64);

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Adds one line to the grid and moves row on. With iLayout the layout fills the cell, while
    // iControl still becomes the buddy of the label.
    const auto addRow = [&](const QString& iLabel, QWidget* iControl, QLayout* iLayout = nullptr) {
        auto* label = new QLabel(iLabel, this);
        label->setBuddy(iControl);
        grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
        if (iLayout)
            grid->addLayout(iLayout, row, 1);
        else
            grid->addWidget(iControl, row, 1);
        ++row;
    };
    addRow(Translate("Title:"), edTitle);
    addRow(Translate("Artist:"), edArtist);
    addRow(Translate("Type:"), cbItemType);
    addRow(Translate("Comment/Description:"), memComment);
    addRow(Translate("Ending:"), edEndType);
    addRow(Translate("Duration:"), edDuration);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(pnlColor);
    colorRow->addWidget(btnColorSelect);
    colorRow->addWidget(btnColorClear);
    colorRow->addStretch(1);
    addRow(Translate("Color:"), pnlColor, colorRow);
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(pnlIcon);
    iconRow->addWidget(btnIconSelect, 0, Qt::AlignBottom);
    iconRow->addWidget(btnIconClear, 0, Qt::AlignBottom);
    iconRow->addStretch(1);
    addRow(Translate("Icon:"), pnlIcon, iconRow);
    addRow(Translate("Internal ID:"), edDatabaseID);
    addRow(Translate("External ID:"), edExternalID);
    grid->setColumnStretch(1, 1);
    // Row 3 is the comment, after title (0), artist (1) and type (2), and takes the spare height.
    // A row added above it shifts this number.
    grid->setRowStretch(3, 1);

    // Title and artist go into the item at once, so that the caption follows the typing.
    connect(edTitle, &QLineEdit::textChanged, this, [this](const QString& iText) {
        // The setText calls in DoLoadItem raise textChanged as well; fLoading keeps them from
        // being written back into the item.
        if (fItem && !fLoading)
            fItem->SetTitle(iText);
    });
    connect(edArtist, &QLineEdit::textChanged, this, [this](const QString& iText) {
        if (fItem && !fLoading)
            fItem->SetArtist(iText);
    });
    connect(edDuration, &QLineEdit::editingFinished, this, [this] { DurationEditingFinished(); });
    connect(btnColorSelect, &QPushButton::clicked, this, [this] { SelectColor(); });
    connect(btnColorClear, &QPushButton::clicked, this, [this] { SetPanelColor(ColorNone); });
    // The modifiers are noted on the press, because clicked comes only with the release, when
    // Shift may already be up. SelectIcon reads them after its file dialog has closed.
    connect(btnIconSelect, &QPushButton::pressed, this,
            [this] { fLastShiftState = QApplication::keyboardModifiers(); });
    connect(btnIconSelect, &QPushButton::clicked, this, [this] { SelectIcon(); });
    connect(btnIconClear, &QPushButton::clicked, this, [this] { ClearIcon(); });
}

TGeneralEditPlaylistItemPageForm::~TGeneralEditPlaylistItemPageForm() {
    SaveCustomColors(fInstance);
}

// The type box has to be filled before an item is loaded, as setCurrentIndex on an empty box
// selects nothing. fIconFolder stays empty if the instance is no TInstanceData.
void TGeneralEditPlaylistItemPageForm::FormCreate() {
    TBaseEditPlaylistItemPageForm::FormCreate();
    FillItemTypeComboBox(*cbItemType);
    LoadCustomColors(fInstance);
    if (const auto instance = std::dynamic_pointer_cast<TInstanceData>(fInstance))
        fIconFolder = instance->GetIconFolder();
}

bool TGeneralEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr&, const ISerializablePtr&) {
    return true;
}

void TGeneralEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    fLoading = true;
    edTitle->setText(fItem->GetTitle());
    edArtist->setText(fItem->GetArtist());
    // The index is taken as the enum value, here and in DoSaveItem, so the entries must stand in
    // the order of TPlaylistItemType.
    cbItemType->setCurrentIndex(int(fItem->GetItemType()));
    fLoading = false;
    // Remembered as the reference for later edits: 210.4 seconds show as "00:03:30", and as long
    // as that text stands, saving leaves the 210.4 alone.
    fOriginalDurationText = DurationText(fItem->GetDuration());
    edDuration->setText(fOriginalDurationText);
    edDuration->setEnabled(fItem->GetCapabilities().Contains(TPlaylistItemCapability::picEditDuration));
    edEndType->setText(fItem->GetEndType());
    edDatabaseID->setText(fItem->GetDatabaseID());
    edExternalID->setText(fItem->GetExternalID());
    memComment->setPlainText(fItem->GetComment());
    SetPanelColor(fItem->GetColor());
    ShowIcon();
}

// Title, artist and icon are missing here because they are already in the item.
void TGeneralEditPlaylistItemPageForm::DoSaveItem() {
    TBaseEditPlaylistItemPageForm::DoSaveItem();
    // With nothing selected currentIndex is -1, which max turns into the type with the value 0.
    fItem->SetItemType(TPlaylistItemType(std::max(cbItemType->currentIndex(), 0)));
    // An untouched text keeps the duration to the fraction of a second.
    if (fItem->GetCapabilities().Contains(TPlaylistItemCapability::picEditDuration) &&
        edDuration->text() != fOriginalDurationText)
        fItem->SetDuration(StrToDuration(edDuration->text()));
    fItem->SetEndType(edEndType->text());
    fItem->SetExternalID(edExternalID->text());
    fItem->SetComment(memComment->toPlainText());
    // The attributes page, later in the order and on every item, writes them anew.
    fItem->GetAttributes()->Clear();
    fItem->SetColor(fColor);
}

// Follows a duration that changed in the item itself. Text and reference are renewed together, so
// the new value does not count as an edit by the operator; a text typed but not yet saved is
// replaced.
void TGeneralEditPlaylistItemPageForm::ItemChange(int iDetails) {
    if (!fItem || (iDetails & int(cdPIDuration)) == 0 ||
        fItem->GetOptions().Contains(TPlaylistItemOption::pioDontUpdateDuration))
        return;
    fOriginalDurationText = DurationText(fItem->GetDuration());
    edDuration->setText(fOriginalDurationText);
}

// An untouched text is not parsed. If the rewritten text equals the original again, DoSaveItem
// also treats it as unchanged and the exact duration stays.
void TGeneralEditPlaylistItemPageForm::DurationEditingFinished() {
    if (edDuration->isEnabled() && edDuration->text() != fOriginalDurationText)
        edDuration->setText(DurationText(StrToDuration(edDuration->text())));
}

// Changes only the panel and fColor; the item gets the colour in DoSaveItem.
void TGeneralEditPlaylistItemPageForm::SetPanelColor(TColor iColor) {
    fColor = iColor;
    QPalette palette = pnlColor->palette();
    if (iColor == ColorNone) {
        // "this->" is needed here, as the local palette hides the method of the same name. The
        // form's own background makes the panel look empty.
        palette.setColor(QPalette::Window, this->palette().color(QPalette::Window));
        pnlColor->setText(Translate("(not set)"));
    } else {
        palette.setColor(QPalette::Window, ColorOfTColor(iColor));
        pnlColor->setText(QString());
    }
    pnlColor->setPalette(palette);
    btnColorClear->setEnabled(iColor != ColorNone);
}

void TGeneralEditPlaylistItemPageForm::SelectColor() {
    const QColor initial = fColor == ColorNone ? QColor(Qt::white) : ColorOfTColor(fColor);
    const QColor chosen = QColorDialog::getColor(initial, this);
    // A cancelled dialog returns an invalid colour, and the present one stays.
    if (chosen.isValid())
        SetPanelColor(TColorOfColor(chosen));
}

// The release of any mouse button on the panel opens the dialog and is consumed; all other events
// go on to the base.
bool TGeneralEditPlaylistItemPageForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched == pnlColor && iEvent->type() == QEvent::MouseButtonRelease) {
        SelectColor();
        return true;
    }
    return TBaseEditPlaylistItemPageForm::eventFilter(iWatched, iEvent);
}

void TGeneralEditPlaylistItemPageForm::SelectIcon() {
    // The icon folder is the start only when the configuration gives no directory for this dialog.
    QString folder = GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddSelectIcon, QString());
    if (folder.isEmpty())
        folder = fIconFolder;
    // The filter offers what Qt can read at run time, for example "Pictures (*.jpg *.png)".
    // ShowIcon checks the suffix against the same list.
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString file = QFileDialog::getOpenFileName(this, Translate("Select Icon"), folder,
                                                      Translate("Pictures") + QStringLiteral(" (") +
                                                          patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    if (!file.isEmpty())
        SelectIconFile(file, fLastShiftState.testFlag(Qt::ShiftModifier));
}

// Changes the item at once, without waiting for DoSaveItem. The inner block ends the update lock
// before ShowIcon takes a read lock on the same item.
void TGeneralEditPlaylistItemPageForm::SelectIconFile(const QString& iFile, bool iEmbed) {
    if (!fItem)
        return;
    {
        TUpdateObject::TUpdateLocker lock(*fItem);
        if (iEmbed) {
            fItem->GetIconData()->LoadFromFile(iFile);
            // The bare name is kept beside the embedded data because ShowIcon takes the picture
            // format from its suffix; an empty name would count as no icon.
            fItem->SetIconFilename(QFileInfo(iFile).fileName());
        } else {
            // Embedded data has to go, since ShowIcon prefers it to the file.
            fItem->GetIconData()->Clear();
            QString folder = QDir::fromNativeSeparators(fIconFolder);
            // The closing slash keeps "D:/Icons" from matching "D:/IconsOld/a.png".
            if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            const QString path = QDir::fromNativeSeparators(iFile);
            // A file below the icon folder is stored relative to it: with "D:/Icons/", the file
            // "D:/Icons/news/a.png" becomes "news/a.png". Any other file, or an empty icon folder,
            // keeps the full name.
            fItem->SetIconFilename(!folder.isEmpty() && path.startsWith(folder, Qt::CaseInsensitive)
                                       ? path.mid(folder.size())
                                       : iFile);
        }
    }
    ShowIcon();
}

// Both parts are emptied under one lock: the name decides whether an icon counts as set, the data
// would otherwise stay in the item.
void TGeneralEditPlaylistItemPageForm::ClearIcon() {
    if (!fItem)
        return;
    {
        TUpdateObject::TUpdateLocker lock(*fItem);
        fItem->GetIconData()->Clear();
        fItem->SetIconFilename(QString());
    }
    ShowIcon();
}

// Shows one of three states: "(not set)" without a name, an empty panel when the name is there but
// no picture could be loaded, or else the picture. Embedded data comes before the file.
void TGeneralEditPlaylistItemPageForm::ShowIcon() {
    QImage image;
    QString name;
    try {
        TUpdateObject::TReadLocker lock(*fItem);
        name = fItem->GetIconFilename();
        // Lower case, because the list of supported formats is in lower case: "Logo.PNG" has to be
        // found as "png".
        const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
        if (!name.isEmpty() && QImageReader::supportedImageFormats().contains(format)) {
            const IInlineDataPtr data = fItem->GetIconData();
            if (data && data->HasData()) {
                image.loadFromData(data->AsString(), format.constData());
            } else {
                // The counterpart of SelectIconFile: a relative name is looked up below the icon
                // folder, an absolute one is used as it is.
                const QString file = QFileInfo(name).isRelative() ? QDir(fIconFolder).filePath(name) : name;
                image.load(file);
            }
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    if (name.isEmpty()) {
        // A QLabel holds either text or a pixmap, and setting one drops the other. What is to be
        // seen is therefore set last, here the text and below the pixmap.
        pnlIcon->setPixmap(QPixmap());
        pnlIcon->setText(Translate("(not set)"));
    } else {
        pnlIcon->setText(QString());
        // The 64 pixel panel less 4 leaves 60 by 60, so a picture of 200 by 100 is scaled to 60 by
        // 30.
        pnlIcon->setPixmap(
            image.isNull() ? QPixmap()
                           : QPixmap::fromImage(image.scaled(pnlIcon->size() - QSize(4, 4),
                                                             Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // Depends on the name and not on the picture, so an icon that cannot be loaded can still be
    // cleared.
    btnIconClear->setEnabled(!name.isEmpty());
}
