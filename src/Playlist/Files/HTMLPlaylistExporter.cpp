/*
 * Builds a printable page in memory and writes it in one step. SavePlaylist settles the title,
 * then collects the header template, one table row per item and the footer template in a single
 * list of lines. AddResource supplies both templates and fills in the title. The playlist stays
 * locked for reading throughout, so the rows all show the same state of it.
 */
#include "Playlist/Files/HTMLPlaylistExporter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/FileRoutines.h"
#include "Classes/Routines/HTMLEscaping.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Cues/RampCountdown.h"
#include "Playlist/Model/Playlist.h"

namespace {

// Replaces every occurrence of the placeholder, so a template may show the title more than once.
// The title is escaped before it goes in, because the template around it is real markup.
void AddResource(const IStringsPtr& ioLines, const char* iName, const QString& iTitle) {
    QString text = AnsiToString(LoadResourceData(QString::fromLatin1(iName), QStringLiteral("TEXT")));
    text.replace(QStringLiteral("%PLAYLISTTITLE%"), HTMLEscape(iTitle));
    // A list of its own splits the text into lines; SetText on ioLines would replace what has been
    // collected so far.
    const IStringsPtr lines = std::make_shared<TStringsAdapter>();
    lines->SetText(text);
    ioLines->AddStrings(lines);
}

} // namespace

void THTMLPlaylistExporter::SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                                         const IProgressIndicatorPtr&) {
    TUpdateObject::TReadLocker lock(*iPlaylist);
    QString title = iPlaylist->GetTitle();
    // A playlist without a title is named after its base time, and only without that (0 or less)
    // does it become "Untitled".
    if (title.isEmpty())
        title = iPlaylist->GetBaseTime() > 0
                    ? FormatDateTime(QStringLiteral("ddddd t"), iPlaylist->GetBaseTime())
                    : Translate("Untitled");
    const IStringsPtr lines = fInstance->GetFactory().CreateStrings();
    AddResource(lines, "playlistexport_header", title);
    for (int i = 0; i < iPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr item = iPlaylist->GetItem(i);
        const QString duration =
            FormatTimeValue(QStringLiteral("hh:nn:ss"), true, item->GetEffectivePlaybackDuration());
        const QString ramps = FormatRampCountdown(item, nullptr, QStringLiteral("nn:ss"), false, true, false,
                                                  QStringLiteral("/"));
        lines->Add(QStringLiteral("<tr class=\"item\">"));
        // Positions are printed from 1, while the items are indexed from 0.
        lines->Add(QStringLiteral("<td class=\"itemposition\">%1</td>").arg(i + 1));
        lines->Add(QStringLiteral("<td>"));
        lines->Add(QStringLiteral("<span class=\"itemtitle\">") + HTMLEscape(item->GetTitle()) +
                   QStringLiteral("</span><br />"));
        lines->Add(QStringLiteral("<span class=\"itemartist\">") + HTMLEscape(item->GetArtist()) +
                   QStringLiteral("</span><br />"));
        lines->Add(QStringLiteral("</td>"));
        lines->Add(QStringLiteral("<td class=\"itemduration\">") + HTMLEscape(duration) +
                   QStringLiteral("</td>"));
        lines->Add(QStringLiteral("<td class=\"itemramp\">") + HTMLEscape(ramps) + QStringLiteral("</td>"));
        // Escaped like every other text of the item: the page is opened in a browser.
        lines->Add(QStringLiteral("<td class=\"itemending\">") + HTMLEscape(item->GetEndType()) +
                   QStringLiteral("</td>"));
        lines->Add(QStringLiteral("</tr>"));
    }
    AddResource(lines, "playlistexport_footer", title);
    // Nothing touches the file before this point, so an exception while the rows are built leaves
    // an existing file as it was.
    lines->SaveToFile(iFilename);
}
