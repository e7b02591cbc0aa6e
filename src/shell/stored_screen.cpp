#include "shell/stored_screen.h"

#include "common/file_error.h"
#include "persist/files.h"
#include "shell/console.h"

namespace ostrel {

struct StoredScreenEntry {
    int number;
    std::string_view bytes;
    std::string_view reading;
};
// Generated at build time from content/screens.
extern const StoredScreenEntry kStoredScreens[];
extern const size_t kStoredScreenCount;

std::string_view stored_screen_image(int number) {
    for (size_t i = 0; i < kStoredScreenCount; ++i)
        if (kStoredScreens[i].number == number) return kStoredScreens[i].bytes;
    return {};
}

std::string_view stored_screen_reading(int number) {
    for (size_t i = 0; i < kStoredScreenCount; ++i)
        if (kStoredScreens[i].number == number) return kStoredScreens[i].reading;
    return {};
}

void show_stored_screen(Console& con, Files& files, int number) {
    auto image = stored_screen_image(number);
    if (image.empty()) return;
    const std::string tmp = "SCN.TMP";
    files.write_scratch(tmp, image);
    auto back = files.read(tmp);
    files.remove(tmp);
    if (!back) throw FileError(kErrNotFound, tmp, 0, "File not found");
    con.show_image(*back, stored_screen_reading(number));
}

}  // namespace ostrel
