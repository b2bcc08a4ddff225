#include "content/actors/SoldierLevels.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "play/LevelData.h"

namespace titan {
namespace {

using nlohmann::json;

// A fault found in an entry; carries the entry's path for the message.
struct Fault {
    std::string where;
    std::string what;
};

int Int(const json& o, const char* key, const std::string& where, int lo, int hi, int fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi)
        throw Fault{where, std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) +
                               " to " + std::to_string(hi)};
    return it->get<int>();
}

float Number(const json& o, const char* key, const std::string& where, float lo, float hi, float fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
        it->get<double>() > hi) {
        std::ostringstream s;
        s << "\"" << key << "\" must be a number from " << lo << " to " << hi;
        throw Fault{where, s.str()};
    }
    return it->get<float>();
}

void AllowOnly(const json& o, const std::string& where, std::initializer_list<const char*> keys) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known) throw Fault{where, "unknown key \"" + it.key() + "\""};
    }
}

SoldierLevels::Band ReadBand(const json& b, const std::string& where) {
    if (!b.is_object()) throw Fault{where, "must be an object"};
    AllowOnly(b, where,
              {"levels", "rifleman", "gunner", "destroyPoints", "gunnerPoints", "range2", "Walk_Time",
               "patrolling"});
    SoldierLevels::Band band;
    auto levels = b.find("levels");
    if (levels == b.end() || !levels->is_array() || levels->size() != 2 ||
        !(*levels)[0].is_number_integer() || !(*levels)[1].is_number_integer())
        throw Fault{where, "\"levels\" must be [first, last], two whole numbers"};
    band.firstLevel = (*levels)[0].get<int>();
    band.lastLevel = (*levels)[1].get<int>();
    if (band.firstLevel < 1 || band.lastLevel > SoldierLevels::kMaxLevel || band.firstLevel > band.lastLevel)
        throw Fault{where,
                    "\"levels\" must run upwards within 1 to " + std::to_string(SoldierLevels::kMaxLevel)};
    band.rifleman = Int(b, "rifleman", where, 0, SoldierLevels::kMaxPerKind, 0);
    band.gunner = Int(b, "gunner", where, 0, SoldierLevels::kMaxPerKind, 0);
    if (band.rifleman + band.gunner == 0) throw Fault{where, "a band needs at least one soldier"};
    band.destroyPoints = Int(b, "destroyPoints", where, 0, 100000, band.destroyPoints);
    band.gunnerPoints = Int(b, "gunnerPoints", where, 0, 100000, band.gunnerPoints);
    // Below the firing distance a soldier would give up before it could ever shoot.
    band.range2 = Number(b, "range2", where, 11.0f, 500.0f, band.range2);
    band.Walk_Time = Number(b, "Walk_Time", where, 0.1f, 60.0f, band.Walk_Time);
    band.patrolling = Int(b, "patrolling", where, 0, band.rifleman + band.gunner, 0);
    return band;
}

}  // namespace

const SoldierLevels::Band* SoldierLevels::For(int level) const {
    for (const Band& b : bands)
        if (level >= b.firstLevel && level <= b.lastLevel) return &b;
    return nullptr;
}

SoldierLevels::Loaded SoldierLevels::Parse(std::string_view text, std::string_view label) {
    Loaded out;
    const std::string file(label);
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.error = file + ": not valid JSON";
        return out;
    }
    try {
        if (!doc.is_object()) throw Fault{"top level", "must be an object"};
        AllowOnly(doc, "top level", {"places", "bands"});
        SoldierLevels table;
        auto places = doc.find("places");
        if (places == doc.end() || !places->is_array() || places->empty())
            throw Fault{"places", "must be a non-empty list of [x, z] offsets"};
        for (size_t i = 0; i < places->size(); ++i) {
            const json& p = (*places)[i];
            const std::string where = "places[" + std::to_string(i) + "]";
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>()) ||
                std::abs(p[0].get<double>()) > 200.0 || std::abs(p[1].get<double>()) > 200.0)
                throw Fault{where, "must be [x, z], two numbers within 200 m"};
            table.places.emplace_back(p[0].get<float>(), p[1].get<float>());
        }
        auto bands = doc.find("bands");
        if (bands == doc.end() || !bands->is_array()) throw Fault{"bands", "must be a list"};
        for (size_t i = 0; i < bands->size(); ++i) {
            const std::string where = "bands[" + std::to_string(i) + "]";
            Band band = ReadBand((*bands)[i], where);
            for (size_t j = 0; j < table.bands.size(); ++j) {
                const Band& other = table.bands[j];
                if (band.firstLevel <= other.lastLevel && other.firstLevel <= band.lastLevel)
                    throw Fault{where, "levels overlap bands[" + std::to_string(j) + "]"};
            }
            table.bands.push_back(band);
        }
        out.table = std::move(table);
    } catch (const Fault& f) {
        out.error = file + ": " + f.where + ": " + f.what;
    }
    return out;
}

SoldierLevels::Loaded SoldierLevels::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Loaded out;
        out.error = file.string() + ": cannot be read";
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::filesystem::path SoldierLevels::DefaultFile() {
    return LevelData::DataDir() / "levels" / "soldiers.json";
}

const SoldierLevels& SoldierLevels::Game() {
    static const SoldierLevels table = [] {
        Loaded loaded = Load(DefaultFile());
        if (!loaded.table) {
            Log::Error("Soldiers: " + loaded.error + "; levels get no soldiers");
            return SoldierLevels{};
        }
        return std::move(*loaded.table);
    }();
    return table;
}

}  // namespace titan
