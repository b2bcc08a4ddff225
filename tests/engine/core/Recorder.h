/*
 * Gives the engine tests a component that turns lifecycle callbacks into text entries, so a test
 * can compare their order across objects. The overrides pass their own name to Note, which appends
 * to the static Journal, while the message handlers keep counts and arguments on the instance for
 * direct inspection.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassBinder.h"
#include "engine/core/Component.h"

namespace titan::test {

// Writes every callback it receives, as "label:Callback", into one shared journal.
class Recorder : public Component {
    TITAN_COMPONENT(Recorder, Component)

public:
    static void Bind(ClassBinder<Recorder>& b);
    static std::vector<std::string>& Journal();

    std::string label = "r";
    int hits = 0;
    float lastAmount = 0.0f;
    std::string lastText;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Hit() { ++hits; }
    void Damage(float amount) {
        ++hits;
        lastAmount = amount;
    }
    void Say(std::string text) { lastText = std::move(text); }

private:
    // Reads label at the moment of the call, so a label set after Awake has run does not change
    // the entry already written.
    void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

// Keeps only the entries that match one of the given callbacks.
std::vector<std::string> Filter(const std::vector<std::string>& journal,
                                std::initializer_list<const char*> keep);

}  // namespace titan::test
