/*
 * Checks which settings of the platform and display variables make MissingDisplayText return an
 * empty text, and which make it say that no display was found, by running one table of cases
 * through it.
 */
#include "GUI/MainWindow/DisplayCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayCheckTest, TheChosenPlatformNeedsItsDisplay) {
    struct TCase {
        const char* Platform;
        const char* Display;
        const char* WaylandDisplay;
        bool Found;
    };
    const TCase cases[] = {
        {"", "", "", false},
        {"", ":0", "", true},
        {"", "", "wayland-0", true},
        {"xcb", "", "wayland-0", false},
        {"xcb", ":1", "", true},
        {"wayland", ":0", "", false},
        {"wayland-egl", "", "wayland-0", true},
        {"xcb;offscreen", "", "", false},
        {"offscreen", "", "", true},
        {"minimal", "", "", true},
    };
    for (const TCase& c : cases) {
        QProcessEnvironment environment;
        // Empty entries in the table are left unset and not inserted as empty values, so {"xcb",
        // "", "wayland-0"} builds an environment of just two variables.
        for (const auto& [name, value] :
             {std::pair{"QT_QPA_PLATFORM", c.Platform}, std::pair{"DISPLAY", c.Display},
              std::pair{"WAYLAND_DISPLAY", c.WaylandDisplay}})
            if (*value)
                environment.insert(name, value);
        const QString text = MissingDisplayText(environment);
        EXPECT_EQ(text.isEmpty(), c.Found) << c.Platform << " / " << c.Display << " / " << c.WaylandDisplay;
        if (!c.Found) {
            EXPECT_TRUE(text.contains("No graphical display"));
        }
    }
}

} // namespace
