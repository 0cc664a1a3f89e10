#pragma once
// The analytics payloads of a level start and a level end. Plain data; json() is the compact JSON
// text the analytics service receives, members in declaration order, the base class's first.
#include <string>

struct Yandex {
    int level_number = 0;
    std::string level_name = "00_level";
    int level_count = 0;
    std::string level_diff = "normal";
    int level_loop = 0;
    int level_random = 0;
    std::string level_type = "normal";
    std::string game_mode = "classic";

    /// {"level_number":1,"level_name":"1_level",...} with no whitespace.
    std::string json() const;
};

struct Yandex_End : Yandex {
    std::string result = "????";
    int time = 0;
    int progress = 0;

    std::string json() const;
};
