/*
 * Turns one script line into an action on the game or a check of its state. Execute looks the
 * first word up in a single table, checks the argument count there and runs the handler, which
 * answers nullopt for a pass or a failure text that ends the script. Handlers that name a TARGET
 * resolve it afresh through DriverTarget on each run, so no pointer into the scene is kept between
 * lines. Time passes only in the waiting commands and in restart; the other handlers written out
 * here act between frames, so a script must add frames before it reads an effect that needs an
 * update.
 */
#include "app/DriverCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>

#include "app/Driver.h"
#include "app/DriverPlayer.h"
#include "app/DriverRecords.h"
#include "app/DriverServices.h"
#include "app/DriverTarget.h"
#include "app/DriverValue.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"

namespace titan {
namespace {

using Args = DriverCommands::Args;
using Result = DriverCommands::Result;
using Handler = std::function<Result(Driver&, const Args&)>;

constexpr float kDefaultTimeout = 30.0f;
constexpr const char* kWriteFailed = "the store did not take the write (see the log)";
// 86400 seconds, which is 5,184,000 frames at 60 a second. Seconds applies it to the timeouts of
// the waiting commands as well as to `wait`.
constexpr float kLongestWait = 24.0f * 3600.0f;  // a typo like `wait 1e9` must not hang a CI run

// One row of the table. Both limits count the command name itself, so `until` with {3, 4} takes a
// target, a value and an optional timeout. Execute enforces them before the handler runs, which is
// why handlers index a[1] up to a[minArgs - 1] without a check and test the size only for optional
// arguments.
struct Command {
    size_t minArgs;
    size_t maxArgs;
    const char* usage;
    const char* help;  // one line, for `help`
    Handler run;
};

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Builds the failure text from the command, its first argument and the detail, such as
// `expect-scene Menu: the active scene is "Boot"`. It needs at least the command name in the list,
// which Execute guarantees by returning early on an empty line.
Result Fail(const Args& a, const std::string& detail) {
    std::string head = a[0];
    if (a.size() > 1) head += " " + a[1];
    return head + ": " + detail;
}

// Gives nullopt for text that is not a number, for a negative number and for more than a day, so
// callers have one failure to report. Zero is accepted: `wait 0` runs no frame.
std::optional<float> Seconds(const std::string& text) {
    auto s = DriverValue::ParseNumber(text);
    if (!s || *s < 0.0f || *s > kLongestWait) return std::nullopt;
    return s;
}

// Leaves `value` untouched on failure and returns the resolver's text without the command prefix.
// Callers add that with Fail, or, in `until`, keep the text as the reason for still waiting.
Result Read(const std::string& target, Value& value) {
    DriverTargetResult r = DriverTarget::Resolve(target);
    if (!r.ok) return r.error;
    value = std::move(r.value);
    return std::nullopt;
}

// Runs frames until `check` holds (checked before each frame), or fails after `timeout` seconds.
Result RunUntil(Driver& d, const Args& a, float timeout, const std::function<bool(std::string&)>& check) {
    // The timeout is counted in frames of game time, not in real time, so a slow machine does not
    // make a wait fail sooner.
    const int64_t limit = DriverCommands::FramesFor(timeout);
    std::string last;
    for (int64_t frame = 0;; ++frame) {
        // The check comes before the limit test, so it also runs once after the last frame. A
        // timeout of 0.5 s gives up to 30 frames and 31 checks, and a timeout of 0 gives one check
        // and no frame. Each failed check leaves its reason in `last`, and the latest one ends the
        // timeout message.
        if (check(last)) return std::nullopt;
        if (frame >= limit) break;
        std::string error;
        // A closed window or a quit game ends the wait at once with that reason, as further frames
        // could not change the answer.
        if (!d.Step(error)) return Fail(a, error);
    }
    return Fail(a, "timed out after " + DriverValue::Format(Value(timeout)) + " s: " + last);
}

// Compares the target as it reads now, without running a frame. The expected side stays text and
// DriverValue::Matches interprets it against the value's own kind, so a caller does not say which
// type it expects.
Result Expect(const Args& a, const std::string& target, const std::string& expected, float tolerance) {
    Value value;
    if (auto e = Read(target, value)) return Fail(a, *e);
    if (value.kind() == ValueKind::Record) return Fail(a, "this value cannot be compared");
    if (DriverValue::Matches(value, expected, tolerance)) return std::nullopt;
    return Fail(a, "got " + Quote(DriverValue::Format(value)) + ", expected " + Quote(expected));
}

// `at` is the index where the optional tolerance would stand. A shorter list means it was left out
// and the default applies, while nullopt is kept for a tolerance that is present but negative or
// not a number.
std::optional<float> Tolerance(const Args& a, size_t at) {
    if (a.size() <= at) return DriverValue::kDefaultTolerance;
    auto t = DriverValue::ParseNumber(a[at]);
    if (!t || *t < 0.0f) return std::nullopt;
    return t;
}

// A value that is a bool itself, or the scene object a reference points at.
Result ActiveOf(const std::string& target, bool& active) {
    DriverTargetResult r = DriverTarget::Resolve(target);
    if (!r.ok) return r.error;
    if (r.value.kind() == ValueKind::Bool) {
        active = *r.value.AsBool();
        return std::nullopt;
    }
    // A null reference passes this test and then counts as not active, so `expect-active TARGET
    // false` holds both for an inactive object and for a reference to nothing. A number or a text
    // is an error instead, since neither answer would mean anything for it.
    if (r.value.kind() != ValueKind::Object && !r.value.IsNone())
        return std::string("is a ") + ValueKindName(r.value.kind()) + ", not a scene object";
    GameObject* g = DriverTarget::ObjectOf(r.value);
    active = g && g->activeInHierarchy();
    return std::nullopt;
}

// Finds the words a target shows. A text value is taken as it is; a scene object is searched place
// by place, and the first readable text ends the search. An empty text counts as found, so an
// empty Text on a panel hides a filled one on a child further down.
Result TextOf(const std::string& target, std::string& text) {
    DriverTargetResult r = DriverTarget::Resolve(target);
    if (!r.ok) return r.error;
    if (auto s = r.value.AsString()) {
        text = *s;
        return std::nullopt;
    }
    if (r.value.kind() != ValueKind::Object) return std::string("is a ") + ValueKindName(r.value.kind());
    GameObject* g = DriverTarget::ObjectOf(r.value);
    if (!g) return std::string("is null");
    // A named component first (the InputField a target names), then the object itself, then its
    // children depth first: a button or a panel shows its words on a child.
    std::vector<GameObject*> subtree;
    g->CollectSubtree(subtree);
    // The resolved value goes in ahead of the subtree, because it may be one component while the
    // subtree knows only objects. Without it, a target naming an InputField could read a Text on
    // the same object instead.
    std::vector<Value> places{r.value};
    for (GameObject* o : subtree)
        places.emplace_back(static_cast<Object*>(o));
    for (const Value& place : places) {
        // At each place Text is tried before InputField. A component without a `text` field, or
        // whose field does not read as a string, is passed over and the search goes on.
        for (const char* widget : {"Text", "InputField"}) {
            Component* c = DriverTarget::ComponentOf(place, widget);
            const FieldInfo* f = c ? c->GetType().FindField("text") : nullptr;
            if (!f) continue;
            if (auto s = f->get(c).AsString()) {
                text = *s;
                return std::nullopt;
            }
        }
    }
    return std::string("has no Text, nor has any of its children");
}

Result Set(const Args& a) {
    DriverTargetResult r = DriverTarget::Resolve(a[1]);
    if (!r.ok) return Fail(a, r.error);
    // An empty setter is how the resolver marks a target that can be read but not written.
    if (!r.set) return Fail(a, "is read-only");
    // The declared kind decides how the argument is parsed. When the resolver gives none, the kind
    // of the value held now stands in for it, so a target currently holding a whole number has `7`
    // parsed as a whole number and not as text.
    ValueKind kind = r.kind == ValueKind::None ? r.value.kind() : r.kind;
    std::string why;
    auto v = DriverValue::Parse(a[2], kind, &why);
    if (!v) return Fail(a, why);
    // Parsing can succeed and the setter still say no, so its answer is checked as well; otherwise
    // the line would pass with the old value in place.
    if (!r.set(*v)) return Fail(a, "the value " + Quote(a[2]) + " was refused");
    return std::nullopt;
}

Result Call(const Args& a) {
    // Call mode makes the resolver end on an operation and the object to run it on, where the
    // other commands end on a value.
    DriverTargetResult r = DriverTarget::Resolve(a[1], DriverTarget::Mode::Call);
    if (!r.ok) return Fail(a, r.error);
    Value arg;
    if (a.size() > 2) {
        // An argument the operation does not take is an error, so a misplaced word in a script is
        // noticed. Leaving the argument out is allowed: the operation then gets a default Value.
        if (r.operation->parameter == ValueKind::None) return Fail(a, "the operation takes no argument");
        std::string why;
        auto v = DriverValue::Parse(a[2], r.operation->parameter, &why);
        if (!v) return Fail(a, why);
        arg = std::move(*v);
    }
    // A static operation needs no receiver. For any other, an empty receiver means there is no
    // object left to call, and it is caught here before the pointer is used.
    if (!r.operation->isStatic && !r.receiver) return Fail(a, "the receiver is gone");
    // The return value is not looked at: `call` passes once the operation has run. A script that
    // cares about the outcome checks it with an `expect` on what the operation changed.
    r.operation->call(r.receiver.get(), arg);
    return std::nullopt;
}

Result Type(const Args& a) {
    DriverTargetResult r = DriverTarget::Resolve(a[1]);
    if (!r.ok) return Fail(a, r.error);
    Component* field = DriverTarget::ComponentOf(r.value, "InputField");
    if (!field) return Fail(a, "no InputField there");
    // The class's own SetTextFromUser is preferred, so typing goes through the same operation the
    // class offers for user input. Writing the `text` field directly is the fallback for a class
    // without that operation.
    if (const OperationInfo* op = field->GetType().FindOperation("SetTextFromUser")) {
        op->call(field, Value(a[2]));
        return std::nullopt;
    }
    const FieldInfo* text = field->GetType().FindField("text");
    if (!text || !text->set(field, Value(a[2]))) return Fail(a, "the InputField's text cannot be set");
    return std::nullopt;
}

// Clicks through the Button's Click operation after the tests a real click would have to pass, in
// order: object active, component enabled, button interactable. Each has its own message, so a
// failing script tells which one blocked it. No frame runs here, so results that need an update
// show only after a later `frames` or `until`.
Result Press(const Args& a) {
    DriverTargetResult r = DriverTarget::Resolve(a[1]);
    if (!r.ok) return Fail(a, r.error);
    Component* button = DriverTarget::ComponentOf(r.value, "Button");
    if (!button) return Fail(a, DriverTarget::ObjectOf(r.value) ? "no Button there" : "is null");
    // A player cannot click what is not on screen.
    if (!button->gameObject()->activeInHierarchy()) return Fail(a, "button not active");
    if (!button->enabled()) return Fail(a, "button not enabled");
    if (const FieldInfo* f = button->GetType().FindField("interactable")) {
        // Only a field that reads as false blocks the click. A missing `interactable`, or one that
        // is not a bool, lets it go on.
        if (auto b = f->get(button).AsBool(); b && !*b) return Fail(a, "button not interactable");
    }
    const OperationInfo* click = button->GetType().FindOperation("Click");
    if (!click) return Fail(a, "Button has no Click operation");
    Value taken = click->call(button, Value());
    // The same rule holds for the result: an explicit false is a refusal, while an operation that
    // returns nothing counts as taken.
    if (auto ok = taken.AsBool(); ok && !*ok) return Fail(a, "the button did not take the click");
    return std::nullopt;
}

// Built on the first call and shared afterwards, so it does not depend on the order in which
// static objects of other sources are initialised. The ordered map lists commands by name in the
// help, and std::less<> lets IsCommand search with a string_view without making a std::string.
const std::map<std::string, Command, std::less<>>& Table() {
    static const std::map<std::string, Command, std::less<>> table = {
        {"wait",
         {2, 2, "wait SECONDS", "runs SECONDS of game time (60 frames a second, at most a day)",
          [](Driver& d, const Args& a) -> Result {
              auto s = Seconds(a[1]);
              if (!s) return Fail(a, "needs a number of seconds from 0");
              std::string error;
              if (!d.StepFrames(DriverCommands::FramesFor(*s), error)) return Fail(a, error);
              return std::nullopt;
          }}},
        {"frames",
         {2, 2, "frames N", "runs N frames",
          [](Driver& d, const Args& a) -> Result {
              auto n = DriverValue::Parse(a[1], ValueKind::Int);
              if (!n || *n->AsInt() < 0) return Fail(a, "needs a whole number of frames from 0");
              std::string error;
              if (!d.StepFrames(*n->AsInt(), error)) return Fail(a, error);
              return std::nullopt;
          }}},
        {"until",
         {3, 4, "until TARGET VALUE [TIMEOUT]",
          "runs frames until TARGET reads VALUE (TIMEOUT 30 s); a target that does not exist yet is waited "
          "for",
          [](Driver& d, const Args& a) -> Result {
              float timeout = kDefaultTimeout;
              if (a.size() > 3) {
                  auto s = Seconds(a[3]);
                  if (!s) return Fail(a, "the timeout is a number of seconds from 0");
                  timeout = *s;
              }
              // RunUntil finishes before this handler returns, so the captured references stay
              // valid. The target is resolved again on each check, because a frame may create,
              // replace or destroy the object it names.
              return RunUntil(d, a, timeout, [&](std::string& last) {
                  Value v;
                  // The object may not exist yet: that is "not yet", not a failure.
                  if (auto e = Read(a[1], v)) {
                      last = *e;
                      return false;
                  }
                  if (DriverValue::Matches(v, a[2])) return true;
                  last = "got " + Quote(DriverValue::Format(v)) + ", expected " + Quote(a[2]);
                  return false;
              });
          }}},
        {"expect-scene",
         {2, 2, "expect-scene NAME", "the active scene is NAME",
          [](Driver& d, const Args& a) -> Result {
              const std::string& name = d.engine().scenes().active().name();
              if (name == a[1]) return std::nullopt;
              return Fail(a, "the active scene is " + Quote(name));
          }}},
        {"until-scene",
         {2, 3, "until-scene NAME [TIMEOUT]",
          "runs frames until NAME is the active scene (TIMEOUT 30 s); its objects have had Awake and "
          "OnEnable, and Start and the first Update come with the next frame: add `frames 1` before reading "
          "what they set up",
          [](Driver& d, const Args& a) -> Result {
              float timeout = kDefaultTimeout;
              if (a.size() > 2) {
                  auto s = Seconds(a[2]);
                  if (!s) return Fail(a, "the timeout is a number of seconds from 0");
                  timeout = *s;
              }
              return RunUntil(d, a, timeout, [&](std::string& last) {
                  // Read anew on each check, since a frame can switch the active scene.
                  const std::string& name = d.engine().scenes().active().name();
                  last = "the active scene is " + Quote(name);
                  return name == a[1];
              });
          }}},
        {"expect",
         {3, 4, "expect TARGET VALUE [TOLERANCE]",
          "TARGET reads VALUE (numbers within TOLERANCE, 0.0001; vectors per component; objects by name; "
          "null)",
          [](Driver&, const Args& a) -> Result {
              auto t = Tolerance(a, 3);
              if (!t) return Fail(a, "the tolerance is a number from 0");
              return Expect(a, a[1], a[2], *t);
          }}},
        {"expect-active",
         {3, 3, "expect-active TARGET true|false",
          "the scene object (or bool) TARGET is active in the hierarchy, or not",
          [](Driver&, const Args& a) -> Result {
              auto want = DriverValue::ParseBool(a[2]);
              if (!want) return Fail(a, "expects true or false");
              bool active = false;
              if (auto e = ActiveOf(a[1], active)) return Fail(a, *e);
              if (active == *want) return std::nullopt;
              return Fail(a, active ? "is active" : "is not active");
          }}},
        {"expect-text",
         {3, 3, "expect-text TARGET TEXT",
          "the text of TARGET: a text value, or a scene object's Text or InputField, or else the first one "
          "among its children, depth first",
          [](Driver&, const Args& a) -> Result {
              std::string text;
              if (auto e = TextOf(a[1], text)) return Fail(a, *e);
              if (text == a[2]) return std::nullopt;
              return Fail(a, "got " + Quote(text) + ", expected " + Quote(a[2]));
          }}},
        {"expect-count",
         {3, 3, "expect-count CLASS N", "N enabled CLASS components are on active objects",
          [](Driver& d, const Args& a) -> Result {
              const TypeInfo* type = TypeInfo::Find(a[1]);
              // An unknown class is a failure and not a count of zero; otherwise a misspelt name
              // would pass `expect-count NAME 0`.
              if (!type) return Fail(a, "unknown class '" + a[1] + "'");
              auto n = DriverValue::Parse(a[2], ValueKind::Int);
              if (!n) return Fail(a, "the count is a whole number");
              int count = 0;
              for (Component* c : d.engine().registry().FindAll(*type, false))
                  if (c->enabled()) ++count;
              if (count == *n->AsInt()) return std::nullopt;
              return Fail(a, "got " + std::to_string(count) + ", expected " + a[2]);
          }}},
        {"call",
         {2, 3, "call TARGET [ARG]", "calls an operation (on an object: of its first component that has it)",
          [](Driver&, const Args& a) { return Call(a); }}},
        {"set",
         {3, 3, "set TARGET VALUE", "writes a field, an object member or a list entry",
          [](Driver&, const Args& a) { return Set(a); }}},
        {"type",
         {3, 3, "type TARGET TEXT", "types TEXT into the InputField as a player would",
          [](Driver&, const Args& a) { return Type(a); }}},
        {"press",
         {2, 2, "press TARGET",
          "clicks the Button, failing when a player could not (inactive, disabled, not interactable)",
          [](Driver&, const Args& a) { return Press(a); }}},
        {"store-int",
         {3, 3, "store-int KEY V", "writes a whole number to the store",
          [](Driver&, const Args& a) -> Result {
              std::string why;
              auto v = DriverValue::Parse(a[2], ValueKind::Int, &why);
              if (!v) return Fail(a, why);
              // The value is parsed before the store is touched, so a malformed number leaves the
              // old entry as it was.
              if (!Prefs::SetInt(a[1], *v->AsInt())) return Fail(a, kWriteFailed);
              return std::nullopt;
          }}},
        {"store-string",
         {3, 3, "store-string KEY V", "writes text to the store",
          [](Driver&, const Args& a) -> Result {
              if (!Prefs::SetString(a[1], a[2])) return Fail(a, kWriteFailed);
              return std::nullopt;
          }}},
        {"store-delete",
         {2, 2, "store-delete KEY", "deletes a store key",
          [](Driver&, const Args& a) -> Result {
              if (!Prefs::DeleteKey(a[1])) return Fail(a, kWriteFailed);
              return std::nullopt;
          }}},
        {"expect-store-int",
         {3, 3, "expect-store-int KEY V", "the store holds the number V under KEY",
          [](Driver&, const Args& a) -> Result {
              std::string why;
              auto v = DriverValue::Parse(a[2], ValueKind::Int, &why);
              if (!v) return Fail(a, why);
              // Asked first, because a read of a missing key would give back the default, just as
              // a read of a key holding text does, and the two need different messages.
              if (!Prefs::HasKey(a[1])) return Fail(a, "the key is missing");
              // Two different defaults read alike only when the stored number is read.
              const int want = *v->AsInt();
              // A stored 5 reads as 5 with either default, and a stored 0 reads as 0 twice. A key
              // holding text gives back 0 and then 1, and that difference is the sign of the wrong
              // type.
              const int got = Prefs::GetInt(a[1], 0);
              if (got != Prefs::GetInt(a[1], 1)) return Fail(a, "the key holds text, not a number");
              if (got == want) return std::nullopt;
              return Fail(a, "got " + std::to_string(got) + ", expected " + a[2]);
          }}},
        {"expect-store-string",
         {3, 3, "expect-store-string KEY V", "the store holds the text V under KEY",
          [](Driver&, const Args& a) -> Result {
              if (!Prefs::HasKey(a[1])) return Fail(a, "the key is missing");
              // The fallback is the expected text plus one more character, so it can never equal
              // what the script expects. Expecting `abc` makes it `abc` followed by \x01; getting
              // that back means the key is present but not as text.
              std::string fallback = a[2] + "\x01";
              std::string got = Prefs::GetString(a[1], fallback);
              if (got == a[2]) return std::nullopt;
              if (got == fallback) return Fail(a, "the key holds a number, not text");
              return Fail(a, "got " + Quote(got) + ", expected " + Quote(a[2]));
          }}},
        {"expect-store-missing",
         {2, 2, "expect-store-missing KEY", "the store has no KEY",
          [](Driver&, const Args& a) -> Result {
              if (!Prefs::HasKey(a[1])) return std::nullopt;
              return Fail(a, "the key is present");
          }}},
        {"expect-log",
         {2, 2, "expect-log TEXT", "a log line since the script began contains TEXT",
          [](Driver& d, const Args& a) -> Result {
              const auto& lines = Log::Lines();
              // logStart is a number of lines written, not a position in the list, so FirstSince
              // turns it into an index. The match is a plain, case-sensitive substring of the
              // line's text.
              for (size_t i = Log::FirstSince(d.logStart()); i < lines.size(); ++i)
                  if (lines[i].text.find(a[1]) != std::string::npos) return std::nullopt;
              return Fail(a, "no log line since the script began contains it");
          }}},
        {"expect-no-log",
         {2, 2, "expect-no-log TEXT", "no log line since the script began contains TEXT",
          [](Driver& d, const Args& a) -> Result {
              // Searches the same range as expect-log, but fails at the first match and quotes the
              // whole line, so the cause can be read from the failure alone. With no lines since
              // the start it passes.
              const auto& lines = Log::Lines();
              for (size_t i = Log::FirstSince(d.logStart()); i < lines.size(); ++i)
                  if (lines[i].text.find(a[1]) != std::string::npos)
                      return Fail(a, "a log line since the script began contains it: " + lines[i].text);
              return std::nullopt;
          }}},
        {"restart",
         {1, 1, "restart",
          "closes and opens the app again: class-wide values reset, the store and the event watches kept",
          [](Driver& d, const Args& a) -> Result {
              std::string error;
              if (!d.Restart(error)) return Fail(a, error);
              return std::nullopt;
          }}},
        {"pause-app",
         {1, 1, "pause-app", "the app loses focus (OnApplicationPause true)",
          [](Driver& d, const Args&) -> Result {
              d.engine().SetApplicationPaused(true);
              return std::nullopt;
          }}},
        {"resume-app",
         {1, 1, "resume-app", "the app regains focus",
          [](Driver& d, const Args&) -> Result {
              d.engine().SetApplicationPaused(false);
              return std::nullopt;
          }}},
        {"print",
         {2, 2, "print TARGET", "prints TARGET = VALUE",
          [](Driver& d, const Args& a) -> Result {
              Value v;
              if (auto e = Read(a[1], v)) return Fail(a, *e);
              d.out() << a[1] << " = " << DriverValue::Format(v) << "\n";
              // Flushed at once, so the line is visible before the next command runs, even if that
              // one ends the run.
              d.out().flush();
              return std::nullopt;
          }}},
        {"screenshot",
         {2, 2, "screenshot FILE", "writes the last frame to a PNG (windowed runs only)",
          [](Driver& d, const Args& a) -> Result {
              // The host leaves this callback empty when there is no window, so the command fails
              // with a clear text instead of calling an empty function.
              if (!d.host().screenshot) return Fail(a, "screenshot needs a window");
              std::string error = d.host().screenshot(d.engine(), a[1]);
              if (!error.empty()) return Fail(a, error);
              return std::nullopt;
          }}},
        {"button",
         {3, 3, "button NAME 0|1", "holds or releases an input button from the next frame",
          DriverServices::Button}},
        {"axis", {3, 3, "axis NAME VALUE", "sets an input axis from the next frame", DriverServices::Axis}},
        {"key", {3, 3, "key NAME 0|1", "holds or releases a key from the next frame", DriverServices::Key}},
        {"clock-advance",
         {2, 2, "clock-advance SECONDS",
          "moves the wall clock (daily rewards, reminders); negative moves it back",
          DriverServices::ClockAdvance}},
        {"ads-available",
         {2, 2, "ads-available true|false", "whether adverts can be shown", DriverServices::AdsAvailable}},
        {"expect-ad",
         {3, 3, "expect-ad KIND PLACEMENT",
          "an advert of KIND (interstitial, banner, rewarded) was requested for PLACEMENT since the script "
          "began",
          DriverServices::ExpectAd}},
        {"expect-analytics",
         {2, 2, "expect-analytics TEXT", "an analytics event contains TEXT",
          DriverServices::ExpectAnalytics}},
        {"expect-played",
         {2, 2, "expect-played CLIP-NAME", "the clip was played at some time in this run",
          DriverServices::ExpectPlayed}},
        {"expect-notifications",
         {2, 2, "expect-notifications N", "N reminders are scheduled", DriverServices::ExpectNotifications}},
        {"expect-ad-count",
         {4, 4, "expect-ad-count KIND PLACEMENT N",
          "N adverts of KIND were requested for PLACEMENT since the script began",
          DriverRecords::ExpectAdCount}},
        {"expect-no-ad",
         {1, 2, "expect-no-ad [KIND]", "no advert (of KIND) was requested since the script began",
          DriverRecords::ExpectNoAd}},
        {"expect-played-count",
         {3, 3, "expect-played-count CLIP-NAME N", "the clip was played N times since the script began",
          DriverRecords::ExpectPlayedCount}},
        {"expect-opened",
         {2, 2, "expect-opened URL", "the game opened exactly this address since the script began",
          DriverRecords::ExpectOpened}},
        {"expect-quit",
         {1, 2, "expect-quit [true|false]",
          "the game asked to quit (or, with false, did not); after a quit no frame runs",
          DriverRecords::ExpectQuit}},
        {"expect-notification",
         {4, 4, "expect-notification INDEX FIELD VALUE",
          "the scheduled reminder INDEX (from 0, soonest first) has FIELD (title, text, channel, largeIcon, "
          "id, repeatSeconds, or fireIn: seconds from now, within 1 s) VALUE",
          DriverRecords::ExpectNotification}},
        {"watch-event",
         {2, 2, "watch-event CLASS.EVENT",
          "counts the raises of a class-wide event (Enemy_Controller.enemyDeath) from now on, across "
          "restarts",
          [](Driver& d, const Args& a) -> Result {
              std::string error;
              if (!d.events().Watch(a[1], error)) return Fail(a, error);
              return std::nullopt;
          }}},
        {"expect-event-count",
         {2, 3, "expect-event-count N [CLASS.EVENT]",
          "the watched event (the last one watched, or CLASS.EVENT) was raised N times since watch-event",
          [](Driver& d, const Args& a) -> Result {
              auto want = DriverValue::Parse(a[1], ValueKind::Int);
              // A negative count is refused as a script mistake, since no number of raises could
              // ever match it.
              if (!want || *want->AsInt() < 0) return Fail(a, "the count is a whole number from 0");
              std::string error;
              // An empty name stands for the event watched last. An empty result means the count
              // could not be given, and `error` says why; a count of zero is a normal answer and
              // goes on to the comparison.
              auto got = d.events().Count(a.size() > 2 ? a[2] : std::string(), error);
              if (!got) return Fail(a, error);
              if (*got == *want->AsInt()) return std::nullopt;
              return Fail(a, "got " + std::to_string(*got) + ", expected " + a[1]);
          }}},
        {"help",
         {1, 1, "help", "prints this list",
          [](Driver& d, const Args&) -> Result {
              d.out() << DriverCommands::Help();
              d.out().flush();
              return std::nullopt;
          }}},
        {"look-at", {2, 2, "look-at TARGET", "turns the player to face the object", DriverPlayer::LookAt}},
        {"teleport", {4, 4, "teleport X Y Z", "moves the player there", DriverPlayer::Teleport}},
        {"teleport-to",
         {3, 3, "teleport-to TARGET DISTANCE",
          "moves the player to DISTANCE metres from the object, on free ground", DriverPlayer::TeleportTo}},
        {"spawn",
         {5, 5, "spawn TEMPLATE X Y Z", "puts an object made from TEMPLATE there", DriverPlayer::Spawn}},
    };
    return table;
}

}  // namespace

int64_t DriverCommands::FramesFor(float seconds) {
    // Written as a negated comparison so that NaN, for which every comparison is false, gives 0
    // frames as well and never reaches the conversion to an integer.
    if (!(seconds > 0.0f)) return 0;
    // The small slack keeps 0.5 s at 30 frames despite float rounding.
    return static_cast<int64_t>(std::ceil(static_cast<double>(seconds) / Engine::kHeadlessFrame - 1e-3));
}

// Goes through the table twice: first for the longest usage, then to write the rows padded to that
// width, so the help texts line up in one column.
std::string DriverCommands::Help() {
    size_t width = 0;
    for (const auto& [name, c] : Table())
        width = std::max(width, std::string_view(c.usage).size());
    std::string text =
        "A script is one command a line; # starts a comment; \"double quotes\" keep blanks in an argument.\n"
        "The first failing line stops the run (exit 1).\n\n";
    // The padding cannot go below 2, because `width` is the largest usage length. With the longest
    // at 37 characters, the 12 of `wait SECONDS` are followed by 27 blanks.
    for (const auto& [name, c] : Table())
        text += "  " + std::string(c.usage) + std::string(width + 2 - std::string_view(c.usage).size(), ' ') +
                c.help + "\n";
    text += R"(
TARGET is Class.member, or Class#k.member for the k-th live component (from 1, in creation order);
  a bare Class is the component. Members chain through references: list[i], list.count, and on any
  object or component active, activeSelf, name, tag, layer, position, gameObject, transform and the
  name of a component class on the object.
  /Name steps down to the child object of that name: UIManager.gameLoseScreen/Title.Text.text is
  the text on the child "Title" of the lose screen (a name runs to the next / or .).
  On an Animator, .param.NAME reads and sets a parameter: Enemy_Controller#1.Animator.param.Speed;
  a trigger reads true until a transition takes it.
  Time.time, Time.timeScale, Time.unscaledTime, Time.deltaTime and Time.frameCount read the clock.
)";
    return text;
}

bool DriverCommands::IsCommand(std::string_view name) {
    return Table().count(name) > 0;
}

// The single way from a script line to a handler. An empty line passes without doing anything.
// Unknown names and wrong argument counts are answered here, so a handler never sees either.
Result DriverCommands::Execute(Driver& driver, const DriverLine& line) {
    if (line.args.empty()) return std::nullopt;
    const auto& table = Table();
    auto it = table.find(line.args[0]);
    if (it == table.end()) return "unknown command '" + line.args[0] + "'";
    const Command& c = it->second;
    // The message counts arguments without the command name, unlike the limits in the table:
    // `wait` alone has size 1, below the minimum of 2, and is reported as 0 arguments.
    const size_t given = line.args.size() - 1;
    if (line.args.size() < c.minArgs || line.args.size() > c.maxArgs)
        return line.args[0] + ": wrong number of arguments (" + std::to_string(given) +
               "); usage: " + c.usage;
    return c.run(driver, line.args);
}

}  // namespace titan
