/*
 * Packs two random draws into one ID; the high half stays below 0x7FFFFFFF, so IDs are never
 * negative.
 */
#include "Classes/Object/ObjectID.h"

#include <QRandomGenerator>

TObjectID NewObjectID() {
    QRandomGenerator* random = QRandomGenerator::global();
    const quint64 high = random->bounded(0x7FFFFFFFu);
    const quint64 low = random->bounded(0x7FFFFFFFu);
    return static_cast<TObjectID>((high << 32) | low);
}
