/*
 * Turns a seed into a complete CityPlan: it lays out road lines, cuts the land between them into
 * blocks, gives each block a use and fills the blocks with buildings and landmarks. Later steps
 * derive props, walking routes, placement points and camera views from what earlier steps stored.
 * The steps share one plan and one random generator, held by a planner object that serves a single
 * run. The static queries at the end scan the solid boxes of any plan, and the planner itself
 * calls them on its part-built plan while it places points and cameras.
 */
#include "content/city/CityLayout.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/city/CityPropLayout.h"

namespace titan {
namespace {

// Random choices are drawn from rng_ in sequence, so adding, removing or moving one draw shifts
// the choices after it and gives an existing seed a different city.
class Planner {
public:
    explicit Planner(uint32_t seed) : rng_(seed) { plan_.seed = seed; }

    // The order matters: blocks need the road lines, and Positions and Stations measure against
    // buildings and landmarks, which must already be in the plan. The plan is moved out at the
    // end, so a Planner can run once only.
    CityPlan Run() {
        plan_.land = {{-CityLayout::kHalfWidth, CityLayout::kSouthEdge},
                      {CityLayout::kHalfWidth, CityLayout::kNorthEdge}};
        // The harbour ends at the same z where the land begins, so the two rectangles meet at the
        // quay without a gap.
        plan_.water = {{-900.0f, -900.0f}, {900.0f, CityLayout::kSouthEdge}};
        // With 14 m roads this is 7 + 7 = 14, which puts the outer centre lines at x -226 and 226
        // and at z -176 and 226, with the full road width still on land.
        const float edge = plan_.halfRoad() + 7.0f;  // a verge outside the outer roads
        plan_.roadsX = Lines(-CityLayout::kHalfWidth + edge, CityLayout::kHalfWidth - edge);
        plan_.roadsZ = Lines(CityLayout::kSouthEdge + edge, CityLayout::kNorthEdge - edge);
        Blocks();
        for (size_t i = 0; i < plan_.blocks.size(); ++i)
            FillBlock(static_cast<int>(i));
        CityPropLayout::Place(plan_, rng_);
        Walkways();
        Positions();
        Stations();
        return std::move(plan_);
    }

private:
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    // Needs n of at least 1. The distribution includes both ends, hence n - 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

    // Road centre lines from a to b: blocks of 66 to 100 m between them.
    std::vector<float> Lines(float a, float b) {
        const float span = b - a;
        // With the present land size, 452 / 84 = 5.4 and 402 / 84 = 4.8 both round to 5 gaps, so
        // there are six roads each way and 25 blocks. The minimum of 3 keeps a grid even on much
        // smaller land.
        const int gaps = std::max(3, static_cast<int>(std::lround(span / 84.0f)));
        std::vector<float> widths;
        float sum = 0.0f;
        for (int i = 0; i < gaps; ++i) {
            widths.push_back(Uniform(0.8f, 1.2f));
            sum += widths.back();
        }
        // Each gap gets its random weight's share of the span. A weight of 1.0 in a sum of 5.0
        // gives 452 / 5 = 90.4 m.
        std::vector<float> lines{a};
        for (float w : widths)
            lines.push_back(lines.back() + w / sum * span);
        // The running sum gathers rounding error, so the last line is pinned to the exact end.
        lines.back() = b;
        return lines;
    }

