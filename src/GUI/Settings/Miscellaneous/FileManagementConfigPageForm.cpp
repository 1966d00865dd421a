/*
 * Edits the settings of the running file manager and refuses a memory limit it cannot use. The
 * limit has two widgets, an edit that holds the text and an up-down whose arrows change it, and
 * two connections keep them in step without calling each other in a circle. Save checks the text
 * first and only then gives the values to the manager. SavePermanently writes what the manager
 * holds, so it depends on a Save that went through.
 */
#include "GUI/Settings/Miscellaneous/FileManagementConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString cSection = QStringLiteral("FileManagement");

} // namespace

QString TFileManagementConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("File Management")});
}

TFileManagementConfigPageForm::TFileManagementConfigPageForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance, bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    cbFileManagementEnabled = new QCheckBox(Translate("Enable File Management"), pnlMain);
    cbFileManagementEnabled->setObjectName(QStringLiteral("cbFileManagementEnabled"));
    layout->addWidget(cbFileManagementEnabled);

    gbSettings = new QGroupBox(Translate("Settings"), pnlMain);
    auto* settings = new QHBoxLayout(gbSettings);
    settings->addWidget(
        new QLabel(Translate("Load entire file into RAM if smaller than (0 = disable)"), gbSettings));
    edMemoryFileLimit = new QLineEdit(gbSettings);
    edMemoryFileLimit->setObjectName(QStringLiteral("edMemoryFileLimit"));
    edMemoryFileLimit->setFixedWidth(64);
    udMemoryFileLimit = new QSpinBox(gbSettings);
    udMemoryFileLimit->setObjectName(QStringLiteral("udMemoryFileLimit"));
    // The range has to be set before the value below: a spin box starts with 0 to 99 and cuts a
    // value to its range, so a limit of 1024 would become 99.
    udMemoryFileLimit->setRange(0, cMaxMemoryFileLimit);
    // One click on an arrow moves the limit by 128, from 0 to 128 for example. Near the top the
    // range cuts the step: 32640 goes to 32767 and not to 32768.
    udMemoryFileLimit->setSingleStep(128);
    // Only its arrows show: the edit beside it holds the number.
    udMemoryFileLimit->setFixedWidth(18);
    settings->addWidget(edMemoryFileLimit);
    settings->addWidget(udMemoryFileLimit);
    settings->addWidget(new QLabel(Translate("KB"), gbSettings));
    settings->addStretch(1);
    layout->addWidget(gbSettings);

    gbOptions = new QGroupBox(Translate("Options"), pnlMain);
    auto* options = new QVBoxLayout(gbOptions);
    clbFileManagementOptions = new QListWidget(gbOptions);
    clbFileManagementOptions->setObjectName(QStringLiteral("clbFileManagementOptions"));
    // One row for each option in the order of the enum. The loops that set and read the check
    // marks use the option's value as the row number.
    for (int i = 0; i < EnumCount<TFileManagementOption>(); ++i)
        clbFileManagementOptions->addItem(
            Translate(TEnum<TFileManagementOption>::ToCaption(TFileManagementOption(i))));
    options->addWidget(clbFileManagementOptions);
    layout->addWidget(gbOptions);

    lblError = new QLabel(pnlMain);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(QStringLiteral("color: #C00000"));
    lblError->setWordWrap(true);
    lblError->hide();
    layout->addWidget(lblError);
    layout->addStretch(1);

    const IFileManagerPtr manager = fInstance->GetFileManager();
    cbFileManagementEnabled->setChecked(manager->GetEnabled());
    udMemoryFileLimit->setValue(manager->GetMemoryFileLimit());
    // The edit needs its text set here, because the connection that copies the up-down's value
    // into it is made only further down.
    edMemoryFileLimit->setText(QString::number(manager->GetMemoryFileLimit()));
    const TFileManagementOptions current = manager->GetOptions();
    for (int i = 0; i < EnumCount<TFileManagementOption>(); ++i) {
        QListWidgetItem* item = clbFileManagementOptions->item(i);
        // The flag lets the user change the check mark; the check state set next makes the box
        // appear at all.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(current.Contains(TFileManagementOption(i)) ? Qt::Checked : Qt::Unchecked);
    }

    connect(cbFileManagementEnabled, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    // textEdited is sent for typing only and not for setText. The text that the arrows write into
    // the edit therefore does not come back to MemoryFileLimitEdited.
    connect(edMemoryFileLimit, &QLineEdit::textEdited, this,
            [this](const QString& iText) { MemoryFileLimitEdited(iText); });
    connect(udMemoryFileLimit, &QSpinBox::valueChanged, this,
            [this](int iValue) { edMemoryFileLimit->setText(QString::number(iValue)); });
    // The check box got its state before its signal was connected, so the groups must be brought
    // into line by hand once.
    UpdateEnabled();
}

