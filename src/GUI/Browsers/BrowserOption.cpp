/*
 * Reads the browser switches from the instance's configuration at each call, handing over the
 * declared defaults, and keeps no copy.
 */
#include "GUI/Browsers/BrowserOption.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"

TBrowserOptions ReadBrowserOptions(const IInstanceDataPtr& iInstance) {
    return ReadOnOffSet(*iInstance->GetConfig(), QStringLiteral("gui"), QStringLiteral("Browser"),
                        cDefaultBrowserOptions);
}
