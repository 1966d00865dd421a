#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// "Convert Database File to Unicode": an older database file into one of the current format,
// each step a line of the message list.
class TDBLiteUnicodeConverterForm : public QDialog {
public:
    explicit TDBLiteUnicodeConverterForm(QWidget* iOwner = nullptr);

    // The input, and as output the input with the extension ".kxdb".
    void SetInputFilename(const QString& iValue);
    QString GetOutputFilename() const;
    // "Convert": asks before replacing an existing output; closes with OK after success.
    void btnConvertClick();

    QLineEdit* edInput;
    QLineEdit* edOutput;
    QListWidget* lbMessages;
    QPushButton* btnConvert;
    QPushButton* btnClose;
};
