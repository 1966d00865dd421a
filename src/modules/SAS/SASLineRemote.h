#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/ConfigValues.h"
#include "GUI/VoiceTracking/VTModuleInterface.h"
#include "modules/SAS/SASRemoteCore.h"

// A console remote on the line of the remote class TLine (serial or TCP): the console's half
// bound to the remote, its settings and its messages. The lines add only their bytes.
template <class TLine>
class TSASLineRemote : public TLine, public TSASRemoteCore {
public:
    using TLine::TLine;

protected:
    std::shared_ptr<IInstanceData> SASInstance() override { return this->fInstance; }
    TSASSettings ReadSASSettings() override {
        typename TLine::TReadLocker lock(*this);
        return fSAS;
    }
    void ChangeSASSettings(const std::function<void(TSASSettings&)>& iChange) override {
        typename TLine::TUpdateLocker lock(*this);
        TSASSettings changed = fSAS;
        iChange(changed);
        if (!(changed == fSAS)) {
            fSAS = std::move(changed);
            this->fChanged |= this->fDefaultChangedDetails;
        }
    }
    void Announce(const QString& iType, const TVariantArray& iData) override {
        this->SendMessageWithData(iType, iData);
    }
    void PostCommand(const QString& iCommand) override { this->ExecuteCommand(iCommand); }
    void Observe(const std::shared_ptr<IObservable>& iObject, bool iObserve) override {
        if (iObserve)
            this->fMessageQueue->BeginObserve(iObject);
        else
            this->fMessageQueue->EndObserve(iObject);
    }
    TMessageHandle SASMessageHandle() override { return this->GetMessageHandle(); }

    void AfterConstruction() override {
        TLine::AfterConstruction();
        if (const std::shared_ptr<IVTModule> module = FindModule<IVTModule>(this->fInstance)) {
            SetVTModule(module);
            Observe(module, true);
        }
        fSAS.Resize(*this->fInstance->GetEngineInfo());
        PublishSASSettings(fSAS);
    }
    void DoGetConfig(const IConfigValuesPtr& iValues) override {
        TLine::DoGetConfig(iValues);
        fSAS.Resize(*this->fInstance->GetEngineInfo());
        fSAS.Write(*iValues);
    }
    void DoSetConfig(const IConfigValuesPtr& iValues) override {
        TLine::DoSetConfig(iValues);
        fSAS.Resize(*this->fInstance->GetEngineInfo());
        fSAS.Read(*iValues);
    }
    // Before the line's own handling of the change: what it does next sees the new sources.
    void IncUpdateState() override {
        PublishSASSettings(fSAS);
        TLine::IncUpdateState();
    }
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override {
        TLine::DoProcessMessage(iMessage);
        try {
            SASProcessMessage(iMessage);
        } catch (const std::exception& e) {
            LogSASError(QStringLiteral("SAS: %1"), e);
        }
    }
    // The reset that tells the console the system is gone; a line that fails is only logged.
    void TrySendReset() {
        try {
            SendReset();
        } catch (const std::exception& e) {
            LogSASError(QStringLiteral("SAS: %1"), e);
        }
    }
    void LogSASError(const QString& iFormat, const std::exception& iError) {
        this->fInstance->GetLogger()->SystemLog(TLogCategory::lcError, iFormat.arg(ExceptionMessage(iError)));
    }

    // Under the remote's lock.
    TSASSettings fSAS;
};
