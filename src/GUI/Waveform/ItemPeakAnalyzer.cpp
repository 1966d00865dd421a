/*
 * Chooses the source of an item's peaks and never returns null, so callers can use the result
 * without a test.
 */
#include "GUI/Waveform/ItemPeakAnalyzer.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Factory.h"
#include "GUI/Waveform/DummyPeakAnalyzer.h"

IPeakAnalyzerPtr CreateItemPeakAnalyzer(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem) {
    IPeakAnalyzerPtr analyzer;
    if (std::dynamic_pointer_cast<IFilePlaylistItem>(iItem)) {
        try {
            analyzer = iInstance->GetFactory().TryCreateObject<IPeakAnalyzer>(0);
            if (analyzer)
                analyzer->Initialize(iItem);
        } catch (const Exception&) {
            analyzer.reset();
        }
    }
    return analyzer ? analyzer : std::make_shared<TDummyPeakAnalyzer>(iInstance);
}
