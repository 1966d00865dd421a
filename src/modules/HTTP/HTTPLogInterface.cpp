/*
 * Turns the start or stop of playlist items into one HTTP request to the configured base URL. The
 * start and stop hooks check their own switch and then call the virtual SendLogRequest, with a
 * duration of 0 for a start. The GET and POST classes both take their name and value pairs from
 * ExpandedParameters, encode them in their own way and pass the request to SendHTTPRequestAsync.
 * That call returns nothing, so no result of the request comes back here.
 */
#include "modules/HTTP/HTTPLogInterface.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "modules/HTTP/HTTPAddress.h"
#include "modules/HTTP/HTTPModule.h"

namespace {
const QString cParamKey = QStringLiteral("Param");
const QString cValueKey = QStringLiteral("Value");
} // namespace

// The list is created here and later only refilled, so a pointer handed out by GetParameters keeps
// showing the current parameters.
TBaseHTTPLogInterface::TBaseHTTPLogInterface(const IInstanceDataPtr& iInstance)
    : TBaseLogInterface(iInstance), fParameters(std::make_shared<TStringsAdapter>()) {}

QString TBaseHTTPLogInterface::DoGetCaption() {
    return QStringLiteral("%1 - %2").arg(GetObjectClassDescription(), fBaseURL);
}

void TBaseHTTPLogInterface::DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                                       const QString& iUniqueID) {
    if (fOnStart)
        SendLogRequest(iItems, iRegion, 0, iUniqueID);
}

void TBaseHTTPLogInterface::DoStopLog(const std::vector<IPlaylistItemPtr>& iItems, quint8 iRegion,
                                      TTimeValue iDuration, const QString& iUniqueID) {
    if (fOnStop)
        SendLogRequest(iItems, iRegion, iDuration, iUniqueID);
}

void TBaseHTTPLogInterface::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseLogInterface::DoGetConfig(iValues);
    iValues->WriteNameValueList(cParamKey, cValueKey, fParameters);
}

void TBaseHTTPLogInterface::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseLogInterface::DoSetConfig(iValues);
    // Has to follow the base class call, so that this value, with its default of off, is the one
    // that stays.
    fUTF8Encoding = iValues->ReadOnOff(QStringLiteral("UTF8Encoding"), false);
    fParameters->Assign(iValues->ReadNameValueList(cParamKey, cValueKey));
}

std::vector<std::pair<QString, QString>>
TBaseHTTPLogInterface::ExpandedParameters(const std::vector<IPlaylistItemPtr>& iItems, TTimeValue iDuration,
                                          const QString& iUniqueID) {
    // Taken once, so that all parameters of one request are expanded for the same moment.
    const TDateTime now = fInstance->FakeNow();
    // A copy: the list may be edited while the request is built.
    const IStringsPtr parameters = fParameters->Clone();
    // A vector of pairs and not a map: the order of the list and repeated names are kept.
    std::vector<std::pair<QString, QString>> result;
    const int count = parameters->GetCount();
    result.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        result.emplace_back(parameters->GetName(i),
                            ExpandPlaylistVariables(parameters->GetValueFromIndex(i), fInstance, iItems,
                                                    iUniqueID, now, iDuration));
    return result;
}

void THTTPGetLogInterface::SendLogRequest(const std::vector<IPlaylistItemPtr>& iItems, quint8,
                                          TTimeValue iDuration, const QString& iUniqueID) {
    QString query;
    for (const auto& [name, value] : ExpandedParameters(iItems, iDuration, iUniqueID)) {
        // Parameters a=1 and b=2 give "a=1&b=2". The first pair leaves at least "=" in the query,
        // so the separator is right even after an empty name and value.
        if (!query.isEmpty())
            query += u'&';
        query += name + u'=' + (fUTF8Encoding ? URLEncodeForm(value) : URLEncode(value));
    }
    THTTPAddress address = THTTPAddress::Parse(fBaseURL);
    // Written there from an older setup or by hand: the web server would get requests
    // without what the query held, and nobody would know why. The host alone is named, as
    // the query or the user information may hold a secret.
    if (address.HasQuery && fReportedBaseURL != fBaseURL) {
        // Only the last reported URL is remembered: a change from A to B and back to A reports A
        // again.
        fReportedBaseURL = fBaseURL;
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            Translate("HTTP GET log to %1: the query written in its base URL is not sent; its values belong "
                      "in the parameters.")
                .arg(address.Authority()));
    }
    // Must come after the check above, since it overwrites HasQuery. Without parameters the query
    // is empty and HasQuery becomes false, so the base URL's own query is dropped in that case
    // too.
    address.SetQuery(query);
    SendHTTPRequestAsync(fInstance, THTTPRequest::Get(address, fUser, fPassword));
}

void THTTPPostLogInterface::SendLogRequest(const std::vector<IPlaylistItemPtr>& iItems, quint8,
                                           TTimeValue iDuration, const QString& iUniqueID) {
    QStringList lines;
    // The lines are form-encoded later, as the body is built. The value "a b" therefore travels as
    // "a+b" with fEncodeOnce on; with it off it is "a%20b" here and "a%2520b" in the body.
    for (const auto& [name, value] : ExpandedParameters(iItems, iDuration, iUniqueID))
        lines << name + u'=' + (fEncodeOnce ? value : URLEncode(value));
    SendHTTPRequestAsync(fInstance, THTTPRequest::FormPost(THTTPAddress::Parse(fBaseURL), fUser, fPassword,
                                                           lines, !fEncodeOnce || fUTF8Encoding));
}
