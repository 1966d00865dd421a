#pragma once

#include <QString>

// The configuration category of every skin value of the windows (fonts, colours, sizes);
// each window reads it under sections of its own.
inline const QString cSkinCategory = QStringLiteral("skin");
