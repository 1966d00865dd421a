/*
 * Parses the text commands that tool windows share and turns action lists into stored text and
 * back. The matchers report by their result whether the command was theirs, so a caller can try
 * one after another.
 */
#include "GUI/ToolWindows/Base/ToolWindowCommands.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/TextRoutines.h"

#include <exception>

QString CommandTextArgument(const QString& iArgument) {
    return iArgument == QLatin1String("\"\"") ? QString() : iArgument;
}

// Needs white space after the word, so "TEXT" alone is no match and oText stays untouched. With
// iWord "TEXT", "TEXT Hello" gives "Hello" and a pair of quotation marks gives an empty text.
// iWord goes into the pattern as it is, so it is read as pattern text.
bool MatchTextCommand(const QString& iCommand, const QString& iWord, QString& oText) {
    TOndalisRegExpr expression;
    expression.SetInputString(iCommand);
    if (!expression.Matches(QStringLiteral("^") + iWord + QStringLiteral("\\s+(.*)")))
        return false;
    oText = CommandTextArgument(expression.Match(1));
    return true;
}

bool ApplyFontCommand(const QString& iCommand, TFontSettings& ioFont) {
    TOndalisRegExpr expression;
    expression.SetInputString(iCommand);
    if (expression.Matches(QStringLiteral("^FONTNAME\\s+(.*)"))) {
        ioFont.Name = expression.Match(1);
        return true;
    }
    if (expression.Matches(QStringLiteral("^FONTSIZE\\s+(\\d+)"))) {
        bool ok = false;
        const int size = expression.Match(1).toInt(&ok);
        // Digits too large for an int keep the old size, yet the command still counts as handled.
        if (ok)
            ioFont.Size = size;
        return true;
    }
    if (expression.Matches(QStringLiteral("^FONTSTYLE\\s+(\\d+)"))) {
        // Only the four lowest bits count: 19 is binary 10011 and gives 3.
        ioFont.Style = TFontStyles::FromBits(TSetBits(expression.Match(1).toUInt()) & 0xF);
        return true;
    }
    if (expression.Matches(QStringLiteral("^FONTCOLOR\\s+(#[0-9a-fA-F]{6})"))) {
        ioFont.Color = HTMLColorToColor(expression.Match(1), ioFont.Color);
        return true;
    }
    return false;
}

QString ActionListText(const IActionListPtr& iList) {
    if (!iList || iList->GetCount() == 0)
        return QString();
    return std::dynamic_pointer_cast<ISerializable>(iList)->GetXML(false);
}

// An empty text returns before the list is touched, so its entries are not cleared here.
void LoadActionListText(const IInstanceDataPtr& iInstance, const IActionListPtr& iList,
                        const QString& iText) {
    if (iText.isEmpty())
        return;
    try {
        const ISXMLDocumentPtr document = iInstance->GetFactory().CreateXMLDocumentFromString(iText);
        if (const ISXMLNodePtr root = document->GetDocumentElement())
            std::dynamic_pointer_cast<ISerializable>(iList)->LoadFromXML(root);
    } catch (const std::exception&) {
        // A damaged stored list: the window keeps what loaded.
    }
}