    // Cuts out the ground between neighbouring road edges, column by column, then hands out the
    // special uses. A block's index in plan_.blocks is its identity from here on, so the list must
    // not be reordered.
    void Blocks() {
        const float h = plan_.halfRoad();
        for (size_t i = 0; i + 1 < plan_.roadsX.size(); ++i)
            for (size_t j = 0; j + 1 < plan_.roadsZ.size(); ++j) {
                BlockPlan b;
                b.area = {{plan_.roadsX[i] + h, plan_.roadsZ[j] + h},
                          {plan_.roadsX[i + 1] - h, plan_.roadsZ[j + 1] - h}};
                b.column = static_cast<int>(i);
                b.row = static_cast<int>(j);
                plan_.blocks.push_back(b);
            }
        // The plaza is the block nearest the middle; downtown and the spire sit one block away.
        auto nearest = [this](Vector2 p, auto accept) {
            // Only blocks still marked Buildings are considered, so a block that has been given
            // another use can't be picked twice and earlier calls have first choice. The result is
            // -1 when nothing qualifies.
            int best = -1;
            float bestD = 1e9f;
            for (size_t i = 0; i < plan_.blocks.size(); ++i) {
                const float d = glm::length(plan_.blocks[i].area.center() - p);
                if (plan_.blocks[i].kind == BlockKind::Buildings && accept(plan_.blocks[i]) && d < bestD) {
                    bestD = d;
                    best = static_cast<int>(i);
                }
            }
            return best;
        };
        auto any = [](const BlockPlan&) { return true; };
        const int plaza = nearest(Vector2(0.0f, 20.0f), any);
        plan_.blocks[plaza].kind = BlockKind::Plaza;
        const Vector2 plazaAt = plan_.blocks[plaza].area.center();
        const float angle = Uniform(0.0f, 6.2832f);
        // 90 m is about one block pitch, so the nearest free block tends to be a neighbour of the
        // plaza. downtown_ stays at this exact point and is not moved to the centre of the chosen
        // block.
        downtown_ = plazaAt + Vector2(std::cos(angle), std::sin(angle)) * 90.0f;
        spireBlock_ = nearest(downtown_, any);
        plan_.blocks[spireBlock_].kind = BlockKind::Landmark;
        // The dome hall stands across town from the spire, looking over the harbour if it can.
        domeBlock_ = nearest(Vector2(-downtown_.x, -120.0f), [](const BlockPlan& b) { return b.row <= 1; });
        if (domeBlock_ >= 0) plan_.blocks[domeBlock_].kind = BlockKind::Landmark;
        // Parks: about one block in eight, never two side by side.
        const int parks = std::max(3, static_cast<int>(plan_.blocks.size()) / 8);
        // The try limit ends the loop when the random picks keep hitting blocks that are taken or
        // next to a park, so a city may end up with fewer parks than asked for.
        for (int tries = 0, made = 0; made < parks && tries < 200; ++tries) {
            BlockPlan& b = plan_.blocks[Pick(static_cast<int>(plan_.blocks.size()))];
            if (b.kind != BlockKind::Buildings) continue;
            // A column and row difference adding up to 1 means a shared side. Diagonal neighbours
            // add up to 2 and are allowed.
            bool besidePark = false;
            for (const BlockPlan& o : plan_.blocks)
                if (o.kind == BlockKind::Park && std::abs(o.column - b.column) + std::abs(o.row - b.row) == 1)
                    besidePark = true;
            if (besidePark) continue;
            b.kind = BlockKind::Park;
            ++made;
        }
    }

    // Building ground is the block without its pavement strip. Landmark blocks share one kind, so
    // the stored spire index tells the spire from the dome hall, and parks add no solids here.
    void FillBlock(int index) {
        const BlockPlan& block = plan_.blocks[index];
        const CityRect inner = block.area.Inset(plan_.pavementWidth);
        switch (block.kind) {
            case BlockKind::Buildings:
                Buildings(inner);
                break;
            case BlockKind::Landmark:
                Landmark(index == spireBlock_ ? LandmarkKind::Spire : LandmarkKind::DomeHall, inner);
                break;
            case BlockKind::Plaza:
                Landmark(LandmarkKind::Monument, inner);
                break;
            case BlockKind::Park:
                break;
        }
    }

    // Splits the block into 2 or 3 lots a side with service alleys between them.
    void Buildings(const CityRect& inner) {
        const Vector2 size = inner.size();
        // The z side gets three lots only when the x side has two, so a block holds at most six.
        const int nx = size.x > 66.0f ? 3 : 2;
        const int nz = (size.y > 66.0f && nx == 2) ? 3 : 2;
        const float alley = 3.0f;
        auto cuts = [this](float a, float b, int n) {
            // Inner cuts move by up to 8% of the side: on a 60 m side the middle cut falls between
            // 25.2 and 34.8 m. Even with three lots, neighbouring cuts stay at least 17% of the
            // side apart, so they can't cross.
            std::vector<float> c{a};
            for (int i = 1; i < n; ++i)
                c.push_back(a + (b - a) * (static_cast<float>(i) / n + Uniform(-0.08f, 0.08f)));
            c.push_back(b);
            return c;
        };
        const std::vector<float> xs = cuts(inner.min.x, inner.max.x, nx);
        const std::vector<float> zs = cuts(inner.min.y, inner.max.y, nz);
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j) {
                // Each lot gives up half an alley, 1.5 m, on sides facing another lot, while sides
                // on the pavement keep their full extent.
                CityRect lot{{xs[i] + (i > 0 ? alley * 0.5f : 0.0f), zs[j] + (j > 0 ? alley * 0.5f : 0.0f)},
                             {xs[i + 1] - (i + 1 < nx ? alley * 0.5f : 0.0f),
                              zs[j + 1] - (j + 1 < nz ? alley * 0.5f : 0.0f)}};
                // Now and then a lot stays open: a car park or a yard breaks the street wall.
                if (Chance(0.06f)) continue;
                Building(lot);
            }
    }

