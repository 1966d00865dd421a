/*
 * Builds file dialogs as Qt widgets in one common setup, with the configuration variant layering
 * its suffix and name filter on top; the dialogs are neither shown nor deleted here, so iParent or
 * the caller owns them.
 */
#include "GUI/Forms/FileDialog.h"

#include "Classes/Routines/Translation.h"

#include <QFileDialog>

QFileDialog* NewFileDialog(QWidget* iParent, const char* iName, const QString& iTitle) {
    auto* dialog = new QFileDialog(iParent, iTitle);
    dialog->setObjectName(QString::fromUtf8(iName));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

QFileDialog* NewConfigurationFileDialog(QWidget* iParent, const char* iName) {
    QFileDialog* dialog = NewFileDialog(iParent, iName);
    dialog->setDefaultSuffix(QStringLiteral("ini"));
    dialog->setNameFilter(Translate("Configuration files (*.ini)"));
    return dialog;
}
