// The XML playlist loader over files as stations keep them (written by every version,
// edited, damaged): a file must load or be refused with an error, the timing pass must
// take whatever the items hold, and a loaded playlist must save and load back as itself.

#include "FuzzInstance.h"
#include "FuzzSupport.h"

#include "Classes/Instance/VariableExpansion.h"
#include "Playlist/Model/Playlist.h"

namespace {

// Every variable code, bare and with a parameter, with zero to two "+" for the item.
QString EveryVariable() {
    QString text;
    const QString codes = QStringLiteral("abcdeghiklmnrstuwyCDEIJKLMRSTUVWY1234#");
    for (const QString& plus : {QString(), QStringLiteral("+"), QStringLiteral("++")})
        for (const QChar code : codes)
            text += u'%' + plus + code + u' ' + u'%' + plus + code + QStringLiteral("{hh:nn:ss.zzz}") + u' ';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const auto list = FuzzLoadList<TPlaylist>(QStringLiteral("playlist.kxp"), FuzzBytes(iData, iSize));
    if (!list)
        return 0;
    std::vector<IPlaylistItemPtr> items;
    for (int i = 0; i < list->GetCount(); ++i) {
        items.push_back(list->GetItem(i));
        for (const TStartTimeType type : {TStartTimeType::sttStarted, TStartTimeType::sttCalculated,
                                          TStartTimeType::sttReal, TStartTimeType::sttSinceLastBreak})
            list->GetStartTime(i, type);
    }
    list->GetDuration();
    list->GetEndTime();
    static const QString variables = EveryVariable();
    for (const TExpansionTarget target : {TExpansionTarget::etText, TExpansionTarget::etFileName,
                                          TExpansionTarget::etURL, TExpansionTarget::etLine})
        ExpandPlaylistVariables(variables, FuzzInstance(), items, QStringLiteral("g"),
                                FuzzInstance()->FakeNow(), 0, target);
    FuzzCheckRoundTrip(*list);
    return 0;
}
