#pragma once

#include <QString>

class QWidget;

// The desktop's folder browser with the title, opened at iStart; empty when cancelled.
QString ChooseFolder(QWidget* iParent, const QString& iTitle, const QString& iStart);
