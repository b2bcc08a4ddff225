/*
 * Fills a plan's prop list from its road grid, blocks and land bounds, without creating scene
 * objects. A planner made for a single run holds references to the caller's plan and random
 * generator, and works through roads, junctions, park and plaza blocks, then the land's edges.
 * List order matters beyond this code, because CityProps picks the tree model by counting trees in
 * it. All random draws share one sequence, so adding or removing a draw shifts the later ones.
 */
#include "content/city/CityPropLayout.h"

#include <cmath>

namespace titan {
namespace {

class PropPlanner {
public:
    PropPlanner(CityPlan& plan, std::mt19937& rng) : plan_(plan), rng_(rng) {}

    void Run() {
        Streets();
        Junctions();
        for (const BlockPlan& b : plan_.blocks) {
            if (b.kind == BlockKind::Park) Park(b);
            if (b.kind == BlockKind::Plaza) Plaza(b);
        }
        Edges();
    }

private:
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }
    void Add(PropKind kind, Vector3 at, float yaw, float scale = 1.0f) {
        plan_.props.push_back({kind, at, yaw, scale});
    }

    // Lamps at the kerb facing the road, a bin by every third; street trees between them on some sides.
    void Streets() {
        const float kerb = plan_.halfRoad() + 0.8f;
        const float treeLine = plan_.halfRoad() + 2.6f;
        auto stretch = [&](float from, float to, auto place) {
            int n = 0;
            // Starts 14 in from one junction and ends more than 13 short of the next. A stretch
            // from 0 to 100 gives 14, 40 and 66, with n at 0, 1 and 2; one of 27 or less gives
            // nothing.
            for (float t = from + 14.0f; t < to - 13.0f; t += 26.0f, ++n)
                place(t, n);
        };
        for (float x : plan_.roadsX)
            for (size_t j = 0; j + 1 < plan_.roadsZ.size(); ++j)
                for (float side : {-1.0f, 1.0f}) {
                    // Drawn once per side of a stretch, so that side gets its whole row of trees
                    // or none.
                    const bool trees = Chance(0.45f);
                    stretch(plan_.roadsZ[j], plan_.roadsZ[j + 1], [&](float z, int n) {
                        // The lamp's arm reaches along its own +z, so this yaw swings it over the
                        // road from either side.
                        Add(PropKind::StreetLamp, {x + side * kerb, 0.15f, z}, side < 0 ? 90.0f : -90.0f);
                        if (n % 3 == 1) Add(PropKind::Bin, {x + side * kerb, 0.15f, z + 1.5f}, 0.0f);
                        // Trees stand halfway between lamps and more than 12 short of the
                        // junction: on the 0 to 100 stretch the lamp at 66 still gets a tree at
                        // 79.
                        if (trees && z + 13.0f < plan_.roadsZ[j + 1] - 12.0f)
                            Add(PropKind::Tree, {x + side * treeLine, 0.15f, z + 13.0f}, Uniform(0, 360),
                                Uniform(0.8f, 1.1f));
                    });
                }
        for (float z : plan_.roadsZ)
            for (size_t i = 0; i + 1 < plan_.roadsX.size(); ++i)
                for (float side : {-1.0f, 1.0f}) {
                    const bool trees = Chance(0.45f);
                    stretch(plan_.roadsX[i], plan_.roadsX[i + 1], [&](float x, int n) {
                        Add(PropKind::StreetLamp, {x, 0.15f, z + side * kerb}, side < 0 ? 0.0f : 180.0f);
                        if (n % 3 == 1) Add(PropKind::Bin, {x + 1.5f, 0.15f, z + side * kerb}, 0.0f);
                        if (trees && x + 13.0f < plan_.roadsX[i + 1] - 12.0f)
                            Add(PropKind::Tree, {x + 13.0f, 0.15f, z + side * treeLine}, Uniform(0, 360),
                                Uniform(0.8f, 1.1f));
                    });
                }
    }

    // Two signal poles on opposite corners of every junction with three or more arms.
    void Junctions() {
        const float c = plan_.halfRoad() + 0.7f;
        for (size_t i = 0; i < plan_.roadsX.size(); ++i)
            for (size_t j = 0; j < plan_.roadsZ.size(); ++j) {
                // Grid corners count two arms, border junctions three and inner ones four, so a 3
                // by 3 grid gets ten poles at five junctions.
                const int arms =
                    (i > 0) + (i + 1 < plan_.roadsX.size()) + (j > 0) + (j + 1 < plan_.roadsZ.size());
                if (arms < 3) continue;
                const float x = plan_.roadsX[i], z = plan_.roadsZ[j];
                Add(PropKind::TrafficLight, {x - c, 0.15f, z - c}, 45.0f);
                Add(PropKind::TrafficLight, {x + c, 0.15f, z + c}, -135.0f);
            }
    }

