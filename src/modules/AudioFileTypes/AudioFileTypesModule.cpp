/*
 * Registers the MP3 and the MP2 handler under IFileTypeHandler. The two accept different file
 * suffixes, so their order here does not decide which of them claims a file.
 */
#include "modules/AudioFileTypes/AudioFileTypesModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/AudioFileTypes/MP2FileTypeHandler.h"
#include "modules/AudioFileTypes/MP3FileTypeHandler.h"

QString TAudioFileTypesModule::GetDescription() {
    return Translate("Standard audio file type handlers");
}

void TAudioFileTypesModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IFileTypeHandler>(TMP3FileTypeHandler::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IFileTypeHandler>(TMP2FileTypeHandler::ClassType().CreateAdapter(), 0);
}
