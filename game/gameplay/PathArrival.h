#pragma once
// The arrival test the walking copies and the hostile follower share: no path being
// computed, the remaining distance within the stopping distance, and either no path or a
// velocity of exactly zero.
namespace engine {
class NavMeshAgent;
}

bool HasArrivedOnPath(const engine::NavMeshAgent& agent);
