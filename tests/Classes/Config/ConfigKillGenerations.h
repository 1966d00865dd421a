#pragma once

#include "Classes/Config/IniFileConfiguration.h"

#include <QStringList>

#include <memory>

// What the child of the configuration store's kill test (tests/ConfigFlushChild.cpp)
// writes: generation after generation of values in three categories of the store in a
// root folder, each category with its generation number and a password.
namespace ConfigKill {

inline const QStringList cCategories = {QStringLiteral("Ondalis"), QStringLiteral("gui"),
                                        QStringLiteral("remote")};
inline constexpr int cKeys = 120;
inline const QString cState = QStringLiteral("State");
inline const QString cGeneration = QStringLiteral("Generation");
inline const QString cSecret = QStringLiteral("Secret");

// Values whose lengths change from one generation to the next, so that a file cut short
// or mixed from two generations shows.
inline QString Value(int iGeneration, int iKey) {
    return QStringLiteral("g%1-k%2-").arg(iGeneration).arg(iKey) +
           QString((iGeneration * 7 + iKey) % 53, QLatin1Char('x'));
}
inline QString Section(int iKey) {
    return QStringLiteral("Section%1").arg(iKey % 6);
}
inline QString Key(int iKey) {
    return QStringLiteral("Key%1").arg(iKey);
}
inline QString Secret(int iGeneration) {
    return QStringLiteral("secret-%1").arg(iGeneration);
}

inline std::unique_ptr<TIniFileConfiguration> Store(const QString& iRoot) {
    return std::make_unique<TIniFileConfiguration>(iRoot + QStringLiteral("/config"),
                                                   iRoot + QStringLiteral("/keys/kill.key"));
}

} // namespace ConfigKill
