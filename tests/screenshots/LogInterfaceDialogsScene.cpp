// The dialogs of the log interfaces that the logging page adds: the play log file, the system
// log file, the HTTP requests, the Icecast 2 titles and TuneIn.

#include "modules/CoreLogging/FileLogInterfaceConfigForm.h"
#include "modules/CoreLogging/SystemLogFileLogInterfaceConfigForm.h"
#include "modules/HTTP/HTTPLogInterfaceConfigForm.h"
#include "modules/HTTP/Icecast2LogInterfaceConfigForm.h"
#include "modules/HTTP/TuneInLogInterfaceConfigForm.h"

#include "Classes/Lists/ConfigStringList.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Sets up five log interfaces from settings lines, opens the dialog of each and passes all five
// windows to iSave in a single call. Configured() puts the "Name=value" lines into a string list
// and hands that to SetConfig(), so the dialogs show values that came in as text settings. The
// interfaces are held by shared pointers and the forms by a vector, both until the function
// returns.
template <class T>
std::shared_ptr<T> Configured(const IInstanceDataPtr& iInstance, const QStringList& iLines) {
    auto logInterface = CreateObject<T>(iInstance);
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line : iLines)
        values->Add(line);
    logInterface->SetConfig(values);
    return logInterface;
}

} // namespace

int LogInterfaceDialogsScene(const IInstanceDataPtr& iInstance,
                             const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // The % placeholders are passed on as they stand; nothing in the scene expands them.
    const auto file = Configured<TFileLogInterface>(
        iInstance, {"Filename=/var/log/station/plays-%Y-%M-%D.log", "StartFormat=%h:%n:%s %a - %b",
                    "StopFormat=%h:%n:%s stopped after %L"});
    const auto systemLog = Configured<TSystemLogFileLogInterface>(
        iInstance, {"Filename=/var/log/station/system.log", "Categories=Error,Warning"});
    // A request parameter is a pair of lines with the same number: Param0 and Value0 give artist
    // with %a, Param1 and Value1 give title with %b.
    const auto http = Configured<THTTPGetLogInterface>(
        iInstance, {"BaseURL=http://web.example/nowplaying", "Param0=artist", "Value0=%a", "Param1=title",
                    "Value1=%b", "User=station"});
    const auto icecast = Configured<TIcecast2LogInterface>(
        iInstance, {"URL=http://stream.example:8000", "Mount=/live", "User=source", "LogFormat=%a - %b"});
    const auto tuneIn = Configured<TTuneInLogInterface>(iInstance, {"PartnerID=partner", "StationID=s12345"});
    // A vector of unique_ptr cannot be filled from a braced list, because the elements of such a
    // list can only be copied. The lambda, called at once, adds them one by one and still lets the
    // result be const. The forms are deleted as QWidget, which works because its destructor is
    // virtual.
    const std::vector<std::unique_ptr<QWidget>> forms = [&] {
        std::vector<std::unique_ptr<QWidget>> result;
        result.emplace_back(
            CreateInstanceForm<TFileLogInterfaceConfigForm>(nullptr, iInstance, nullptr, file));
        result.emplace_back(
            CreateInstanceForm<TSystemLogFileLogInterfaceConfigForm>(nullptr, iInstance, nullptr, systemLog));
        result.emplace_back(
            CreateInstanceForm<THTTPLogInterfaceConfigForm>(nullptr, iInstance, nullptr, http));
        result.emplace_back(
            CreateInstanceForm<TIcecast2LogInterfaceConfigForm>(nullptr, iInstance, nullptr, icecast));
        result.emplace_back(
            CreateInstanceForm<TTuneInLogInterfaceConfigForm>(nullptr, iInstance, nullptr, tuneIn));
        return result;
    }();
    // Borrowed pointers for iSave; the vector above keeps the ownership and outlives the call.
    std::vector<QWidget*> windows;
    for (const auto& form : forms) {
        // Every dialog is shown before the one call to iSave, so the pictures are taken with all
        // five open.
        form->show();
        windows.push_back(form.get());
    }
    return iSave(windows);
}
