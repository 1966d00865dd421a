/*
 * Checks the longest-common-subsequence routines against hand-written words and against a plain
 * table algorithm. Elements are compared by address, and the positions form returns indices into
 * the first list. Two lists can have several equally long common subsequences, so comparing exact
 * positions also pins down which one is chosen. The tests go from short words to random edits,
 * long shuffles and long lists with few changes.
 */
#include "Classes/Lists/LongestCommonSubsequence.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The table walk-back that the routine must agree with, element for element.
std::vector<qsizetype> TableWalk(const std::vector<const void*>& a, const std::vector<const void*>& b) {
    // The three parts hold positions in a. They cover separate, ascending ranges, so joining them
    // at the end gives a sorted result.
    std::vector<qsizetype> prefix, suffix, middle;
    qsizetype lo = 0, hiA = qsizetype(a.size()), hiB = qsizetype(b.size());
    if (a.empty() || b.empty())
        return {};
    // Taking the common prefix first affects the result, not just the table size. For "aba" and
    // "a" it picks position 0, while a walk from the end would pick position 2.
    while (lo < hiA && lo < hiB && a[lo] == b[lo])
        prefix.push_back(lo++);
    // The bounds against lo keep the suffix from reusing prefix elements. For "aaa" and "aa" the
    // prefix uses up b, so the suffix stays empty.
    while (hiA > lo && hiB > lo && a[hiA - 1] == b[hiB - 1]) {
        suffix.insert(suffix.begin(), hiA - 1);
        --hiA;
        --hiB;
    }
    const qsizetype n = hiA - lo, m = hiB - lo;
    if (n > 0 && m > 0) {
        // L[i][j] is the common length of the first i and first j middle elements. Row 0 and
        // column 0 stay 0 and stand for an empty side.
        std::vector<std::vector<int>> L(n + 1, std::vector<int>(m + 1, 0));
        for (qsizetype i = 1; i <= n; ++i)
            for (qsizetype j = 1; j <= m; ++j)
                L[i][j] = a[lo + i - 1] == b[lo + j - 1] ? L[i - 1][j - 1] + 1 : std::max(L[i - 1][j], L[i][j - 1]);
        for (qsizetype i = n, j = m; i >= 1 && j >= 1;) {
            if (a[lo + i - 1] == b[lo + j - 1]) {
                // The walk runs from the end to the start, so matches are inserted at the front.
                middle.insert(middle.begin(), lo + i - 1);
                --i;
                --j;
            } else if (L[i][j - 1] < L[i - 1][j]) {
                --i;
            } else {
                // Ties come here and drop an element of b. For "ab" and "ba" both neighbours hold
                // 1, so the last "a" of b goes first and the walk then matches "b".
                --j;
            }
        }
    }
    prefix.insert(prefix.end(), middle.begin(), middle.end());
    prefix.insert(prefix.end(), suffix.begin(), suffix.end());
    return prefix;
}

// Distinct objects named by letters; a list is written as a word.
struct TPool {
    std::vector<std::shared_ptr<char>> objects;
    TPool() {
        for (char c = 'a'; c <= 'z'; ++c)
            objects.push_back(std::make_shared<char>(c));
    }
    // The same letter gives the same object, so repeated letters count as equal by address. Words
    // may use only a to z, since the letter serves as an index.
    QList<std::shared_ptr<char>> List(const char* iWord) const {
        QList<std::shared_ptr<char>> list;
        for (const char* p = iWord; *p; ++p)
            list.append(objects[std::size_t(*p - 'a')]);
        return list;
    }
    static QString Word(const QList<std::shared_ptr<char>>& iList) {
        QString word;
        for (const auto& element : iList)
            word.append(QLatin1Char(*element));
        return word;
    }
};

// Equal numbers become equal addresses. The result points into iObjects, which must outlive it and
// be larger than the highest value used.
std::vector<const void*> Identities(const std::vector<int>& iValues, const std::vector<int>& iObjects) {
    std::vector<const void*> refs;
    for (int v : iValues)
        refs.push_back(&iObjects[std::size_t(v)]);
    return refs;
}

} // namespace

TEST(LongestCommonSubsequence, Table) {
    struct Case {
        const char* a;
        const char* b;
        const char* result;
    };
    const Case cases[] = {
        {"xyz", "xz", "xz"},      {"pq", "qp", "q"},          {"abc", "def", ""},
        {"", "abc", ""},          {"abc", "", ""},            {"abcd", "bxda", "bd"},
        {"abc", "abc", "abc"},    {"abcdef", "abxdef", "abdef"}, {"ab", "ba", "b"} /* drops from b first */,
        {"abab", "baba", "bab"},  {"aaa", "aa", "aa"},        {"abcabba", "cbabac", "cbba"},
    };
    TPool pool;
    for (const Case& c : cases) {
        // The result starts with a leftover "z", so a routine that appended to it instead of
        // replacing it would fail, even where the expected word is empty.
        QList<std::shared_ptr<char>> result{pool.objects[25]};
        LongestCommonSubsequence(pool.List(c.a), pool.List(c.b), result);
        EXPECT_EQ(TPool::Word(result), c.result) << c.a << " / " << c.b;
        std::vector<const void*> a, b;
        for (const auto& element : pool.List(c.a))
            a.push_back(element.get());
        for (const auto& element : pool.List(c.b))
            b.push_back(element.get());
        EXPECT_EQ(LongestCommonSubsequencePositions(a, b), TableWalk(a, b)) << c.a << " / " << c.b;
    }
}

