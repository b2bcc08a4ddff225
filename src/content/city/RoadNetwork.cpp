/*
 * Builds the road graph from the plan's grid, checks it and mirrors it as named scene objects.
 * FromPlan works in three passes that must keep their order: junction nodes, then the stretches
 * that link them, then the branches, which are read from the finished links. Nodes are referred to
 * by index throughout, so the node list may grow but must not be reordered.
 */
#include "content/city/RoadNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace titan {

int RoadNetwork::AddNode(const Vector3& p) {
    nodes.push_back({p, {}, -1});
    return static_cast<int>(nodes.size()) - 1;
}

void RoadNetwork::Link(int a, int b) {
    nodes[a].links.push_back(b);
    nodes[b].links.push_back(a);
}

RoadNetwork RoadNetwork::FromPlan(const CityPlan& plan, float spacing) {
    RoadNetwork net;
    // Keeps lane offsets 2 short of the road's edge.
    net.widthDistance = plan.halfRoad() - 2.0f;
    const size_t nx = plan.roadsX.size(), nz = plan.roadsZ.size();
    std::vector<int> at(nx * nz);
    for (size_t i = 0; i < nx; ++i)
        for (size_t j = 0; j < nz; ++j) {
            // Junctions are stored row by row: with nz = 3, i = 2 and j = 1 land in slot 7. As
            // they are added first, a junction's index equals its node's index.
            at[i * nz + j] = net.AddNode({plan.roadsX[i], 0.0f, plan.roadsZ[j]});
            net.nodes[at[i * nz + j]].junction = static_cast<int>(net.junctions.size());
            net.junctions.push_back({at[i * nz + j], {}});
        }
    auto stretch = [&](int from, int to) {
        // Copies, not references, because AddNode below can reallocate the node list.
        const Vector3 a = net.nodes[from].position, b = net.nodes[to].position;
        // Rounds up so that no piece is longer than the spacing, which must be positive: 100 at 24
        // gives 5 pieces of 20, with 4 new nodes. Coinciding ends still give one piece.
        const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / spacing)));
        std::vector<int> chain{from};
        for (int k = 1; k < pieces; ++k)
            chain.push_back(net.AddNode(glm::mix(a, b, static_cast<float>(k) / static_cast<float>(pieces))));
        chain.push_back(to);
        for (size_t k = 0; k + 1 < chain.size(); ++k)
            net.Link(chain[k], chain[k + 1]);
        net.stretches_.push_back(std::move(chain));
    };
    for (size_t i = 0; i < nx; ++i)
        for (size_t j = 0; j < nz; ++j) {
            if (j + 1 < nz) stretch(at[i * nz + j], at[i * nz + j + 1]);
            if (i + 1 < nx) stretch(at[i * nz + j], at[(i + 1) * nz + j]);
        }
    // Branches in compass order from north, clockwise, so "1" is the northward road where there is one.
    for (RoadJunction& j : net.junctions) {
        const Vector3 c = net.nodes[j.node].position;
        j.branches = net.nodes[j.node].links;
        std::sort(j.branches.begin(), j.branches.end(), [&](int a, int b) {
            auto bearing = [&](int n) {
                const Vector3 d = net.nodes[n].position - c;
                // With x before z, the angle is 0 along +z and 90 along +x. West comes out as -90
                // and is wrapped to 270, so it sorts last.
                const float deg = glm::degrees(std::atan2(d.x, d.z));
                return deg < 0.0f ? deg + 360.0f : deg;
            };
            return bearing(a) < bearing(b);
        });
    }
    return net;
}

// Searches outward from node 0. Nodes are marked when pushed, not when popped, so each is counted
// once even if several links lead to it. An empty graph counts as not connected.
bool RoadNetwork::Connected() const {
    if (nodes.empty()) return false;
    std::vector<bool> seen(nodes.size(), false);
    std::vector<int> open{0};
    seen[0] = true;
    size_t reached = 1;
    while (!open.empty()) {
        const int n = open.back();
        open.pop_back();
        for (int m : nodes[n].links)
            if (!seen[m]) {
                seen[m] = true;
                ++reached;
                open.push_back(m);
            }
    }
    return reached == nodes.size();
}

GameObject* RoadNetwork::CreateObjects(Scene& scene, Transform* parent) const {
    GameObject* root = scene.CreateObject(kRootName, parent);
    GameObject* junctionRoot = scene.CreateObject("Junctions", root->transform());
    for (size_t i = 0; i < junctions.size(); ++i) {
        GameObject* j = scene.CreateObject("Junction " + std::to_string(i), junctionRoot->transform());
        // Set before the branches are created, since moving the parent afterwards would carry them
        // along.
        j->transform()->SetPosition(nodes[junctions[i].node].position);
        for (size_t k = 0; k < junctions[i].branches.size(); ++k) {
            GameObject* branch = scene.CreateObject(std::to_string(k + 1), j->transform());
            branch->transform()->SetPosition(nodes[junctions[i].branches[k]].position);
        }
    }
    GameObject* roadRoot = scene.CreateObject("Roads", root->transform());
    for (size_t s = 0; s < stretches_.size(); ++s) {
        GameObject* road = scene.CreateObject("Road " + std::to_string(s), roadRoot->transform());
        road->transform()->SetPosition(nodes[stretches_[s].front()].position);
        // Chains include both ends, so a junction's position appears again in each road that meets
        // there.
        for (size_t k = 0; k < stretches_[s].size(); ++k) {
            GameObject* node = scene.CreateObject("Node " + std::to_string(k), road->transform());
            node->transform()->SetPosition(nodes[stretches_[s][k]].position);
        }
    }
    return root;
}

}  // namespace titan
