/*
 * Edits the instance's general settings through controls that the constructor fills, partly from
 * the running instance and partly from the configuration. Save checks the numbers and hands them
 * to the instance, the recycle bin and the process; SavePermanently then reads most values back
 * from there and writes them to the configuration. A changed number or priority therefore reaches
 * the configuration only if Save ran first. The export format and the icon folder take a shorter
 * path: they go straight from their edits to the configuration, and Save does not touch them.
 */
#include "GUI/Settings/Miscellaneous/SettingsConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/NumberField.h"
#include "GUI/Settings/Window/FolderChooser.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

const QString cOptionsSection = QStringLiteral("Options");
constexpr int cMaxDuration = 32000;
constexpr int cMaxRecycleBinSize = 32767;

// The fade time in whole milliseconds. Rounded, not cut: 0.57 s is 569.99... ms as a double,
// and the page would otherwise lose a millisecond at each round trip.
int FadeMilliseconds(TTimeValue iSeconds) {
    return static_cast<int>(std::lround(iSeconds * 1000));
}

// A number field showing iValue as it is: one outside the range stays in the edit for Save
// to refuse. The arrows follow a number typed; other text leaves them where they were.
TNumberField NewValueField(QWidget* iParent, const char* iName, int iMax, int iStep, int iValue) {
    // The text and the arrows are set separately and linked last. A spin box clamps what it is
    // given, so a stored 40000 with a maximum of 32000 leaves 32000 in the arrows while the edit
    // still shows 40000.
    const TNumberField field = NewNumberField(iParent, QString::fromLatin1(iName), QString(), iMax, iStep);
    field.Edit->setText(QString::number(iValue));
    field.UpDown->setValue(iValue);
    LinkNumberField(field);
    return field;
}

} // namespace

QString TSettingsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Settings")});
}

TSettingsConfigPageForm::TSettingsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fChooseFolder(&ChooseFolder) {
    IConfiguration& config = *fInstance->GetConfig();
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbSettings = new QGroupBox(Translate("Settings"), pnlMain);
    auto* grid = new QGridLayout(gbSettings);
    // Puts the caption in column 0 and the controls in column 1 of the grid. A null iUpDown or an
    // empty iUnit leaves that part out, and the stretch at the end keeps the controls together at
    // the left.
    const auto addRow = [&](int iRow, const QString& iCaption, QWidget* iEdit, QWidget* iUpDown,
                            const QString& iUnit) {
        grid->addWidget(new QLabel(iCaption, gbSettings), iRow, 0);
        auto* line = new QHBoxLayout();
        line->addWidget(iEdit);
        if (iUpDown)
            line->addWidget(iUpDown);
        if (!iUnit.isEmpty())
            line->addWidget(new QLabel(iUnit, gbSettings));
        line->addStretch(1);
        grid->addLayout(line, iRow, 1);
    };
    // The instance holds seconds and the field shows milliseconds: 2.5 s appears as 2500. The
    // arrows move in steps of 100, but any whole number up to the maximum can be typed.
    edFadeOutDuration = NewValueField(gbSettings, "edFadeOutDuration", cMaxDuration, 100,
                                      FadeMilliseconds(fInstance->GetDefaultFadeDuration()));
    addRow(0, Translate("Default automation fade time:"), edFadeOutDuration.Edit, edFadeOutDuration.UpDown,
           Translate("ms"));
    edEndMonDuration = NewValueField(gbSettings, "edEndMonDuration", cMaxDuration, 1,
                                     static_cast<int>(fInstance->GetEndMonDuration()));
    addRow(1, Translate("End Mon duration:"), edEndMonDuration.Edit, edEndMonDuration.UpDown, Translate("s"));
    // The position in this list is the priority index itself, exchanged unchanged with
    // GetProcessPriorityIndex and SetProcessPriorityIndex: "High" is 1, "Normal" is 3. Reordering
    // the names would select a different priority and change the meaning of stored values.
    cbPriorityClass = new QComboBox(gbSettings);
    cbPriorityClass->setObjectName(QStringLiteral("cbPriorityClass"));
    for (const char* name : {"Realtime", "High", "AboveNormal", "Normal", "BelowNormal", "Low"})
        cbPriorityClass->addItem(Translate(name));
    cbPriorityClass->setCurrentIndex(GetProcessPriorityIndex());
    addRow(2, Translate("Process priority:"), cbPriorityClass, nullptr, QString());
    // A run without playout (the configuration utility) has no recycle bin: the stored size.
    const IRecycleBinPlaylistPtr recycleBin = fInstance->GetRecycleBin();
    // A live bin's own size takes precedence over the stored one, and 100 applies when neither
    // exists.
    edRecycleBinSize = NewValueField(gbSettings, "edRecycleBinSize", cMaxRecycleBinSize, 1,
                                     recycleBin ? recycleBin->GetMaxSize()
                                                : config.ReadInteger(cMainCategory, cOptionsSection,
                                                                     QStringLiteral("RecycleBinSize"), 100));
    addRow(3, Translate("Recycle bin size (0 = unlimited):"), edRecycleBinSize.Edit, edRecycleBinSize.UpDown,
           QString());
    layout->addWidget(gbSettings);

    auto* gbFormat = new QGroupBox(Translate("Format for Custom Text Playlist Export"), pnlMain);
    auto* format = new QVBoxLayout(gbFormat);
    edCustomTextPlaylistExportFormat =
        new QLineEdit(config.ReadString(cMainCategory, QStringLiteral("CustomTextExport"),
                                        QStringLiteral("Format"), QString()),
                      gbFormat);
    edCustomTextPlaylistExportFormat->setObjectName(QStringLiteral("edCustomTextPlaylistExportFormat"));
    format->addWidget(edCustomTextPlaylistExportFormat);
    layout->addWidget(gbFormat);

    auto* gbIcons = new QGroupBox(Translate("Central Folder for Icon Files"), pnlMain);
    auto* icons = new QHBoxLayout(gbIcons);
    edIconFolder = new QLineEdit(
        config.ReadString(cMainCategory, cOptionsSection, QStringLiteral("IconFolder"), QString()), gbIcons);
    edIconFolder->setObjectName(QStringLiteral("edIconFolder"));
    auto* btnIconFolder = new QPushButton(QStringLiteral("..."), gbIcons);
    btnIconFolder->setObjectName(QStringLiteral("btnIconFolder"));
    icons->addWidget(edIconFolder, 1);
    icons->addWidget(btnIconFolder);
    layout->addWidget(gbIcons);

    lblError = new QLabel(pnlMain);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(QStringLiteral("color: #C00000"));
    lblError->setWordWrap(true);
    // Hidden also serves as the "no refusal" state that GetErrorText tests.
    lblError->hide();
    layout->addWidget(lblError);
    layout->addStretch(1);

    // The chooser is looked up at the click, so one set later through SetFolderChooser is used. A
    // cancelled choice leaves the edit as it was.
    connect(btnIconFolder, &QPushButton::clicked, this, [this] {
        const QString chosen =
            fChooseFolder(this, Translate("Central Folder for Icon Files"), edIconFolder->text());
        if (!chosen.isEmpty())
            edIconFolder->setText(chosen);
    });
}

