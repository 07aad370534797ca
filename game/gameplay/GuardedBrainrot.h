#pragma once
#include "engine/core/Behaviour.h"

// Marks a guarded brainrot object; it carries no data.
class GuardedBrainrot : public engine::Behaviour {};
