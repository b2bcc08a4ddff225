#pragma once

#include <imgui.h>

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace titan::test {

// An engine with an interface system on a headless screen, and helpers that build widgets the
// way scene content does: an object with a RectTransform under a canvas.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ui = std::make_unique<UiSystem>();
        engine->AddSystem(*ui);
    }
    void TearDown() override {
        engine->RemoveSystem(*ui);
        ui.reset();
        UiSystem::worldToScreen = nullptr;
        Button::onAnyClick = nullptr;
        EngineFixture::TearDown();
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* o = Create(name);
        o->AddComponent<RectTransform>();
        auto* canvas = o->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A rect of `size` canvas units whose centre sits `pos` from the parent's centre.
    RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                            Vector2 size = {100, 100}) {
        GameObject* o = Create(name, parent->gameObject());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }

    template <class T>
    T* MakeWidget(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                  Vector2 size = {100, 100}) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<T>();
    }

    Button* MakeButton(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                       Vector2 size = {100, 100}) {
        auto* image = MakeWidget<Image>(name, parent, pos, size);
        return image->gameObject()->AddComponent<Button>();
    }

    static UiRect RectOf(Component* c) { return c->GetComponent<RectTransform>()->screenRect(); }

    int BackgroundVertices() {
        ui->BuildDrawLists();
        return ui->backgroundList()->VtxBuffer.Size;
    }

    std::unique_ptr<UiSystem> ui;
};

}  // namespace titan::test
