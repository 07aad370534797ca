#pragma once
// The persistent ad layer. Gameplay components look it up by type once and test it before
// each use; its formats and reward callback come with the ad layer itself.
#include "engine/core/Behaviour.h"

class Ads_Manager : public engine::Behaviour {};
