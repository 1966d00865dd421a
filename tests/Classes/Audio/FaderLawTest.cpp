/*
 * Checks the conversion between decibels and fader position at fixed points in both directions,
 * then as a round trip over the range, and the plain amplitude factors beside it. Position 1 is
 * the top gain and position 0 is silence.
 */
#include "Classes/Audio/FaderLaw.h"

#include <gtest/gtest.h>

TEST(FaderLaw, PointsOfTheLaw) {
    struct Case {
        float db, topGain, scale;
    };
    // A top gain divides the plain positions by that of the top: 10 dB lies at 1.25, so -20 dB
    // moves from 0.5 to 0.5 / 1.25 = 0.4.
    const Case cases[] = {
        {-200, 0, 0},     {-60, 0, 0.03f}, {-40, 0, 0.15f}, {-30, 0, 0.3f},  {-20, 0, 0.5f},
        {0, 0, 1},        {-130, 0, 0.015f}, {-50, 0, 0.09f}, {-35, 0, 0.225f}, {-25, 0, 0.4f},
        {-10, 0, 0.75f},  {10, 0, 1.25f},  {10, 10, 1},     {0, 10, 0.8f},   {-20, 10, 0.4f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DBToScale(c.db, c.topGain), c.scale, 1e-6) << c.db << " dB, top " << c.topGain;
        EXPECT_NEAR(ScaleToDB(c.scale, c.topGain), c.db, 1e-4) << c.scale << ", top " << c.topGain;
    }
    // Everything below -200 dB lands on position 0, so the way back from 0 can only give -200.
    EXPECT_EQ(DBToScale(-300, 0), 0);
    EXPECT_EQ(DBToScale(-200, 10), 0);
    EXPECT_NEAR(ScaleToDB(0, 0), -200, 1e-4);
}

TEST(FaderLaw, InverseAcrossTheRange) {
    // The tolerance is wider here because the lowest stretch squeezes 140 dB into 0.03 of travel,
    // which magnifies float rounding.
    for (float topGain : {0.0f, 6.0f, 12.0f})
        for (float db = -199; db <= topGain; db += 0.5f)
            EXPECT_NEAR(ScaleToDB(DBToScale(db, topGain), topGain), db, 2e-3) << db << " top " << topGain;
}

TEST(FaderLaw, LinearFactors) {
    EXPECT_NEAR(DBToLinear(0), 1, 1e-7);
    EXPECT_NEAR(DBToLinear(-20), 0.1, 1e-7);
    EXPECT_NEAR(DBToLinear(6), 1.9952623, 1e-6);
    // -999 stands for silence in both directions; -300 dB is still a real factor, 10^(-300/20) =
    // 1e-15.
    EXPECT_EQ(DBToLinear(-999), 0);
    EXPECT_EQ(DBToLinear(-2000), 0);
    EXPECT_NEAR(DBToLinear(-300), 1e-15, 1e-20);
    EXPECT_NEAR(LinearToDB(1), 0, 1e-6);
    EXPECT_NEAR(LinearToDB(0.5f), -6.0206, 1e-4);
    EXPECT_EQ(LinearToDB(0), -999);
}
