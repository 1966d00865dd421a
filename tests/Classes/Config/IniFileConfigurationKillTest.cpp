/*
 * Kills a child process at random moments while it flushes configuration files, and checks that
 * each file afterwards holds one complete generation of values. The child and the check share the
 * value formulas in ConfigKill, so the generation number read from a file is enough to work out
 * its whole expected content.
 */
#include "Classes/Config/IniFileConfiguration.h"

#include "ConfigKillGenerations.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>
#include "TargetPaths.h"

using namespace ConfigKill;

TEST(IniFileConfigurationKill, AFlushKilledAtAnyMomentLeavesEachFileWithItsOldOrItsNewContent) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("config")));
    // The seed is shown with a failure so that the same series of delays can be drawn again.
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A flush of the three files takes a few milliseconds: the kills fall before, inside
    // and between the writes of the files.
    std::uniform_int_distribution<int> delay(0, 15000);
    std::map<QString, int> lastGeneration;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess child;
        child.start(ONDALIS_CONFIG_FLUSH_CHILD, {root.path()});
        ASSERT_TRUE(child.waitForStarted());
        // After the first flush all three files exist, which is why generation 1 is the least the
        // check below accepts.
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(30000)) << "the child never flushed";
        ASSERT_EQ(child.readLine(), QByteArray("flushed\n"));
        // The random moment of the kill, counted from the child's first flush.
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));

        // A new store for each round has nothing cached and reads what the killed child left on
        // disk.
        const auto store = Store(root.path());
        for (const QString& category : cCategories) {
            const int generation = store->ReadInteger(category, cState, cGeneration, -1);
            // Each category is judged by its own generation, since a kill between two files leaves
            // them one apart. A number lower than in the round before would mean that saved
            // content was lost.
            ASSERT_GE(generation, std::max(1, lastGeneration[category])) << category.toStdString();
            lastGeneration[category] = generation;
            for (int key = 0; key < cKeys; ++key)
                ASSERT_EQ(store->ReadString(category, Section(key), Key(key), QString()),
                          Value(generation, key))
                    << category.toStdString() << " key " << key;
            ASSERT_EQ(store->ReadPassword(category, cState, cSecret, QString()), Secret(generation));
        }
    }
}