TEST(LongestCommonSubsequence, ComparesIdentityNotContent) {
    auto x1 = std::make_shared<char>('x');
    auto x2 = std::make_shared<char>('x');
    QList<std::shared_ptr<char>> result;
    LongestCommonSubsequence(QList{x1}, QList{x2}, result);
    EXPECT_TRUE(result.isEmpty());
    // x2 is now in both lists, and the check on the pointer shows that it was matched rather than
    // x1 with the same content.
    LongestCommonSubsequence(QList{x1, x2}, QList{x2}, result);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0], x2);
}

TEST(LongestCommonSubsequence, AgreesWithTheTableOnRandomLists) {
    // The fixed seed repeats the same lists in every run, so a reported round can be reproduced.
    std::mt19937 random(20240611);
    // The alphabet has 2 to 41 values, so the highest index used is 40 and 64 objects are enough.
    const std::vector<int> objects(64);
    for (int round = 0; round < 400; ++round) {
        const int alphabet = 2 + int(random() % 40);
        std::vector<int> a(random() % 60), b;
        for (int& v : a)
            v = int(random() % alphabet);
        // b: a with a few edits, or an unrelated list.
        if (round % 3 == 0) {
            b.resize(random() % 60);
            for (int& v : b)
                v = int(random() % alphabet);
        } else {
            b = a;
            for (int edits = int(random() % 6); edits > 0; --edits) {
                // An emptied b gives position 0, which avoids a modulo by zero; the edit is then
                // an insertion.
                const std::size_t at = b.empty() ? 0 : random() % b.size();
                if (random() % 2 && !b.empty())
                    b.erase(b.begin() + qsizetype(at));
                else
                    b.insert(b.begin() + qsizetype(at), int(random() % alphabet));
            }
        }
        const auto ra = Identities(a, objects), rb = Identities(b, objects);
        ASSERT_EQ(LongestCommonSubsequencePositions(ra, rb), TableWalk(ra, rb)) << "round " << round;
    }
}

TEST(LongestCommonSubsequence, AgreesWithTheTableOnLongShuffledLists) {
    // A shuffled list differs everywhere: the routine leaves the diagonal search for the
    // bit rows there. Both must give the table's walk.
    std::mt19937 random(7);
    std::vector<int> objects(3000);
    std::vector<int> a(1500), b;
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = int(i);
    b = a;
    std::shuffle(b.begin(), b.end(), random);
    // 2999 exists only in b and 2998 only in a, so neither can be matched. Both lie below the 3000
    // objects available.
    b.insert(b.begin() + 700, 2999);
    a.insert(a.begin() + 10, 2998);
    const auto ra = Identities(a, objects), rb = Identities(b, objects);
    EXPECT_EQ(LongestCommonSubsequencePositions(ra, rb), TableWalk(ra, rb));

    // With just three distinct values there are very many equally long answers, so this part puts
    // the tie rule under load.
    std::vector<int> repeated(1200);
    for (int& v : repeated)
        v = int(random() % 3);
    std::vector<int> other = repeated;
    std::shuffle(other.begin(), other.end(), random);
    const auto rr = Identities(repeated, objects), ro = Identities(other, objects);
    EXPECT_EQ(LongestCommonSubsequencePositions(rr, ro), TableWalk(rr, ro));
}

TEST(LongestCommonSubsequence, FewChangesInLongLists) {
    std::vector<int> objects(20001);
    std::vector<int> a(20000);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = int(i);
    std::vector<int> b = a;
    b.erase(b.begin() + 5000);
    // The removal at 5000 shifts later elements down by one and this insertion shifts them back,
    // so b[19000] still holds 19000 when it is swapped.
    b.insert(b.begin() + 12000, 20000);
    std::swap(b[100], b[19000]);
    const auto ra = Identities(a, objects), rb = Identities(b, objects);
    const std::vector<qsizetype> result = LongestCommonSubsequencePositions(ra, rb);
    // Keeping either swapped element would cost the long run between them, so 100 and 19000 are
    // both lost along with 5000. The expected list is built directly, as TableWalk would need a
    // table of about 357 million cells here.
    ASSERT_EQ(result.size(), a.size() - 3);
    // b without its inserted element and the two swapped ones, in a's positions.
    std::vector<qsizetype> expected;
    for (qsizetype i = 0; i < 20000; ++i)
        if (i != 5000 && i != 100 && i != 19000)
            expected.push_back(i);
    EXPECT_EQ(result, expected);
}
