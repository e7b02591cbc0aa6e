#include "shell/stored_screen.h"

#include "shell/console.h"

namespace ostrel {

struct StoredScreenEntry {
    int number;
    std::string_view bytes;
};
// Generated at build time from content/screens.
extern const StoredScreenEntry kStoredScreens[];
extern const size_t kStoredScreenCount;

std::string_view stored_screen_image(int number) {
    for (size_t i = 0; i < kStoredScreenCount; ++i)
        if (kStoredScreens[i].number == number) return kStoredScreens[i].bytes;
    return {};
}

void show_stored_screen(Console& con, int number) {
    auto image = stored_screen_image(number);
    if (image.empty()) return;
    // Shown straight from memory: a file in the game directory would be one every game
    // started there shares.
    con.show_image(image);
}

}  // namespace ostrel