    // Rounds to whole storeys, with one as the minimum: 10 m is 2.86 storeys, so it becomes 3 x
    // 3.5 = 10.5 m.
    static float Floors(float metres) { return std::max(1.0f, std::round(metres / kFloor)) * kFloor; }

    // Chooses height from the distance to downtown_, then the footprint, then a shape that height
    // and footprint allow, and last the facade style. Parts of one building meet at shared faces
    // and do not overlap.
    void Building(const CityRect& lot) {
        BuildingPlan b;
        b.lot = lot;
        const float d = glm::length(lot.center() - downtown_);
        // Squaring t makes the skyline fall off quickly: the limit is 140 m at downtown_, 20 + 120
        // x 0.25 = 50 m at 140 m away, and 20 m from 280 m outwards.
        const float t = std::clamp(1.0f - d / 280.0f, 0.0f, 1.0f);
        const float maxHeight = 20.0f + 120.0f * t * t;
        const float height = Floors(std::max(10.0f, Uniform(0.45f, 1.0f) * maxHeight));
        // Whole window bays across every face, so the facade texture ends on a wall edge.
        const Vector2 room = lot.size() - Vector2(Uniform(0.0f, 2.0f), Uniform(0.0f, 2.0f));
        // A 25 m side holds 7 whole bays and becomes 24.5 m. Two bays, 7 m, is the smallest side.
        const Vector2 foot(std::max(kBay * 2.0f, std::floor(room.x / kBay) * kBay),
                           std::max(kBay * 2.0f, std::floor(room.y / kBay) * kBay));
        const Vector2 c = lot.center();
        auto part = [](Vector2 at, Vector2 size, float bottom, float top) {
            return BuildingPart{Vector3(at.x, (bottom + top) * 0.5f, at.y),
                                Vector3(size.x, top - bottom, size.y)};
        };
        // One draw serves both tests below. Above 45 m, half the buildings become podiums and the
        // next 30% stepped; between 24 and 45 m, 80% are stepped; the rest go on to the L or box
        // test.
        const float pick = Uniform(0.0f, 1.0f);
        if (height > 45.0f && pick < 0.5f) {
            b.shape = BuildingShape::Podium;
            const float podium = 3.0f * kFloor;
            // Taking off two bays sets the tower back by one bay on each side. On a footprint of
            // only two bays the minimum wins and there is no setback on that side.
            const Vector2 tower = glm::max(foot - Vector2(2.0f * kBay), Vector2(2.0f * kBay));
            b.parts.push_back(part(c, foot, 0.0f, podium));
            b.parts.push_back(part(c, tower, podium, height));
        } else if (height > 24.0f && pick < 0.8f) {
            b.shape = BuildingShape::Stepped;
            // Rounding again keeps the step on a storey line. A height above 24 m has at least 7
            // storeys, so the lower part, at most three quarters of it, always ends below the top.
            const float lower = Floors(height * Uniform(0.5f, 0.75f));
            const Vector2 upper = glm::max(foot - Vector2(kBay * 2.0f), Vector2(2.0f * kBay));
            b.parts.push_back(part(c, foot, 0.0f, lower));
            b.parts.push_back(part(c, upper, lower, height));
        } else if (foot.x >= 6.0f * kBay && foot.y >= 6.0f * kBay && Chance(0.5f)) {
            // An L: one wing along the front, a taller one down the side.
            b.shape = BuildingShape::LShape;
            const Vector2 lo = c - foot * 0.5f;
            // At least 6 bays a side leaves both wings two bays or more: 6 x 0.45 = 2.7, cut down
            // to 2 bays or 7 m.
            const float wingX = std::floor(foot.x * 0.45f / kBay) * kBay;
            const float wingZ = std::floor(foot.y * 0.45f / kBay) * kBay;
            const bool flip = Chance(0.5f);
            const float zFront = flip ? lo.y + foot.y - wingZ * 0.5f : lo.y + wingZ * 0.5f;
            b.parts.push_back(part({c.x, zFront}, {foot.x, wingZ}, 0.0f, Floors(height * 0.7f)));
            // The side wing takes only the depth left by the front wing, so the boxes touch
            // without overlapping. With a depth of 21 m, the front wing takes 7 m and the side
            // wing 14 m. The flip swaps which end the front wing stands at.
            const float restZ = foot.y - wingZ;
            const float zSide = flip ? lo.y + restZ * 0.5f : lo.y + wingZ + restZ * 0.5f;
            b.parts.push_back(part({lo.x + wingX * 0.5f, zSide}, {wingX, restZ}, 0.0f, height));
        } else {
            b.shape = BuildingShape::Box;
            b.parts.push_back(part(c, foot, 0.0f, height));
        }
        // Glass towers downtown, offices and flats in between, brick and stucco at the edges.
        static const int kTall[] = {0, 4, 0, 1};
        static const int kMid[] = {0, 1, 3, 1, 2};
        static const int kLow[] = {2, 3, 2, 1, 3};
        if (height > 60.0f)
            b.style = kTall[Pick(4)];
        else if (height > 26.0f)
            b.style = kMid[Pick(5)];
        else
            b.style = kLow[Pick(5)];
        // One shade sets the overall brightness and a small change per channel shifts the hue.
        // Channels range from about 0.77 to 1.12, so they may exceed 1.
        const float shade = Uniform(0.82f, 1.08f);
        b.tint = Color(shade * Uniform(0.94f, 1.04f), shade * Uniform(0.94f, 1.04f),
                       shade * Uniform(0.94f, 1.04f), 1.0f);
        plan_.buildings.push_back(std::move(b));
    }