// This greys out the two groups but leaves their values alone. Save reads them even when file
// management is off, so a wrong limit is refused then too.
void TFileManagementConfigPageForm::UpdateEnabled() {
    const bool enabled = cbFileManagementEnabled->isChecked();
    gbSettings->setEnabled(enabled);
    gbOptions->setEnabled(enabled);
}

void TFileManagementConfigPageForm::MemoryFileLimitEdited(const QString& iText) {
    // The arrows follow a number typed; other text leaves them where they were.
    if (const auto value = WholeNumber(iText)) {
        // Without the blocker the up-down would write its own value over the text being typed.
        // Going from 4000 to 40000, it would cut the number to 32767 and put that into the edit;
        // with it, the edit keeps 40000 and Save can refuse what the user really typed.
        const QSignalBlocker block(udMemoryFileLimit);
        udMemoryFileLimit->setValue(*value);
    }
}

QString TFileManagementConfigPageForm::GetErrorText() const {
    // isHidden tells whether the label itself was hidden. isVisible would not do here, as it is
    // also false while the page around a shown label is not on the screen.
    return lblError->isHidden() ? QString() : lblError->text();
}

// The limit is checked before the first setter is called, so either the whole page is applied or
// nothing of it. The bounds belong to the range: 0 and 32767 pass, 32768 is refused.
void TFileManagementConfigPageForm::Save() {
    const QString text = edMemoryFileLimit->text();
    const auto limit = WholeNumber(text);
    // The test for a missing number must come first, because the two comparisons read the number.
    if (!limit || *limit < 0 || *limit > cMaxMemoryFileLimit) {
        lblError->setText(
            Translate("\"%1\" is not a whole number from 0 to %2: nothing on this page was saved.")
                .arg(text)
                .arg(cMaxMemoryFileLimit));
        lblError->show();
        edMemoryFileLimit->setFocus();
        // The exception leaves Save here, with the message shown and the cursor in the edit,
        // before the manager has been touched.
        throw EAbort();
    }
    // A message from an earlier refused attempt must go once the limit is accepted.
    lblError->hide();
    lblError->clear();
    TFileManagementOptions options;
    for (int i = 0; i < EnumCount<TFileManagementOption>(); ++i)
        if (clbFileManagementOptions->item(i)->checkState() == Qt::Checked)
            options.Include(TFileManagementOption(i));
    const IFileManagerPtr manager = fInstance->GetFileManager();
    manager->SetEnabled(cbFileManagementEnabled->isChecked());
    manager->SetMemoryFileLimit(*limit);
    manager->SetOptions(options);
}

// The values come from the manager, so text that was typed but not applied is not stored.
void TFileManagementConfigPageForm::SavePermanently() {
    const IFileManagerPtr manager = fInstance->GetFileManager();
    IConfiguration& config = *fInstance->GetConfig();
    config.WriteOnOff(cMainCategory, cSection, QStringLiteral("Enabled"), manager->GetEnabled());
    config.WriteInteger(cMainCategory, cSection, QStringLiteral("MemoryFileLimit"),
                        manager->GetMemoryFileLimit());
    const TFileManagementOptions options = manager->GetOptions();
    // Each option has an entry of its own under its key. One that is off is written too, so that
    // an earlier "on" does not stay in the store.
    for (int i = 0; i < EnumCount<TFileManagementOption>(); ++i) {
        const auto member = TFileManagementOption(i);
        config.WriteOnOff(cMainCategory, cSection, TEnum<TFileManagementOption>::ToKey(member),
                          options.Contains(member));
    }
}
