/*
 * Builds a scene, creates one object and runs a single frame, so it fails only on a build error or
 * crash.
 */
#include <gtest/gtest.h>
#include "platform/scene/scene.h"
TEST(Smoke, Builds) { jr::Scene s; s.create("a"); s.frame(1/60.f); }