    void Landmark(LandmarkKind kind, const CityRect& inner) {
        LandmarkPlan l;
        l.kind = kind;
        const Vector2 c = inner.center();
        l.position = Vector3(c.x, 0.0f, c.y);
        // Solids stand on the ground, centred on the landmark, so they may overlap each other. The
        // queries below take the highest or nearest box, so overlap does no harm.
        auto solid = [&l](Vector3 size) {
            l.solids.push_back(BuildingPart{Vector3(l.position.x, size.y * 0.5f, l.position.z), size});
        };
        switch (kind) {
            case LandmarkKind::Spire:
                l.height = Uniform(190.0f, 230.0f);
                l.radius = 9.0f;
                // The solid stops at 80% of the height, so for a 200 m spire RoofAt reports 160 m.
                solid({18.0f, l.height * 0.8f, 18.0f});
                solid({30.0f, 12.0f, 30.0f});  // the base hall
                break;
            case LandmarkKind::DomeHall:
                // For a 60 m wide site the radius is 21 m, the height 33.6 m, and the solid about
                // 45.8 m wide and 25.2 m high.
                l.radius = std::min(inner.size().x, inner.size().y) * 0.35f;
                l.height = l.radius * 1.6f;
                // Wide enough to take in the colonnade round the drum.
                solid({l.radius * 1.8f + 8.0f, l.height * 0.75f, l.radius * 1.8f + 8.0f});
                break;
            case LandmarkKind::Monument:
                l.height = 34.0f;
                l.radius = 4.0f;
                solid({8.0f, 3.0f, 8.0f});
                solid({3.0f, l.height, 3.0f});
                break;
        }
        plan_.landmarks.push_back(std::move(l));
    }

