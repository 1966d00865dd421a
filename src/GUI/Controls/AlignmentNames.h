#pragma once

#include <QString>
#include <Qt>

// The stored names of a text's horizontal alignment, as the text-showing tool windows keep
// them: "Left", "Right" and "Center".
QString AlignmentToString(Qt::Alignment iAlignment);
// The exact name, else iDefault.
Qt::Alignment StringToAlignment(const QString& iText, Qt::Alignment iDefault);
