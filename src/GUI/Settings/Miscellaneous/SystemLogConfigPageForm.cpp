/*
 * Edits the name of the system log file and the set of message categories it takes. The
 * constructor reads both from one section of the main configuration category, and SavePermanently
 * writes them back there straight from the controls. The page has no Save of its own, so changes
 * do not act on the running instance through it.
 */
#include "GUI/Settings/Miscellaneous/SystemLogConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shared by reading and writing, for the file name as well as the category switches; both sides
// must use the same section, or stored settings would not be found again.
const QString cSection = QStringLiteral("SystemLogFile");

// The default chooser, replaceable through SetFileChooser. A cancelled dialog returns an empty
// string, which the browse button's handler takes as "no change".
QString AskForFile(QWidget* iParent, const QString& iTitle, const QString& iStart) {
    // The log file need not exist yet, and the logger appends to one that does.
    return QFileDialog::getSaveFileName(iParent, iTitle, iStart,
                                        Translate("All Files") + QStringLiteral(" (*)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace

QString TSystemLogConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("System Log")});
}

TSystemLogConfigPageForm::TSystemLogConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fChooseFile(&AskForFile) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pages = new QTabWidget(pnlMain);
    auto* tab = new QWidget(pages);
    auto* inner = new QVBoxLayout(tab);
    auto* gbFilename = new QGroupBox(Translate("Filename"), tab);
    auto* line = new QHBoxLayout(gbFilename);
    edFilename = new QLineEdit(gbFilename);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    btnBrowse = new QPushButton(QStringLiteral("..."), gbFilename);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    line->addWidget(edFilename, 1);
    line->addWidget(btnBrowse);
    inner->addWidget(gbFilename);
    auto* gbCategories =
        new QGroupBox(Translate("Message Categories (check to include in System Log file)"), tab);
    auto* categories = new QVBoxLayout(gbCategories);
    clbLogFileCategories = new QListWidget(gbCategories);
    clbLogFileCategories->setObjectName(QStringLiteral("clbLogFileCategories"));
    categories->addWidget(clbLogFileCategories);
    inner->addWidget(gbCategories);
    pages->addTab(tab, Translate("System Log File"));
    layout->addWidget(pages, 1);
    auto* hint = new QLabel(
        Translate("Hint: Additional system log files can be configured in the \"Logging\" section."),
        pnlMain);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    IConfiguration& config = *fInstance->GetConfig();
    // Without a stored name the edit starts empty.
    edFilename->setText(config.ReadString(cMainCategory, cSection, QStringLiteral("Filename"), QString()));
    // The captions follow the order of the enumeration, so that a row's number stands for its
    // category. CheckedSet gets nothing but the list widget when saving, so sorting or filtering
    // the rows would assign the check marks to the wrong categories.
    QStringList captions;
    for (int i = 0; i < EnumCount<TLogCategory>(); ++i)
        captions << Translate(TEnum<TLogCategory>::ToCaption(TLogCategory(i)));
    FillCheckList(clbLogFileCategories, captions,
                  ReadOnOffSet(config, cMainCategory, cSection, TLogCategories::All()));

    // The chooser is called through the member at each click, so one set after construction takes
    // effect. The current text, even an unsaved one, is where the dialog starts.
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = fChooseFile(this, Translate("Select File"), edFilename->text());
        if (!chosen.isEmpty())
            edFilename->setText(chosen);
    });
}

void TSystemLogConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // The name is stored as typed, with no check of the path; an empty edit stores an empty name.
    config.WriteString(cMainCategory, cSection, QStringLiteral("Filename"), edFilename->text());
    WriteOnOffSet(config, cMainCategory, cSection, CheckedSet<TLogCategory>(clbLogFileCategories));
}
