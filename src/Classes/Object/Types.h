#pragma once

#include <cstdint>
#include <QList>
#include <QVariant>

// Scalar types shared by every subsystem.

// A time or a duration in seconds.
using TTimeValue = double;

// A 64-bit object identifier, drawn at random when an object is created.
using TObjectID = std::int64_t;

// The handle of a message queue registered with the message dispatcher.
using TMessageHandle = std::uint32_t;

// A colour as 0x00BBGGRR; ColorNone means "no colour".
using TColor = std::uint32_t;
inline constexpr TColor ColorNone = 0x1FFFFFFF;

// An ordered array of variant values (the data of a message, creation parameters).
using TVariantArray = QList<QVariant>;
