// Values an operator may change without rebuilding the game.
#pragma once
#include <string>

namespace ostrel {

struct Settings {
    std::string web_address = "ostrelroad.example";
    std::string latest_version_address = "ostrelroad.example/latest";
    std::string contact_address = "keeper@ostrelroad.example";
};

}  // namespace ostrel
