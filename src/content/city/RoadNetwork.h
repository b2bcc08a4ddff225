#pragma once

#include <string>
#include <vector>

#include "content/city/CityPlan.h"

namespace titan {

class GameObject;
class Scene;
class Transform;

struct RoadNode {
    Vector3 position{0.0f};
    std::vector<int> links;  // neighbouring nodes, both ways
    int junction = -1;       // index into junctions, or -1 on a plain stretch
};

struct RoadJunction {
    int node = -1;
    // branches[k] is the first node of the branch named k + 1 ("1", "2", ...).
    std::vector<int> branches;
};

// The road-node graph of a city, for the traffic: a node at every junction and nodes along the
// stretches between them, at most `spacing` apart. Every road is two-way; widthDistance is the half
// width that lane offsets may use.
class RoadNetwork {
public:
    static constexpr const char* kRootName = "RoadNetwork";

    static RoadNetwork FromPlan(const CityPlan& plan, float spacing = 24.0f);

    std::vector<RoadNode> nodes;
    std::vector<RoadJunction> junctions;
    float widthDistance = 5.0f;

    // Every node reachable from the first.
    bool Connected() const;
    // "RoadNetwork" with "Junctions" (each "Junction i" holding its branches "1".."n") and "Roads"
    // (each stretch "Road i" holding its nodes "Node 0".. in order from one junction to the next).
    GameObject* CreateObjects(Scene& scene, Transform* parent) const;

private:
    int AddNode(const Vector3& p);
    void Link(int a, int b);
    std::vector<std::vector<int>> stretches_;  // node chains between junctions, ends included
};

}  // namespace titan
