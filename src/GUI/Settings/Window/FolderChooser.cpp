/*
 * Hands the choice of a folder to Qt's modal directory dialog.
 */
#include "GUI/Settings/Window/FolderChooser.h"

#include <QFileDialog>

QString ChooseFolder(QWidget* iParent, const QString& iTitle, const QString& iStart) {
    return QFileDialog::getExistingDirectory(iParent, iTitle, iStart);
}
