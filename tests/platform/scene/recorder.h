#pragma once
// Test helpers: a behaviour that records every lifecycle call into a shared list.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace jr::test {

// The static inside an inline function is one object for the whole program, even when several
// source files include it.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

class Recorder : public Behaviour {
  public:
    // Read at each call, so a change affects only later entries.
    std::string tag = "r";
    void on_create() override { calls().push_back(tag + ".create"); }
    void on_enable() override { calls().push_back(tag + ".enable"); }
    void on_start() override { calls().push_back(tag + ".start"); }
    void on_physics_step() override { calls().push_back(tag + ".step"); }
    void on_frame() override { calls().push_back(tag + ".frame"); }
    void on_late_frame() override { calls().push_back(tag + ".late"); }
    void on_disable() override { calls().push_back(tag + ".disable"); }
    void on_destroy() override { calls().push_back(tag + ".destroy"); }
    void on_quit() override { calls().push_back(tag + ".quit"); }
};

} // namespace jr::test
