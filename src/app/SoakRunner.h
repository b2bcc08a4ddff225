#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace titan {

class Engine;

// Plays level after level of all three modes headless, as fast as it goes, and prints the
// process's memory once a minute: a run of an hour shows whether anything grows per level played.
class SoakRunner {
public:
    struct Sample {
        double minutes = 0.0;
        int64_t levels = 0;
        double residentMb = 0.0;  // VmRSS
        double heapMb = 0.0;      // malloc'd and in use
        double mappedMb = 0.0;    // large blocks malloc maps on their own, outside the heap
        double arenaMb = 0.0;     // the heap as taken from the system, in use or free
    };

    static constexpr int kFramesPerLevel = 300;  // 5 s of game time
    static constexpr int kMaxLoadFrames = 600;
    static constexpr int kLevelsPerMenuVisit = 10;  // then the menu and a level list come between
    static constexpr double kSettledMinute = 10.0;
    static constexpr std::string_view kBreakScene = "Soak Break";  // empty: where memory is read

    // Runs for `minutes` of wall time (or `maxLevels` levels, when above 0), then returns the
    // process exit code. Prints to `out`.
    static int Run(Engine& engine, double minutes, std::FILE* out, int64_t maxLevels = 0);

    // The index-th level of the soak: modes 1..3 in turn, each walking its levels 1..100.
    struct LevelChoice {
        int mode;
        int level;
        int style;  // 0 idle and firing, 1 won by kills, 2 lost
    };
    static LevelChoice Choice(int64_t index);

    // Loads the level scene for one choice and plays kFramesPerLevel frames of it.
    static void PlayLevel(Engine& engine, const LevelChoice& choice);

    static double ResidentMb();
    static double HeapMb();
    static double MappedMb();
    static double ArenaMb();

    // Growth of resident memory from the sample at `fromMinute` (the first one when the run is
    // shorter) to the last, in percent.
    // Minute ten, or the first minute of a run not longer than ten.
    static double SettledMinute(const std::vector<Sample>& samples);
    static double GrowthPercent(const std::vector<Sample>& samples, double fromMinute);
    static const Sample* SampleAt(const std::vector<Sample>& samples, double minute);
};

}  // namespace titan
