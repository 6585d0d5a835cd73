// The room's crowd: Detour's dtCrowd (recastnavigation 1.5.1, the version the game is built against),
// carried into the game so that its velocity planning can use VelocitySampler, which gives the
// library's answers bit for bit at a fraction of the cost. Apart from that swap, the debug hooks and
// the unused grid sampling being left out, the neighbour grid being NavProximityGrid (same answers,
// faster), and the names, the code is the library's; agents, their parameters, corridors, boundaries
// and the path queue are still the library's own.
//
// Copyright (c) 2009-2010 Mikko Mononen memon@inside.org
//
// This software is provided 'as-is', without any express or implied
// warranty.  In no event will the authors be held liable for any damages
// arising from the use of this software.
// Permission is granted to anyone to use this software for any purpose,
// including commercial applications, and to alter it and redistribute it
// freely, subject to the following restrictions:
// 1. The origin of this software must not be misrepresented; you must not
//    claim that you wrote the original software. If you use this software
//    in a product, an acknowledgment in the product documentation would be
//    appreciated but is not required.
// 2. Altered source versions must be plainly marked as such, and must not be
//    misrepresented as being the original software.
// 3. This notice may not be removed or altered from any source distribution.
//
// Altered for Pomelu: see above.

#pragma once

#include <DetourCrowd.h>

#include "platform/nav/NavProximityGrid.h"
#include "platform/nav/VelocitySampler.h"

namespace pomelu {

class NavCrowd {
public:
    NavCrowd() = default;
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // May be called more than once to purge and re-initialise the crowd.
    bool init(int maxAgents, float maxAgentRadius, dtNavMesh* nav);

    void setObstacleAvoidanceParams(int idx, const dtObstacleAvoidanceParams* params);
    const dtObstacleAvoidanceParams* getObstacleAvoidanceParams(int idx) const;

    // Agents in the pool may not be in use: check dtCrowdAgent::active.
    const dtCrowdAgent* getAgent(int idx);
    dtCrowdAgent* getEditableAgent(int idx);
    int getAgentCount() const;

    // The agent is placed on the mesh; -1 when the pool is full.
    int addAgent(const float* pos, const dtCrowdAgentParams* params);
    void updateAgentParameters(int idx, const dtCrowdAgentParams* params);
    void removeAgent(int idx);

    // Processed at the next update().
    bool requestMoveTarget(int idx, dtPolyRef ref, const float* pos);
    bool requestMoveVelocity(int idx, const float* vel);
    bool resetMoveTarget(int idx);

    int getActiveAgents(dtCrowdAgent** agents, int maxAgents);

    // Steering and positions of all agents for dt seconds (dt > 0).
    void update(float dt);

    const dtQueryFilter* getFilter(int i) const {
        return (i >= 0 && i < DT_CROWD_MAX_QUERY_FILTER_TYPE) ? &m_filters[i] : nullptr;
    }
    dtQueryFilter* getEditableFilter(int i) { return (i >= 0 && i < DT_CROWD_MAX_QUERY_FILTER_TYPE) ? &m_filters[i] : nullptr; }
    const float* getQueryHalfExtents() const { return m_agentPlacementHalfExtents; }
    int getVelocitySampleCount() const { return m_velocitySampleCount; }
    const dtNavMeshQuery* getNavMeshQuery() const { return m_navquery; }

private:
    void updateTopologyOptimization(dtCrowdAgent** agents, int nagents, float dt);
    void updateMoveRequest(float dt);
    void checkPathValidity(dtCrowdAgent** agents, int nagents, float dt);
    int getAgentIndex(const dtCrowdAgent* agent) const { return (int)(agent - m_agents); }
    bool requestMoveTargetReplan(int idx, dtPolyRef ref, const float* pos);
    bool setMoveTarget(int idx, dtPolyRef ref, const float* pos, bool replan);
    void purge();

    int m_maxAgents = 0;
    dtCrowdAgent* m_agents = nullptr;
    dtCrowdAgent** m_activeAgents = nullptr;
    dtCrowdAgentAnimation* m_agentAnims = nullptr;
    dtPathQueue m_pathq;
    dtObstacleAvoidanceParams m_obstacleQueryParams[DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS] = {};
    VelocitySampler m_obstacleQuery;
    NavProximityGrid m_grid;
    dtPolyRef* m_pathResult = nullptr;
    int m_maxPathResult = 0;
    float m_agentPlacementHalfExtents[3] = {};
    dtQueryFilter m_filters[DT_CROWD_MAX_QUERY_FILTER_TYPE];
    float m_maxAgentRadius = 0;
    int m_velocitySampleCount = 0;
    dtNavMeshQuery* m_navquery = nullptr;
};

}  // namespace pomelu
