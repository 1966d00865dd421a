/*
 * Splits the project version at its dots and checks that the program reports the same numbers and
 * joins them into its short and long version texts.
 */
#include "Classes/Instance/VersionInfo.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

// The build gives the project's version to the program and, as ONDALIS_PROJECT_VERSION,
// to this test.
TEST(VersionInfo, TheProjectVersionInItsTextForms) {
    const QStringList parts = QStringLiteral(ONDALIS_PROJECT_VERSION).split(u'.');
    ASSERT_GE(parts.size(), 3);
    // A version of three parts, such as 1.2.3, counts as build 0.
    const QString build = parts.size() > 3 ? parts[3] : QStringLiteral("0");
    // No version part is negative, so an output that GetExeVersion leaves unset cannot match by
    // chance.
    int major = -1, minor = -1, release = -1, buildNumber = -1;
    ASSERT_TRUE(GetExeVersion(major, minor, release, buildNumber));
    EXPECT_EQ(QString::number(major), parts[0]);
    EXPECT_EQ(QString::number(minor), parts[1]);
    EXPECT_EQ(QString::number(release), parts[2]);
    EXPECT_EQ(QString::number(buildNumber), build);

    const QString majorMinor = parts[0] + "." + parts[1];
    EXPECT_EQ(GetVersionString(false, false), majorMinor);
    EXPECT_EQ(GetVersionString(true, false), majorMinor + "." + parts[2]);
    EXPECT_EQ(GetVersionString(false, true), majorMinor) << "the build needs the release";
    EXPECT_EQ(GetVersionString(true, true), majorMinor + "." + parts[2] + " Build " + build);
}