    // Trees scattered off the two cross paths and the clearing in the middle; benches by the paths.
    void Park(const BlockPlan& b) {
        const CityRect inner = b.area.Inset(plan_.pavementWidth + 2.0f);
        const Vector2 c = inner.center();
        std::vector<Vector2> trees;
        // The cap on tries ends the loop even when the park cannot hold 55 trees at this spacing.
        for (int tries = 0; tries < 400 && trees.size() < 55; ++tries) {
            const Vector2 p(Uniform(inner.min.x, inner.max.x), Uniform(inner.min.y, inner.max.y));
            // The clear strip along both centre lines also keeps trunks off the benches, which
            // stand 2.6 from those lines.
            if (std::abs(p.x - c.x) < 4.5f || std::abs(p.y - c.y) < 4.5f || glm::length(p - c) < 22.0f)
                continue;
            bool crowded = false;
            for (const Vector2& q : trees)
                crowded = crowded || glm::length(p - q) < 6.5f;
            if (crowded) continue;
            trees.push_back(p);
            Add(PropKind::Tree, {p.x, 0.2f, p.y}, Uniform(0, 360), Uniform(0.9f, 1.4f));
        }
        for (float s : {-1.0f, 1.0f}) {
            Add(PropKind::Bench, {c.x + s * 24.0f, 0.2f, c.y + 2.6f}, 180.0f);
            Add(PropKind::Bench, {c.x + 2.6f, 0.2f, c.y + s * 24.0f}, -90.0f);
        }
    }

    void Plaza(const BlockPlan& b) {
        const CityRect inner = b.area.Inset(plan_.pavementWidth + 3.0f);
        const Vector2 c = inner.center();
        for (Vector2 d : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
            // With an inner size of 40 by 40 the corner trees stand 18 from the centre on both
            // axes, and the two beside each corner sit 7 further in along the sides, at 11.
            const Vector2 corner = c + d * (inner.size() * 0.5f - Vector2(2.0f));
            Add(PropKind::Tree, {corner.x, 0.15f, corner.y}, Uniform(0, 360), 1.2f);
            Add(PropKind::Tree, {corner.x - d.x * 7.0f, 0.15f, corner.y}, Uniform(0, 360), 1.0f);
            Add(PropKind::Tree, {corner.x, 0.15f, corner.y - d.y * 7.0f}, Uniform(0, 360), 1.0f);
        }
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 45.0f;
            const float r = glm::radians(a);
            // The yaw equals the angle on the ring, so seats face outward: k = 2 stands 9 along +x
            // and looks along +x.
            Add(PropKind::Bench, {c.x + std::sin(r) * 9.0f, 0.15f, c.y + std::cos(r) * 9.0f}, a);
        }
    }

    // Bollards along the quay, trees along the verges outside the ring road.
    void Edges() {
        for (float x = plan_.land.min.x + 4.0f; x < plan_.land.max.x - 3.0f; x += 8.0f)
            Add(PropKind::Bollard, {x, 0.15f, plan_.land.min.y + 0.8f}, 0.0f);
        const float verge = plan_.land.max.x - 3.5f;
        for (float z = plan_.land.min.y + 20.0f; z < plan_.land.max.y - 4.0f; z += 11.0f) {
            Add(PropKind::Tree, {verge, 0.1f, z}, Uniform(0, 360), Uniform(1.0f, 1.3f));
            // Mirrors the row above across x = 0, so it lies on the opposite verge when the land
            // is centred there.
            Add(PropKind::Tree, {-verge, 0.1f, z}, Uniform(0, 360), Uniform(1.0f, 1.3f));
        }
        for (float x = plan_.land.min.x + 6.0f; x < plan_.land.max.x - 4.0f; x += 11.0f)
            Add(PropKind::Tree, {x, 0.1f, plan_.land.max.y - 3.5f}, Uniform(0, 360), Uniform(1.0f, 1.3f));
    }

    CityPlan& plan_;
    std::mt19937& rng_;
};

}  // namespace

void CityPropLayout::Place(CityPlan& plan, std::mt19937& rng) {
    PropPlanner(plan, rng).Run();
}

}  // namespace titan
