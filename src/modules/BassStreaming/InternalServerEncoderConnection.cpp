#include "modules/BassStreaming/InternalServerEncoderConnection.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"

QString TInternalServerEncoderConnection::ServerAddress(const QString& iHost, int iPort) {
    return QStringLiteral("%1:%2").arg(iHost).arg(iPort);
}

int TInternalServerEncoderConnection::GetListeningPort() {
    TReadLocker lock(*this);
    return fServer ? fServer->GetPort() : 0;
}

void TInternalServerEncoderConnection::DoStart() {
    try {
        fEncoder = StartEncoder(fDownmix, GetCommandLine(), nullptr);
        try {
            fServer = TStreamServer::Start(fHostname, fPort, MimeTypeOf(fAudioFormat, fMimeType).toLatin1(),
                                           cBufferBytes, cBurstBytes);
        } catch (const Exception& error) {
            throw EMessage(QStringLiteral("BASS_Encode_ServerInit (%1): %2")
                               .arg(ServerAddress(fHostname, fPort), error.Message()));
        }
        fEncoder->SetOutput(fServer);
        SetState(TEncoderConnectionState::ecsConnected);
    } catch (const std::exception& error) {
        StopServer();
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
        SetState(TEncoderConnectionState::ecsError);
    }
}

void TInternalServerEncoderConnection::StopServer() {
    // The server first: its listeners' connections end with it, and the program's output
    // then goes nowhere.
    if (fServer)
        fServer->Stop();
    if (fEncoder)
        fEncoder->Stop();
    fEncoder.reset();
    fServer.reset();
}

void TInternalServerEncoderConnection::DoStop() {
    StopServer();
}

void TInternalServerEncoderConnection::BeforeDestruction() {
    TBaseBassEncEncoderConnection::BeforeDestruction();
    TUpdateLocker lock(*this);
    StopServer();
}
