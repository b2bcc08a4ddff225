/*
 * Reads the tuning JSON, checks it and keeps one set of values in force for the whole program.
 * Parse starts from the built-in values and lets one reader per section overwrite the fields that
 * the text gives, with the range checks done on the way. Get loads the file on first use into the
 * optional behind InForce; Use fills that same optional directly, and Forget empties it, also on a
 * class-wide reset.
 */
#include "play/Tuning.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/ClassWideReset.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "play/LevelData.h"
#include "play/LevelJson.h"

namespace titan {

using nlohmann::json;

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// source files initialise their statics. Empty means nothing has been loaded or set yet.
std::optional<Tuning>& InForce() {
    static std::optional<Tuning> values;
    return values;
}

// The comma operator runs the registration and then yields true for the constant.
[[maybe_unused]] const bool kResetRegistered = (ClassWideReset::Register([] { Tuning::Forget(); }), true);

// As the range messages print numbers: 0.8, not the float's 0.800000011920929.
std::string Shown(float value) {
    // A stream prints six significant digits by default and drops trailing zeros, where
    // std::to_string would give 0.800000.
    std::ostringstream out;
    out << value;
    return out.str();
}

// Indexed like Tuning::guns. Entry 0 is null because the fists have no gun, so loops over the
// names must start at 1.
constexpr const char* kGunNames[Tuning::kGunCount] = {nullptr, "rifle1", "bazooka", "gatling", "rifle2"};

// Each read passes the present value as its fallback, so a missing key changes nothing: a file
// with only robot2 leaves robot1 at 5000. Entry 0 is not read, which keeps robot 0 free.
void ReadPrices(const LevelJson& top, Tuning& t) {
    if (top.Has("robotPrices")) {
        LevelJson p = top.Object("robotPrices");
        p.AllowOnly({"robot1", "robot2"});
        t.robotPrices[1] = p.IntOr("robot1", 1, Tuning::kMaxPrice, t.robotPrices[1]);
        t.robotPrices[2] = p.IntOr("robot2", 1, Tuning::kMaxPrice, t.robotPrices[2]);
    }
    if (top.Has("weaponPrices")) {
        LevelJson p = top.Object("weaponPrices");
        // These spellings are the file format and must match the reads below letter for letter;
        // the guns section uses others, such as rifle1 and gatling.
        p.AllowOnly({"riffle1", "riffle2", "bazooka", "getlin"});
        Tuning::WeaponPrices& w = t.weaponPrices;
        w.riffle1 = p.IntOr("riffle1", 1, Tuning::kMaxPrice, w.riffle1);
        w.riffle2 = p.IntOr("riffle2", 1, Tuning::kMaxPrice, w.riffle2);
        w.bazooka = p.IntOr("bazooka", 1, Tuning::kMaxPrice, w.bazooka);
        w.getlin = p.IntOr("getlin", 1, Tuning::kMaxPrice, w.getlin);
    }
}

void ReadDailyCoins(const LevelJson& top, Tuning& t) {
    if (!top.Has("dailyRewardCoins")) return;
    LevelJson d = top.Object("dailyRewardCoins");
    // The weapon days are listed too, so that Forbid below can answer them with its own reason.
    d.AllowOnly({"day1", "day2", "day3", "day4", "day5", "day6", "day7"});
    for (int day = 0; day < Tuning::kRewardDays; ++day) {
        // Keys count from 1 and the array from 0: day4 is index 3, a weapon day, and is refused,
        // while day5 fills index 4.
        const std::string key = "day" + std::to_string(day + 1);
        if (Tuning::IsWeaponDay(day))
            d.Forbid(key, "that day grants a weapon, not coins");
        else
            t.dailyCoins[day] = d.IntOr(key, 1, Tuning::kMaxReward, t.dailyCoins[day]);
    }
}

// The two health limits are compared after both are settled, so a file that gives one is checked
// against the built-in other: fullHealth 500 alone fails, because destroyedAt is still 550.
void ReadVitality(const LevelJson& top, Tuning& t) {
    if (!top.Has("vitality")) return;
    LevelJson v = top.Object("vitality");
    v.AllowOnly({"fullHealth", "destroyedAt", "frameworkHit", "soldierBullet"});
    Tuning::Vitality& out = t.vitality;
    out.fullHealth = v.NumberOr("fullHealth", 1.0f, 100'000.0f, out.fullHealth);
    out.destroyedAt = v.NumberOr("destroyedAt", 0.0f, 100'000.0f, out.destroyedAt);
    // At or above full health the first hit would destroy the robot.
    if (out.destroyedAt >= out.fullHealth)
        v.Fail("destroyedAt must be below fullHealth " + Shown(out.fullHealth) + ", got " +
               Shown(out.destroyedAt));
    out.frameworkHit = v.NumberOr("frameworkHit", 0.0f, 100'000.0f, out.frameworkHit);
    out.soldierBullet = v.NumberOr("soldierBullet", 0.0f, 100'000.0f, out.soldierBullet);
}

void ReadMotion(const LevelJson& top, Tuning& t) {
    if (!top.Has("robot")) return;
    LevelJson r = top.Object("robot");
    r.AllowOnly({"walkSpeed", "runSpeed", "turnSpeed"});
    Tuning::Motion& m = t.robot;
    m.walkSpeed = r.NumberOr("walkSpeed", 0.5f, 100.0f, m.walkSpeed);
    m.runSpeed = r.NumberOr("runSpeed", 0.5f, 200.0f, m.runSpeed);
    m.turnSpeed = r.NumberOr("turnSpeed", 10.0f, 3600.0f, m.turnSpeed);
}

void ReadSoldiers(const LevelJson& top, Tuning& t) {
    if (!top.Has("soldiers")) return;
    LevelJson s = top.Object("soldiers");
    s.AllowOnly({"walkSpeed", "chaseSpeedMin", "chaseSpeedMax"});
    Tuning::Soldiers& out = t.soldiers;
    out.walkSpeed = s.NumberOr("walkSpeed", 0.1f, 50.0f, out.walkSpeed);
    out.chaseSpeedMin = s.NumberOr("chaseSpeedMin", 0.1f, 50.0f, out.chaseSpeedMin);
    out.chaseSpeedMax = s.NumberOr("chaseSpeedMax", 0.1f, 50.0f, out.chaseSpeedMax);
    // Equal limits pass and give one fixed speed. A chaseSpeedMin of 12 alone fails, since the
    // built-in maximum is 10.
    if (out.chaseSpeedMax < out.chaseSpeedMin)
        s.Fail("chaseSpeedMax must be at least chaseSpeedMin " + Shown(out.chaseSpeedMin) + ", got " +
               Shown(out.chaseSpeedMax));
}

void ReadGuns(const LevelJson& top, Tuning& t) {
    if (!top.Has("guns")) return;
    LevelJson guns = top.Object("guns");
    guns.AllowOnly({"rifle1", "bazooka", "gatling", "rifle2"});
    for (int i = 1; i < Tuning::kGunCount; ++i) {
        if (!guns.Has(kGunNames[i])) continue;
        LevelJson g = guns.Object(kGunNames[i]);
        g.AllowOnly({"damage", "fireRate", "magazine", "reloadSeconds", "projectileSpeed"});
        // Refers to the built-in gun in place, so a rifle1 object with only a damage keeps its
        // fire rate of 6 and magazine of 24.
        Tuning::Gun& gun = t.guns[i];
        gun.damage = g.NumberOr("damage", 0.0f, 100'000.0f, gun.damage);
        gun.fireRate = g.NumberOr("fireRate", 0.1f, 100.0f, gun.fireRate);
        gun.magazine = g.IntOr("magazine", 1, 10'000, gun.magazine);
        gun.reloadSeconds = g.NumberOr("reloadSeconds", 0.0f, 60.0f, gun.reloadSeconds);
        gun.projectileSpeed = g.NumberOr("projectileSpeed", 1.0f, 2000.0f, gun.projectileSpeed);
    }
}

void ReadMelee(const LevelJson& top, Tuning& t) {
    if (!top.Has("melee")) return;
    LevelJson melee = top.Object("melee");
    melee.AllowOnly({"fists", "blade"});
    // Each name is paired with a pointer into t, so the writes below land in the caller's values.
    // A fists cooldown of 0.2 alone fails, because the built-in strike of 0.3 would outlast it.
    for (auto [name, out] : {std::pair{"fists", &t.fists}, std::pair{"blade", &t.blade}}) {
        if (!melee.Has(name)) continue;
        LevelJson m = melee.Object(name);
        m.AllowOnly({"cooldown", "strikeSeconds"});
        out->cooldown = m.NumberOr("cooldown", 0.05f, 10.0f, out->cooldown);
        out->strikeSeconds = m.NumberOr("strikeSeconds", 0.01f, 10.0f, out->strikeSeconds);
        // A swing that outlasts the cooldown would start the next while its volume is still out.
        if (out->strikeSeconds > out->cooldown)
            m.Fail("strikeSeconds must be at most the cooldown " + Shown(out->cooldown) + ", got " +
                   Shown(out->strikeSeconds));
    }
}

}  // namespace

Tuning::Loaded Tuning::Parse(std::string_view text, std::string_view label) {
    Loaded out;
    const std::string file(label);
    out.error = LevelJson::ReadDocument(text, file, [&](const LevelJson& top) {
        top.AllowOnly({"robotPrices", "weaponPrices", "dailyRewardCoins", "vitality", "robot", "soldiers",
                       "guns", "melee"});
        // A fresh set of built-in values, filled apart from the result.
        Tuning t;
        ReadPrices(top, t);
        ReadDailyCoins(top, t);
        ReadVitality(top, t);
        ReadMotion(top, t);
        ReadSoldiers(top, t);
        ReadGuns(top, t);
        ReadMelee(top, t);
        // Copied out only after the last reader has finished, so a fault in any section leaves the
        // result with built-in values rather than half of the file.
        out.values = t;
    });
    return out;
}

Tuning::Loaded Tuning::Load(const std::filesystem::path& file) {
    return LevelJson::LoadFile<Loaded>(file, kMaxFileBytes, &Tuning::Parse);
}

std::filesystem::path Tuning::DefaultFile() {
    return LevelData::AssetsDir() / kFile;
}

// The reference points into the shared optional: Use changes what it shows and Forget ends its
// life, so callers should not keep it across either.
const Tuning& Tuning::Get() {
    std::optional<Tuning>& values = InForce();
    if (!values) {
        Loaded loaded = Load(DefaultFile());
        if (!loaded) {
            Log::Error(loaded.error + "; using the built-in values");
            PlayerNotices::Post(kDamagedNotice, PlayerNotices::Kind::Error);
        }
        // Stored after a failed load as well, holding the built-in values then. The file is
        // therefore not tried again, nor the notice posted again, until Forget.
        values = loaded.values;
    }
    return *values;
}

void Tuning::Use(const Tuning& values) {
    InForce() = values;
}

void Tuning::Forget() {
    InForce().reset();
}

}  // namespace titan
