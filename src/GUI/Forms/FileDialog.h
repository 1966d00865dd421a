#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The program's file dialogs are Qt's own widgets, so that they look alike everywhere and a
// test can find them by their object name.
QFileDialog* NewFileDialog(QWidget* iParent, const char* iName, const QString& iTitle = QString());
// The same for the configuration files (*.ini) that settings are exported to and loaded from.
QFileDialog* NewConfigurationFileDialog(QWidget* iParent, const char* iName);
