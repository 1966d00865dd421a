#include "modules/Events/EventsModule.h"

#include "Classes/Routines/Translation.h"

QString TEventsModule::GetDescription() {
    return Translate("Event Scheduler");
}