    // Each loop runs along the middle of its block's pavement, 2 m in from the road edge, and
    // lists four corners without repeating the first.
    void Walkways() {
        const float inset = plan_.pavementWidth * 0.5f;
        for (const BlockPlan& b : plan_.blocks) {
            const CityRect r = b.area.Inset(inset);
            plan_.walkways.push_back({Vector3(r.min.x, 0, r.min.y), Vector3(r.max.x, 0, r.min.y),
                                      Vector3(r.max.x, 0, r.max.y), Vector3(r.min.x, 0, r.max.y)});
        }
        // At every junction arm, a crossing joins the two pavement corners facing each other.
        const float h = plan_.halfRoad() + inset;
        for (size_t i = 0; i < plan_.roadsX.size(); ++i)
            for (size_t j = 0; j < plan_.roadsZ.size(); ++j) {
                const float x = plan_.roadsX[i], z = plan_.roadsZ[j];
                for (float s : {-1.0f, 1.0f}) {
                    // An arm exists only if there is another road further along that way, so the
                    // outer junctions get no crossing over the stub towards the land's edge.
                    const bool zArm = s < 0 ? j > 0 : j + 1 < plan_.roadsZ.size();
                    const bool xArm = s < 0 ? i > 0 : i + 1 < plan_.roadsX.size();
                    if (zArm)
                        plan_.crossings.push_back(
                            {Vector3(x - h, 0, z + s * h), Vector3(x + h, 0, z + s * h)});
                    if (xArm)
                        plan_.crossings.push_back(
                            {Vector3(x + s * h, 0, z - h), Vector3(x + s * h, 0, z + h)});
                }
            }
    }

