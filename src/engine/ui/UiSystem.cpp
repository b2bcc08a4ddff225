/*
 * Runs the game's interface: lays out canvases, turns graphics into ImGui draw lists, renders them
 * with OpenGL and routes input to widgets. BuildDrawLists lays out and fills the lists, and
 * DrawOverlay renders them, rebuilding first when they are out of date. Pointer calls lay out
 * afresh, let ads take the point first, then raycast and climb to a PointerHandler; a PointerState
 * per pointer id ties press, drag and release together. Text and keys go to the single focused
 * InputField. Instances share one font atlas, but each has its own ImGui context.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace titan {

namespace {

// Each constructor overwrites this, so the newest system is the current one. Destroying that one
// leaves null, even if an older one still lives.
UiSystem* gCurrent = nullptr;

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyphs are baked once at this size and scaled; large titles stay acceptably sharp.
constexpr float kBakeSize = 32.0f;
// Finger ids are masked to non-negative values, so a simulated click cannot share its state with a
// finger.
constexpr int kClickPointer = -2;

// Latin with its extensions, Greek, Cyrillic, and the punctuation, currency and symbols that
// menus use. The replacement mark stands in for anything else, including broken UTF-8.
constexpr ImWchar kGlyphRanges[] = {
    0x0020, 0x024F,  // Basic Latin, Latin-1, Latin Extended-A and -B
    0x0370, 0x03FF,  // Greek
    0x0400, 0x052F,  // Cyrillic and its supplement
    0x1E00, 0x1EFF,  // Latin Extended Additional
    0x2000, 0x206F,  // General Punctuation
    0x20A0, 0x20CF,  // Currency
    0x2100, 0x214F,  // Letterlike (the trade mark sign)
    0x2190, 0x21FF,  // Arrows
    0x25A0, 0x25FF,  // Geometric shapes
    0x2600, 0x26FF,  // Miscellaneous symbols (stars, hearts)
    0xFFFD, 0xFFFD,  // Replacement character
    0,
};

struct Fonts {
    ImFontAtlas* atlas = nullptr;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

ImFont* LoadFont(ImFontAtlas& atlas, const char* path) {
    // The error_code overload reports a failed check as "not a file" instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning(std::string("Interface font ") + path +
                     " not found (install fonts-dejavu-core); using the built-in ASCII font");
        return nullptr;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    return atlas.AddFontFromFileTTF(path, kBakeSize, &config, kGlyphRanges);
}

// One atlas for every interface context of the process: baking the glyphs is the slow part.
const Fonts& SharedFonts() {
    // A function static is built once, on first use. The atlas is not deleted, as contexts created
    // at any time keep pointing to it.
    static Fonts fonts = [] {
        Fonts f;
        f.atlas = new ImFontAtlas();
        f.regular = LoadFont(*f.atlas, kRegularFont);
        f.bold = LoadFont(*f.atlas, kBoldFont);
        if (!f.regular) {
            ImFontConfig config;
            config.SizePixels = kBakeSize;
            f.regular = f.atlas->AddFontDefault(&config);
        }
        // With both fallbacks in place, text can be drawn and measured on a machine that lacks
        // either font file.
        if (!f.bold) f.bold = f.regular;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the atlas now, so text can be measured and frames begun
        // before OpenGL is set up.
        f.atlas->GetTexDataAsRGBA32(&pixels, &w, &h);
        return f;
    }();
    return fonts;
}

// Makes our context current for a scope, for code that shares the process with other ImGui users.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* ctx) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(ctx);
    }
    // Restoring in the destructor covers early returns too, and lets scopes nest.
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

}  // namespace

// While this is empty, or returns false for a point, UiLayout leaves the world-space canvas out.
std::function<bool(const Vector3&, Vector2&)> UiSystem::worldToScreen;

// [SECTION] Life

UiSystem::UiSystem() {
    const Fonts& fonts = SharedFonts();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(fonts.atlas);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(screen_.x, screen_.y);
    io.FontDefault = fonts.regular;
    // A context that someone else had current stays current; ours takes the place only when there
    // was none.
    ImGui::SetCurrentContext(previous ? previous : context_);
    gCurrent = this;
}

UiSystem::~UiSystem() {
    if (InputField* f = focused()) f->DropFocusQuietly();
    {
        // The OpenGL backend keeps its data in the current context, so ours must be current for
        // the shutdown and be destroyed only afterwards.
        ContextScope scope(context_);
        if (glReady_) ImGui_ImplOpenGL3_Shutdown();
    }
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
    if (gCurrent == this) gCurrent = nullptr;
}

UiSystem* UiSystem::Current() {
    return gCurrent;
}

void UiSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Interface screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " ignored: both sides must be positive");
        return;
    }
    screen_ = {static_cast<float>(width), static_cast<float>(height)};
}

ImFont* UiSystem::font(bool bold) const {
    return bold ? SharedFonts().bold : SharedFonts().regular;
}

Vector2 UiSystem::MeasureText(std::string_view utf8, float pixelSize, bool bold) const {
    const ImVec2 s =
        font(bold)->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size());
    return {s.x, s.y};
}

// [SECTION] Layout and drawing

void UiSystem::Layout() {
    // With no current engine, the previous layout stays as it was.
    if (Engine* engine = Engine::Current()) layout_.Build(engine->registry(), screen_);
}

void UiSystem::OnRender() {
    BuildDrawLists();
}

void UiSystem::BuildDrawLists() {
    Layout();
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(screen_.x, screen_.y);
    // ImGui requires a positive time step, and a frame may report zero.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    ImGui::NewFrame();

    const Fonts& fonts = SharedFonts();
    UiDrawContext ctx{ImGui::GetBackgroundDrawList(), fonts.regular, fonts.bold, 1.0f, Time::unscaledTime()};
    const UiRect full{{0.0f, 0.0f}, screen_};
    for (const UiDrawItem& item : layout_.items()) {
        if (!item.visible || item.clip.Empty()) continue;
        // Most items are not under a mask and have the full screen as clip; skipping the push for
        // them avoids needless clip changes in the list.
        const bool clipped = item.clip.min != full.min || item.clip.max != full.max;
        if (clipped)
            ctx.list->PushClipRect(ImVec2(item.clip.min.x, item.clip.min.y),
                                   ImVec2(item.clip.max.x, item.clip.max.y), true);
        ctx.scale = item.scale;
        item.graphic->Populate(ctx, item.rect);
        if (clipped) ctx.list->PopClipRect();
    }
    UiDrawContext top = ctx;
    // ImGui draws the foreground list after the background one, so ads cover every canvas.
    top.list = ImGui::GetForegroundDrawList();
    ads_.Draw(top, screen_);
    ImGui::Render();
    // Lets DrawOverlay reuse these lists within the same frame.
    builtFrame_ = Time::frameCount();
}

const ImDrawList* UiSystem::backgroundList() const {
    ContextScope scope(context_);
    return ImGui::GetBackgroundDrawList();
}

const ImDrawList* UiSystem::foregroundList() const {
    ContextScope scope(context_);
    return ImGui::GetForegroundDrawList();
}

void UiSystem::DrawOverlay(int width, int height) {
    // OnRender has normally built this frame's lists already; a new size or a first OpenGL setup
    // below still forces another build.
    bool rebuild = builtFrame_ != Time::frameCount();
    if (width > 0 && height > 0 &&
        (width != static_cast<int>(screen_.x) || height != static_cast<int>(screen_.y))) {
        SetScreenSize(width, height);
        rebuild = true;
    }
    {
        ContextScope scope(context_);
        if (!glReady_) {
            if (!ImGui_ImplOpenGL3_Init("#version 330")) {
                Log::Error("The interface could not set up OpenGL drawing; menus will not be visible");
                // glReady_ stays false, so the next call tries the setup again.
                return;
            }
            glReady_ = true;
            rebuild = true;  // lists built before the font texture existed point at no texture
        }
        // Creates the font texture on first use, so it has to run before the rebuild that refers
        // to it.
        ImGui_ImplOpenGL3_NewFrame();
    }
    if (rebuild) BuildDrawLists();
    ContextScope scope(context_);
    // There is no draw data until a first ImGui::Render, hence the null test.
    if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(data);
}

// [SECTION] Pointers

UiRect UiSystem::HandlerRect(Component* handler) {
    if (auto* rt = handler->GetComponent<RectTransform>(); rt && rt->laidOut()) return rt->screenRect();
    return {};
}

Component* UiSystem::HandlerAt(Vector2 pos, UiRect* rect) {
    const UiDrawItem* hit = layout_.Raycast(pos);
    if (!hit) return nullptr;
    // Climbing the parents lets a press on a label reach the button that holds it. Only the
    // topmost graphic is tried, so one without any handler above it still blocks what lies
    // beneath.
    for (GameObject* o = hit->graphic->gameObject(); o; o = o->parentObject()) {
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            // AcceptsPointer is not asked here, so a widget that is not interactable still absorbs
            // the press instead of passing it to a parent.
            if (!c->enabled() || c->pendingDestroy() || !dynamic_cast<PointerHandler*>(c)) continue;
            if (rect) {
                *rect = HandlerRect(c);
                // A handler without a placed rect of its own reports the rect of the graphic that
                // was hit.
                if (rect->Empty()) *rect = hit->rect;
            }
            return c;
        }
    }
    return nullptr;
}

void UiSystem::PointerDown(Vector2 pos, int pointerId) {
    // Objects may have moved since the last frame was drawn, so the point is tested against fresh
    // positions.
    Layout();
    PointerState& state = pointers_[pointerId];
    state.down = true;
    state.pressed.Reset();
    state.pressPosition = pos;
    state.last = pos;
    // The pointer counts as down but with nothing pressed, so its later moves and release reach no
    // widget as drag or click.
    if (AdsTake(pos, true)) return;

    UiRect rect;
    Component* handler = HandlerAt(pos, &rect);
    // A press anywhere else, empty space included, ends text entry.
    if (InputField* f = focused(); f && f != handler) f->DeactivateInputField();
    if (!handler) return;
    // Kept as a Ref because the handler may be destroyed before the release.
    state.pressed = Ref<Component>(handler);
    dynamic_cast<PointerHandler*>(handler)->OnPointerDown({pointerId, pos, pos, {0.0f, 0.0f}, rect});
}

void UiSystem::PointerMove(Vector2 pos, int pointerId) {
    Layout();
    PointerState& state = pointers_[pointerId];
    const Vector2 delta = pos - state.last;
    state.last = pos;
    const bool blocked = AdsTake(pos, false);

    UiRect rect;
    Component* over = blocked ? nullptr : HandlerAt(pos, &rect);
    Component* hovered = state.hovered.get();
    if (over != hovered) {
        if (hovered) dynamic_cast<PointerHandler*>(hovered)->OnPointerExit();
        state.hovered = Ref<Component>(over);
        if (over) dynamic_cast<PointerHandler*>(over)->OnPointerEnter();
    }
    if (!state.down) return;
    // Drags go to the handler that was pressed even when the pointer has left it, so a slider can
    // be pulled past its ends.
    if (Component* pressed = state.pressed.get()) {
        UiRect pressedRect = HandlerRect(pressed);
        dynamic_cast<PointerHandler*>(pressed)->OnDrag(
            {pointerId, pos, state.pressPosition, delta, pressedRect});
    }
}

void UiSystem::PointerUp(Vector2 pos, int pointerId) {
    Layout();
    auto it = pointers_.find(pointerId);
    // A release without a matching press is ignored.
    if (it == pointers_.end() || !it->second.down) return;
    PointerState& state = it->second;
    state.down = false;
    Component* pressed = state.pressed.get();
    state.pressed.Reset();
    // What is needed later is copied out here, because erasing the map entry below leaves the
    // state reference dangling.
    const Vector2 delta = pos - state.last;
    const Vector2 pressPosition = state.pressPosition;
    state.last = pos;
    const bool blocked = AdsTake(pos, false);
    // A click needs the release over the same handler as the press; sliding off before letting go
    // cancels it.
    const bool overSame = pressed && !blocked && HandlerAt(pos, nullptr) == pressed;
    if (pointerId != kMousePointer) {
        // A lifted finger hovers over nothing.
        if (Component* hovered = state.hovered.get()) dynamic_cast<PointerHandler*>(hovered)->OnPointerExit();
        pointers_.erase(it);
    }
    if (!pressed) return;
    // OnPointerUp may destroy the handler, and the click is then dropped.
    Ref<Component> keep(pressed);
    const PointerEventData data{pointerId, pos, pressPosition, delta, HandlerRect(pressed)};
    dynamic_cast<PointerHandler*>(pressed)->OnPointerUp(data);
    if (overSame && keep) dynamic_cast<PointerHandler*>(pressed)->OnPointerClick(data);
}

bool UiSystem::ClickAt(Vector2 pos) {
    PointerDown(pos, kClickPointer);
    Component* pressed = pointers_[kClickPointer].pressed.get();
    // Read between press and release, since PointerUp clears the pressed handler. A point taken by
    // an ad gives false.
    const bool took = pressed && dynamic_cast<PointerHandler*>(pressed)->AcceptsPointer();
    PointerUp(pos, kClickPointer);
    return took;
}

bool UiSystem::IsPointerOverUi(Vector2 pos) {
    Layout();
    if (AdsTake(pos, false)) return true;
    return layout_.Raycast(pos) != nullptr;
}

// [SECTION] Keyboard focus and SDL events

InputField* UiSystem::focused() const {
    return focused_.As<InputField>().get();
}

void UiSystem::Focus(InputField* field) {
    InputField* old = focused();
    if (old == field) return;
    // Set before the old field is deactivated: if that leads to ClearFocus(old), the call finds
    // another field focused and does nothing, so text input stays on for the new one.
    focused_ = Ref<Component>(field);
    if (old) old->DeactivateInputField();
    // Without SDL video, as in a run with no window, focus still works and only the text input
    // calls are skipped.
    if (field && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void UiSystem::ClearFocus(InputField* field) {
    // Only the field that holds the focus can clear it, so a late call from an earlier one does no
    // harm.
    if (focused() != field || !field) return;
    focused_.Reset();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool UiSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
            const Vector2 p(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            PointerMove(p, kMousePointer);
            // A held widget keeps the event even when the pointer is off the interface, so a drag
            // does not leak into the game.
            return pointers_[kMousePointer].pressed.get() != nullptr || layout_.Raycast(p) != nullptr ||
                   AdsTake(p, false);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const Vector2 p(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // Asked before the event is handled, because the click may close the very panel it
            // landed on.
            const bool over = IsPointerOverUi(p);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                PointerDown(p, kMousePointer);
            else
                PointerUp(p, kMousePointer);
            return over;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window: 0.5 on a screen 1920 wide is
            // pixel 960.
            const Vector2 p(event.tfinger.x * screen_.x, event.tfinger.y * screen_.y);
            const int id = static_cast<int>(event.tfinger.fingerId & 0x3FFFFFFF);
            const bool over = IsPointerOverUi(p);
            if (event.type == SDL_FINGERDOWN) PointerDown(p, id);
            if (event.type == SDL_FINGERUP) PointerUp(p, id);
            if (event.type == SDL_FINGERMOTION) PointerMove(p, id);
            return over;
        }
        case SDL_TEXTINPUT: {
            InputField* f = focused();
            if (!f) return false;
            const char* text = event.text.text;
            // The length is capped at the size of the event's buffer in case no terminator is
            // found.
            f->AppendFromUser(std::string_view(text, strnlen(text, sizeof(event.text.text))));
            return true;
        }
        case SDL_KEYDOWN: {
            InputField* f = focused();
            // While a field has focus every key press is consumed, including those the switch does
            // not act on.
            if (!f) return false;
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    f->BackspaceFromUser();
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_ESCAPE:
                    f->DeactivateInputField();
                    break;
                default:
                    break;
            }
            return true;  // typed letters must not also steer the robot
        }
        default:
            return false;
    }
}

}  // namespace titan
