#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace titan {

class Button;
class Image;
class Scene;
class Text;

// The banner that puts PlayerNotices on screen: the oldest unread notice in a card across the top,
// with an OK button that dismisses it and brings up the next. Warnings and errors stay until the
// player dismisses them; an info notice also goes by itself after a while. Only the card takes
// pointers, so every other button of the screen keeps working while it shows.
class NoticeBanner : public Component {
    TITAN_COMPONENT(NoticeBanner, Component)

public:
    static void Bind(ClassBinder<NoticeBanner>& b);

    static constexpr float kInfoSeconds = 6.0f;
    static constexpr int kSortingOrder = 100;   // above the screen's canvases and its loading dialog
    static constexpr float kBelowTopBar = 134;  // canvas units from the top: clear of the screens' top bars
    static constexpr float kWidth = 1040;
    static constexpr size_t kMaxPart = 240;  // code points of each part shown; a long path is cut

    // A banner on its own overlay canvas, its card's top edge `top` canvas units below the screen's
    // and its middle `shift` units right of the screen's, for screens whose controls leave another gap.
    static NoticeBanner* Build(Scene& scene, float top = kBelowTopBar, float shift = 0.0f,
                               float width = kWidth);

    // The first sentence of a notice, shown large, and the rest, shown small below it.
    struct Parts {
        std::string headline;
        std::string detail;
    };
    static Parts Split(std::string_view text);

    Ref<GameObject> card;
    Ref<Image> edge;  // takes the colour of the notice's kind
    Ref<Text> noticeText;
    Ref<Text> detailText;
    Ref<Button> okButton;
    bool showing = false;

    void LateUpdate() override;
    void OK();

private:
    void Show();

    Ref<Image> badge_;
    uint64_t shownId_ = 0;  // the notice on the card; 0 while hidden
    float shownFor_ = 0.0f;
};

}  // namespace titan
