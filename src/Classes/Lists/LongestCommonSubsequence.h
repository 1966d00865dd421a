#pragma once

#include <QList>

#include <memory>
#include <vector>

// The positions in iA of a longest common subsequence of two sequences of references
// compared by identity. Of the several longest ones it picks the one that the classic
// table walk-back picks: the common prefix and suffix are taken first; walking back
// from the ends, a shared element is taken, otherwise an element of iB is dropped
// unless dropping one of iA keeps a longer subsequence.
std::vector<qsizetype> LongestCommonSubsequencePositions(const std::vector<const void*>& iA,
                                                         const std::vector<const void*>& iB);

inline const void* IdentityOf(const void* iReference) {
    return iReference;
}
template <class T>
const void* IdentityOf(const std::shared_ptr<T>& iReference) {
    return iReference.get();
}

// oResult receives the elements of iListA that form the longest common subsequence of
// the two lists; elements are the same when they are the same object, never by content.
template <class T>
void LongestCommonSubsequence(const QList<T>& iListA, const QList<T>& iListB, QList<T>& oResult) {
    std::vector<const void*> a, b;
    a.reserve(std::size_t(iListA.size()));
    b.reserve(std::size_t(iListB.size()));
    for (const T& element : iListA)
        a.push_back(IdentityOf(element));
    for (const T& element : iListB)
        b.push_back(IdentityOf(element));
    QList<T> result;
    for (qsizetype position : LongestCommonSubsequencePositions(a, b))
        result.append(iListA.at(position));
    oResult = std::move(result);
}
