/*
 * Runs the conversion of an older database file from a small dialog. SetInputFilename puts the
 * input path in its field and derives the output path from it, and btnConvertClick reads both back
 * from the fields, so the input has to be set before Convert is pressed. The conversion runs on
 * the GUI thread and reports through a callback into the message list. GetOutputFilename still
 * gives the path after the dialog has closed.
 */
#include "DB/GUI/Admin/DBLiteUnicodeConverterForm.h"

#include "DB/Schema/LegacyDBFileConverter.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDBLiteUnicodeConverterForm::TDBLiteUnicodeConverterForm(QWidget* iOwner) : QDialog(iOwner) {
    setWindowTitle(Translate("Convert Database File to Unicode"));
    auto* layout = new QVBoxLayout(this);
    auto* files = new QFormLayout;
    edInput = new QLineEdit(this);
    edInput->setReadOnly(true);
    edOutput = new QLineEdit(this);
    files->addRow(Translate("Input file:"), edInput);
    files->addRow(Translate("Output file:"), edOutput);
    layout->addLayout(files);
    lbMessages = new QListWidget(this);
    layout->addWidget(lbMessages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnConvert = new QPushButton(Translate("Convert"), this);
    btnClose = new QPushButton(Translate("Close"), this);
    buttons->addWidget(btnConvert);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    resize(560, 360);
    connect(btnConvert, &QPushButton::clicked, this, [this] { btnConvertClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Each call derives the output name anew and so replaces a name the user typed.
void TDBLiteUnicodeConverterForm::SetInputFilename(const QString& iValue) {
    edInput->setText(iValue);
    edOutput->setText(LegacyDBOutputFilename(iValue));
}

QString TDBLiteUnicodeConverterForm::GetOutputFilename() const {
    return edOutput->text();
}

void TDBLiteUnicodeConverterForm::btnConvertClick() {
    // Read once, so that the file asked about is the file written, whatever happens to the field
    // meanwhile.
    const QString output = edOutput->text();
    bool replace = false;
    if (QFileInfo::exists(output)) {
        if (!ConfirmDlg(Translate("%1 already exists, overwrite?").arg(output), false))
            return;
        replace = true;
    }
    // Leaving out user input keeps a click on Convert or Close from being handled in the middle of
    // a running conversion.
    const auto log = [this](const QString& iLine) {
        lbMessages->addItem(iLine);
        lbMessages->scrollToBottom();
        // The shell and the re-encoding block this thread; the list shows each step as it comes.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        ConvertLegacyDBFile(edInput->text(), output, replace, log);
    } catch (const std::exception& e) {
        // The dialog stays open after a failure, with the error as the last line below the steps
        // that led to it.
        log(ExceptionMessage(e));
        return;
    }
    MessageDlgEx(Translate("Conversion completed successfully."), TMsgDlgType::mtInformation, windowTitle(),
                 0, 0, {Translate("OK")});
    accept();
}
