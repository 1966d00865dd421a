#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QString>

// Operator features that a configuration may switch off (or, for the context menu of the
// directory browsers, on).
ONDALIS_ENUM(TOndalisFeature, "mf",
             (mfExtraPFL, mfProperties, mfSaveToTag, mfSaveToKMD, mfSaveToDatabase, mfMixdown,
              mfAttributeEditing, mfDirectoryContextMenu, mfRuntimePlaylistOptions, mfRuntimePlayerOptions,
              mfSaveDefaultDesktop),
             ("Extra PFL Player", "Item Properties dialog", "Save to Tag in Item Properties and PFL dialogs",
              "Save to KMD in Item Properties and PFL dialogs",
              "Save to Database in Item Properties and PFL dialogs", "Mixdown",
              "Attributes tab in Item Properties dialog", "Popup menus in folder browsers",
              "Option menus in playlist context menu", "Option menus in player context menu",
              "Save default desktop in main toolbar"))

using TOndalisFeatures = TEnumSet<TOndalisFeature>;

// Every feature but the folder browsers' context menu.
inline constexpr TOndalisFeatures cDefaultOndalisFeatures{TOndalisFeature::mfExtraPFL,
                                                          TOndalisFeature::mfProperties,
                                                          TOndalisFeature::mfSaveToTag,
                                                          TOndalisFeature::mfSaveToKMD,
                                                          TOndalisFeature::mfSaveToDatabase,
                                                          TOndalisFeature::mfMixdown,
                                                          TOndalisFeature::mfAttributeEditing,
                                                          TOndalisFeature::mfRuntimePlaylistOptions,
                                                          TOndalisFeature::mfRuntimePlayerOptions,
                                                          TOndalisFeature::mfSaveDefaultDesktop};

// The section of the main category that holds one on/off key per feature.
inline const QString cEnabledFeaturesSection = QStringLiteral("EnabledFeatures");
