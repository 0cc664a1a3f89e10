#pragma once
// The built-in player (--bot): plays through the pointer input only, as a person would.
#include <memory>

#include "platform/app/app.h"

/// A new bot for one run.
std::unique_ptr<jr::InputDriver> make_bot();
