#pragma once
// The object names the game's code tests. A contact or trigger handler knows what it met by the
// name of the other collider's scene object, compared exactly and case-sensitively, so these names
// serve as tags: each is written here once, and the code and the content script
// (tools/make_content.py reads this file) both take it from here.
//
//   if (other.name == tag::Kill) die();
#include <array>
#include <string_view>

namespace tag {

// NOTE: the content script finds each name by the pattern of these lines, one a line.
inline constexpr std::string_view Doska = "Doska";               // a board
inline constexpr std::string_view Mani = "Mani";                 // a coin
inline constexpr std::string_view Fuel = "Fuel";                 // a fuel pick-up
inline constexpr std::string_view Kill = "Kill";                 // a hazard's lethal trigger volume
inline constexpr std::string_view Rubin = "Rubin";               // a gem
inline constexpr std::string_view Lest = "Lest";                 // a step of the finish ladder
inline constexpr std::string_view GG = "GG";                     // the runner's collider that boxes meet
inline constexpr std::string_view LF = "LF";                     // the runner's collider that kicks
inline constexpr std::string_view GG_Trig = "GG_Trig *";         // the runner's front trigger volume
inline constexpr std::string_view GG_Trig_Back = "GG_Trig_Back"; // the runner's back trigger volume
inline constexpr std::string_view Ray = "Ray";                   // the surface a pad is drawn on
inline constexpr std::string_view Fig_A = "Fig_A";               // a figure of kind A
inline constexpr std::string_view Fig_B = "Fig_B";               // a figure of kind B
inline constexpr std::string_view box_Kill = "box_Kill";         // a lethal box
inline constexpr std::string_view Batut = "Batut";               // a bounce marker

/// One tag, and whether the shipped content must carry it (the others are given by code as it makes
/// its objects: a generator's spawns, or a behaviour naming its own object).
struct Entry {
    std::string_view name;
    bool in_content;
};

/// Every tag.
inline constexpr std::array kAll{
    Entry{Doska, false},  Entry{Mani, false},        Entry{Fuel, false},  Entry{Kill, true},
    Entry{Rubin, true},   Entry{Lest, true},         Entry{GG, true},     Entry{LF, true},
    Entry{GG_Trig, true}, Entry{GG_Trig_Back, true}, Entry{Ray, true},    Entry{Fig_A, false},
    Entry{Fig_B, false},  Entry{box_Kill, false},    Entry{Batut, false},
};

} // namespace tag
