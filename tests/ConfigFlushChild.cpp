// The child of the configuration store's kill test: writes a new generation of values into
// the store in the root folder given as its argument and flushes it, over and over, until
// it is killed. Prints "flushed" after its first flush.

#include "Classes/Config/ConfigKillGenerations.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    using namespace ConfigKill;
    const auto store = Store(QString::fromLocal8Bit(argv[1]));
    int generation = store->ReadInteger(cCategories[0], cState, cGeneration, 0);
    for (bool first = true;; first = false) {
        ++generation;
        for (const QString& category : cCategories) {
            for (int key = 0; key < cKeys; ++key)
                store->WriteString(category, Section(key), Key(key), Value(generation, key));
            store->WritePassword(category, cState, cSecret, Secret(generation));
            store->WriteInteger(category, cState, cGeneration, generation);
        }
        store->Flush();
        if (first) {
            std::fputs("flushed\n", stdout);
            std::fflush(stdout);
        }
    }
}
