#pragma once

#include <QString>

#include <bitset>

// A set of the numbers 0 to 255: regions, hours, minutes, months and the like.
using TByteSet = std::bitset<256>;

// The numbers iFirst to iLast (both within 0 to 255): the numbers a field allows.
TByteSet ByteSetRange(int iFirst, int iLast);

// Ascending, runs of consecutive numbers as "a-b": "1, 3-5"; the empty set as "".
QString ByteSetToText(const TByteSet& iSet);
// Reads parts separated by "," (blanks are ignored): numbers and ranges "a-b" with a below
// b. A malformed part or a reversed or too large range discards what was read before it;
// a single number above 255 raises ERangeError. The result keeps only numbers of iMask.
TByteSet TextToByteSet(const QString& iText, const TByteSet& iMask);

// The lowest and the highest member; "Set is empty" for the empty set.
int ByteSetFirst(const TByteSet& iSet);
int ByteSetLast(const TByteSet& iSet);
// The lowest member not below iFrom, or 0 when there is none; "Set is empty" for the
// empty set.
int ByteSetNext(const TByteSet& iSet, int iFrom);
