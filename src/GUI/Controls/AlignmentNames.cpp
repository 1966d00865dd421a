/*
 * Converts between Qt's horizontal alignment flags and their stored names through one table used
 * in both directions.
 */
#include "GUI/Controls/AlignmentNames.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<Qt::Alignment, QString>, 3>& Names() {
    static const std::array<std::pair<Qt::Alignment, QString>, 3> sNames{{
        {Qt::AlignLeft, QStringLiteral("Left")},
        {Qt::AlignRight, QStringLiteral("Right")},
        {Qt::AlignHCenter, QStringLiteral("Center")},
    }};
    return sNames;
}

} // namespace

QString AlignmentToString(Qt::Alignment iAlignment) {
    // Vertical flags are masked off, so AlignRight with AlignVCenter still gives "Right". A flag
    // outside the table, such as AlignJustify, gives the first entry, "Left".
    const Qt::Alignment horizontal = iAlignment & Qt::AlignHorizontal_Mask;
    for (const auto& [alignment, name] : Names())
        if (horizontal == alignment)
            return name;
    return Names().front().second;
}

Qt::Alignment StringToAlignment(const QString& iText, Qt::Alignment iDefault) {
    for (const auto& [alignment, name] : Names())
        if (iText == name)
            return alignment;
    return iDefault;
}