QString TSettingsConfigPageForm::GetErrorText() const {
    // isHidden tells whether the label itself was hidden, not whether it is on screen. A refusal
    // is thus reported even while the page or its window is not shown, where isVisible would be
    // false.
    return lblError->isHidden() ? QString() : lblError->text();
}

// Judges the text of the edit, since the arrows cannot hold a number outside their range. With a
// maximum of 32000, "0" and "32000" pass, while "32001" and "abc" are refused. A refusal shows the
// message, moves the focus to the field and leaves by exception, so the caller gets no value to go
// on with.
int TSettingsConfigPageForm::CheckedNumber(const TNumberField& iField) {
    const QString text = iField.Edit->text();
    const auto value = WholeNumber(text);
    const int max = iField.UpDown->maximum();
    if (!value || *value < 0 || *value > max) {
        lblError->setText(
            Translate("\"%1\" is not a whole number from 0 to %2: nothing on this page was saved.")
                .arg(text)
                .arg(max));
        lblError->show();
        iField.Edit->setFocus();
        throw EAbort();
    }
    return *value;
}

void TSettingsConfigPageForm::Save() {
    // All three numbers are checked before the first one is applied. If the third is refused, the
    // exception leaves the fade time and the end monitor's duration in the instance unchanged as
    // well.
    const int fade = CheckedNumber(edFadeOutDuration);
    const int endMon = CheckedNumber(edEndMonDuration);
    const int recycleBin = CheckedNumber(edRecycleBinSize);
    lblError->hide();
    lblError->clear();
    // The divisor is a floating-point number on purpose: 2500 becomes 2.5 s, where an integer
    // division would give 2.
    fInstance->SetDefaultFadeDuration(fade / 1000.0);
    fInstance->SetEndMonDuration(endMon);
    if (const IRecycleBinPlaylistPtr bin = fInstance->GetRecycleBin())
        bin->SetMaxSize(recycleBin);
    // Kept even when a bin took the size, so that SavePermanently has a number to write if there
    // is no bin by then.
    fSavedRecycleBinSize = recycleBin;
    SetProcessPriorityIndex(std::max(0, cbPriorityClass->currentIndex()));
}

void TSettingsConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // Written in milliseconds, the unit of the field, and rounded by the same function that filled
    // it.
    config.WriteInteger(cMainCategory, cOptionsSection, QStringLiteral("FadeOutDuration"),
                        FadeMilliseconds(fInstance->GetDefaultFadeDuration()));
    config.WriteInteger(cMainCategory, cOptionsSection, QStringLiteral("EndMonDuration"),
                        static_cast<int>(fInstance->GetEndMonDuration()));
    config.WriteInteger(cMainCategory, cOptionsSection, QStringLiteral("PriorityClass"),
                        GetProcessPriorityIndex());
    const IRecycleBinPlaylistPtr bin = fInstance->GetRecycleBin();
    // Without a bin and without an earlier Save there is no size to write, and the stored entry
    // stays untouched. The test also guards the dereference of the optional below.
    if (bin || fSavedRecycleBinSize)
        config.WriteInteger(cMainCategory, cOptionsSection, QStringLiteral("RecycleBinSize"),
                            bin ? bin->GetMaxSize() : *fSavedRecycleBinSize);
    config.WriteString(cMainCategory, QStringLiteral("CustomTextExport"), QStringLiteral("Format"),
                       edCustomTextPlaylistExportFormat->text());
    config.WriteString(cMainCategory, cOptionsSection, QStringLiteral("IconFolder"), edIconFolder->text());
}
