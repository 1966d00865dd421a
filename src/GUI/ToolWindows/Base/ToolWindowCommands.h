#pragma once

#include "Classes/Config/FontSettings.h"

#include <QString>

#include <memory>

class IInstanceData;
using IInstanceDataPtr = std::shared_ptr<IInstanceData>;
class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;

// The text argument of a TEXT command: a pair of double quotation marks stands for an
// empty text, since the routing trims what follows the word.
QString CommandTextArgument(const QString& iArgument);

// The "TEXT text" command; true with the text in oText when iCommand is one.
bool MatchTextCommand(const QString& iCommand, const QString& iWord, QString& oText);

// The font commands FONTNAME, FONTSIZE (digits), FONTSTYLE (digits, the style bits) and
// FONTCOLOR (#rrggbb) applied to ioFont; true when iCommand was one of them. A colour
// that is not one leaves the colour as it was.
bool ApplyFontCommand(const QString& iCommand, TFontSettings& ioFont);

// A list as the text a tool window stores: the list's XML, or empty for an empty list.
QString ActionListText(const IActionListPtr& iList);
// Loads the list from a stored text; what cannot be parsed or loaded is dropped without a
// word, so a damaged setting leaves the window usable.
void LoadActionListText(const IInstanceDataPtr& iInstance, const IActionListPtr& iList, const QString& iText);