    // Start points first (plaza, parks, junctions near the middle), then the rest of the roads.
    void Positions() {
        std::vector<Vector2> starts;
        for (const BlockPlan& b : plan_.blocks) {
            const CityRect inner = b.area.Inset(plan_.pavementWidth);
            const Vector2 c = inner.center();
            if (b.kind == BlockKind::Plaza) {
                // Four points on the diagonals keep clear of the monument in the middle: with a 70
                // m site they lie 21 m out along each axis.
                const float r = std::min(inner.size().x, inner.size().y) * 0.3f;
                for (Vector2 d : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
                    starts.push_back(c + d * r);
            } else if (b.kind == BlockKind::Park) {
                starts.push_back(c);
            }
        }
        std::vector<Vector2> junctions;
        for (float x : plan_.roadsX)
            for (float z : plan_.roadsZ)
                junctions.emplace_back(x, z);
        // Nearest to the world origin first, so central junctions are tried for the limited start
        // places before outer ones.
        std::sort(junctions.begin(), junctions.end(),
                  [](const Vector2& a, const Vector2& b) { return glm::length(a) < glm::length(b); });
        starts.insert(starts.end(), junctions.begin(), junctions.end());
        std::vector<Vector2> rest;
        for (const Vector2& p : starts) {
            // The first places in cityPositions go to points with 10 m of clear ground, in the
            // order of starts. Candidates that fail or come too late are not lost but compete
            // again below under looser rules.
            if (plan_.cityPositions.size() < CityLayout::kStartPositions &&
                CityLayout::Clearance(plan_, p) >= CityLayout::kStartClearance)
                plan_.cityPositions.emplace_back(p.x, 0.0f, p.y);
            else
                rest.push_back(p);
        }
        // Road points a third and two thirds along every stretch between junctions.
        for (float t : {1.0f / 3.0f, 2.0f / 3.0f}) {
            for (float x : plan_.roadsX)
                for (size_t j = 0; j + 1 < plan_.roadsZ.size(); ++j)
                    rest.emplace_back(x, glm::mix(plan_.roadsZ[j], plan_.roadsZ[j + 1], t));
            for (float z : plan_.roadsZ)
                for (size_t i = 0; i + 1 < plan_.roadsX.size(); ++i)
                    rest.emplace_back(glm::mix(plan_.roadsX[i], plan_.roadsX[i + 1], t), z);
        }
        // Without the shuffle the list would follow the roads one by one, and anyone taking the
        // next few positions would get them bunched together.
        std::shuffle(rest.begin(), rest.end(), rng_);
        for (const Vector2& p : rest) {
            // Drops points within 3 m of a solid or of the land's edge.
            if (CityLayout::InsideSolid(plan_, p, 3.0f) || !plan_.land.Inset(3.0f).Contains(p)) continue;
            // The check covers the start points as well as those added in this loop, so each added
            // point is at least 5 m from all the points before it.
            bool taken = false;
            for (const Vector3& q : plan_.cityPositions)
                if (glm::length(Vector2(q.x, q.z) - p) < 5.0f) taken = true;
            if (!taken) plan_.cityPositions.emplace_back(p.x, 0.0f, p.y);
        }
    }

    // Nine views for the level intro: wide shots, the skyline from the water, landmarks, streets.
    void Stations() {
        const Vector2 spire(plan_.landmarks[0].position.x, plan_.landmarks[0].position.z);
        const Vector2 dome = plan_.landmarks.size() > 1
                                 ? Vector2(plan_.landmarks[1].position.x, plan_.landmarks[1].position.z)
                                 : Vector2(0.0f);
        const Vector2 plaza = Vector2(plan_.landmarks.back().position.x, plan_.landmarks.back().position.z);
        // The middle entry of the sorted lines: with six roads this is index 3.
        const float streetX = plan_.roadsX[plan_.roadsX.size() / 2];
        const float streetZ = plan_.roadsZ[plan_.roadsZ.size() / 2];
        auto add = [this](Vector3 at, Vector3 look) {
            // Lifts a camera that would sit inside or just above a building: over a 140 m roof it
            // goes to at least 148 m. The look-at point stays as given.
            at.y = std::max(at.y, CityLayout::RoofAt(plan_, {at.x, at.z}) + 8.0f);
            plan_.cameraStations.push_back({at, look});
        };
        add({-300.0f, 120.0f, -320.0f}, {downtown_.x, 30.0f, downtown_.y});
        add({0.0f, 22.0f, -250.0f}, {0.0f, 45.0f, 60.0f});
        add({streetX, 10.0f, plan_.roadsZ.front() + 10.0f}, {streetX, 12.0f, plan_.roadsZ.back()});
        add({spire.x - 90.0f, 70.0f, spire.y - 110.0f}, {spire.x, 90.0f, spire.y});
        add({plan_.roadsX.front() + 8.0f, 11.0f, streetZ}, {plan_.roadsX.back(), 10.0f, streetZ});
        add({plaza.x + 45.0f, 25.0f, plaza.y - 50.0f}, {plaza.x, 10.0f, plaza.y});
        add({dome.x + 70.0f, 45.0f, dome.y - 80.0f}, {dome.x, 15.0f, dome.y});
        add({320.0f, 150.0f, 320.0f}, {0.0f, 0.0f, 0.0f});
        add({0.0f, 260.0f, -160.0f}, {0.0f, 0.0f, 40.0f});
    }

    // Heights and footprints are multiples of these two, and 4 x 3.5 = 14 by 8 x 3.5 = 28 m is
    // what CityMaterials::FacadeTile returns. Change them together, or windows will be cut off at
    // wall edges.
    static constexpr float kFloor = 3.5f;  // storey height: the facade texture holds 8
    static constexpr float kBay = 3.5f;    // window bay width: the facade texture holds 4

    std::mt19937 rng_;
    CityPlan plan_;
    // Set in Blocks and read by Building for heights, so no block may be filled before it is
    // known.
    Vector2 downtown_{0.0f};
    // Indices into plan_.blocks. The dome's stays -1 if no block in the two southern rows is free.
    int spireBlock_ = -1;
    int domeBlock_ = -1;
};

// The one definition of what counts as solid: building parts and landmark solids, but not props.
// The position and height queries all go through it, so they agree.
template <class F>
void ForEachSolid(const CityPlan& plan, F f) {
    for (const BuildingPlan& b : plan.buildings)
        for (const BuildingPart& p : b.parts)
            f(p);
    for (const LandmarkPlan& l : plan.landmarks)
        for (const BuildingPart& p : l.solids)
            f(p);
}

}  // namespace

CityPlan CityLayout::Generate(uint32_t seed) {
    return Planner(seed).Run();
}

bool CityLayout::InsideSolid(const CityPlan& plan, const Vector2& xz, float margin) {
    bool inside = false;
    // The margin moves each side outwards, so the grown shape keeps square corners, unlike the
    // true distance used by Clearance.
    ForEachSolid(plan, [&](const BuildingPart& p) { inside = inside || p.Footprint().Contains(xz, margin); });
    return inside;
}

float CityLayout::Clearance(const CityPlan& plan, const Vector2& xz) {
    // This start value is also the answer for a plan without solids, so any clearance test then
    // passes.
    float d = 1e9f;
    ForEachSolid(plan, [&](const BuildingPart& p) { d = std::min(d, p.Footprint().Distance(xz)); });
    return d;
}

float CityLayout::RoofAt(const CityPlan& plan, const Vector2& xz) {
    float top = 0.0f;
    ForEachSolid(plan, [&](const BuildingPart& p) {
        // The 2 m margin makes a point just beside a wall count as under that roof, which keeps
        // cameras from hugging facades.
        if (p.Footprint().Contains(xz, 2.0f)) top = std::max(top, p.top());
    });
    return top;
}

}  // namespace titan
