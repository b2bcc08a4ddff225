#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

class GameObject;
class LevelStats;
class LevelStatsscorpian;
class CreeperRobotActive;

// The per-level values of the three modes, read from data/levels/*.json and checked as they load.
// A file either loads whole or gives one message naming the file, the entry and the fault, e.g.
//     data/levels/career.json: level 37: EnemyCount must be an integer from 1 to 200, got -2
// The level scene builds nothing from a file that failed; it shows the message instead.
//
// File rules: unknown fields are rejected (a misspelt optional field would silently vanish);
// numbers and texts are required, object-name lists may be left out (empty). Every entry carries
// its own "level" number, which must match its place.
class LevelData {
public:
    static constexpr int kLevelCount = 100;
    static constexpr int kMaxEnemyCount = 200;
    static constexpr size_t kMaxStatementChars = 300;  // typed at 20 characters a second
    static constexpr size_t kMaxPowerTextChars = 200;
    static constexpr size_t kMaxTitleChars = 60;
    static constexpr int kLastIntroLevel = 10;       // Career levels with an intro page and mission
    static constexpr int kLastPowerUnlockLevel = 9;  // Career levels that unlock a power
    static constexpr int kLastCreeperRobotActive = 20;
    static constexpr int kLevelWithFirstObjective = 13;  // Creeper level that shows mainObjectives[0]
    static constexpr float kMinCountdown = 10.0f;  // seconds: less would lose before the player can move
    static constexpr float kMaxCountdown = 3600.0f;
    static constexpr size_t kMaxReachMarkers = 4;
    static constexpr std::string_view kReachPrefix = "ReachPoint";  // the layout piece tagged "Reach"
    static constexpr size_t kMaxFileBytes = 4u << 20;

    static constexpr std::string_view kCareerFile = "levels/career.json";
    static constexpr std::string_view kCreeperFile = "levels/creeper.json";
    static constexpr std::string_view kScorpianFile = "levels/scorpian.json";

    template <class T>
    class Loaded {
    public:
        static Loaded Ok(T value) {
            Loaded l;
            l.value_ = std::move(value);
            return l;
        }
        static Loaded Fail(std::string error) {
            Loaded l;
            l.error_ = std::move(error);
            return l;
        }
        explicit operator bool() const { return value_.has_value(); }
        const T* get() const { return value_ ? &*value_ : nullptr; }
        const T* operator->() const { return get(); }
        const T& operator*() const { return *value_; }  // only after checking it loaded
        const std::string& error() const { return error_; }

    private:
        std::optional<T> value_;
        std::string error_;
    };

    struct IntroPage {
        std::string title;
        std::string picture;
    };
    struct CareerLevel {
        int level = 0;
        int EnemyCount = 0;
        std::string MissionStatement;        // levels 1 to 10
        std::optional<IntroPage> introPage;  // levels 1 to 10
        std::string textforpowerunlocktxt;   // levels 1 to 9
        std::string powerUnlockPicture;      // levels 1 to 9
        std::vector<std::string> mainObjectives;
        std::vector<std::string> Objtoenable;
    };
    struct Career {
        std::string file;
        std::vector<CareerLevel> levels;             // levels[i] is level i + 1
        std::vector<std::string> objtodisable;       // 6, the same pieces on every layout
        std::vector<std::string> LevelUnlockedData;  // 19, the same showcase on every layout
        const CareerLevel& Level(int level) const { return levels[static_cast<size_t>(level - 1)]; }
    };

    struct CreeperLevel {
        int level = 0;
        int EnemyCount = 0;
        std::string instruction;  // the level's instruction panel
        float timeTotal = 0.0f;   // the countdown, seconds
        std::vector<std::string> mainObjectives;
        std::vector<std::string> Objtoenable;  // from level 21, where the template has a LevelStats
        // Markers that win the level when reached; they follow mainObjectives in the descriptor.
        std::vector<std::string> reach;
    };
    struct Creeper {
        std::string file;
        std::vector<CreeperLevel> levels;
        std::vector<std::string> LevelUnlockedData;  // 19, for the LevelStats templates
        const CreeperLevel& Level(int level) const { return levels[static_cast<size_t>(level - 1)]; }
    };

    struct Scorpian {
        std::string file;
        std::string MissionStatement;
        std::vector<std::string> mainObjectives;
        std::vector<std::string> Objtoenable;
        std::vector<std::string> objtodisable;  // 6
    };

    // Creeper templates 1 to 20 carry a CreeperRobotActive, later ones a LevelStats.
    enum class CreeperDescriptor { CreeperRobotActive, LevelStats };
    static CreeperDescriptor CreeperDescriptorFor(int level);

    // The game's own data (levels, tables), not the player's save folder: $TITAN_SOURCE_DIR/data,
    // else the installed share/titan-streets/data next to the executable, else the source tree the
    // game was built from. SetAssetsDir (the --assets-dir option) overrides all three.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(std::filesystem::path folder);  // empty: search again

    static Loaded<Career> LoadCareer();
    static Loaded<Creeper> LoadCreeper();
    static Loaded<Scorpian> LoadScorpian();
    static Loaded<Career> LoadCareer(const std::filesystem::path& file);
    static Loaded<Creeper> LoadCreeper(const std::filesystem::path& file);
    static Loaded<Scorpian> LoadScorpian(const std::filesystem::path& file);
    // `label` names the text in messages, as a file path would.
    static Loaded<Career> ParseCareer(std::string_view text, std::string_view label);
    static Loaded<Creeper> ParseCreeper(std::string_view text, std::string_view label);
    static Loaded<Scorpian> ParseScorpian(std::string_view text, std::string_view label);

    // Sets a descriptor's values from the data, finding named objects in the level's layout.
    // Returns an empty text, or the message naming an object the layout does not have; on
    // failure the descriptor is left as it was.
    using Finder = std::function<GameObject*(std::string_view name)>;
    static std::string Apply(const Career& data, int level, LevelStats& stats, const Finder& find);
    static std::string Apply(const Creeper& data, int level, LevelStats& stats, const Finder& find);
    static std::string Apply(const Creeper& data, int level, CreeperRobotActive& stats, const Finder& find);
    static std::string Apply(const Scorpian& data, LevelStatsscorpian& stats, const Finder& find);
};

}  // namespace titan
