/*
 * Shows the current entry of PlayerNotices as a card at the top of the screen. LateUpdate compares
 * the entry's id with shownId_ and calls Show when they differ; Show then fills, colours and
 * places the card, or hides it. The component sits on the canvas rather than the card, so it keeps
 * running while the card is inactive. Info notices time out, while warnings and errors wait for
 * the OK button.
 */
#include "content/NoticeBanner.h"

#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace titan {

TITAN_DEFINE_COMPONENT(NoticeBanner)

namespace {

constexpr float kCardHeight = 140.0f;
constexpr float kPad = 22.0f;
constexpr float kBadge = 64.0f;
constexpr Vector2 kOkSize{160.0f, 84.0f};
constexpr float kTextLeft = kPad + kBadge + 20.0f;
constexpr float kTextRight = kPad + kOkSize.x + 20.0f;

// A rect across the card between the badge and the OK button, pinned at height `at` (0 bottom, 1 top).
UiPlace TextColumn(float at, float y, float height) {
    // The column starts at 106 and gives up 106 + 202 = 308 of the card's width, which clears the
    // badge and the button. Since `at` is both anchor and pivot, y is measured from that edge:
    // negative goes down from the top.
    return {{0.0f, at}, {1.0f, at}, {kTextLeft, y}, {-(kTextLeft + kTextRight), height}, {0.0f, at}};
}

Color KindColor(PlayerNotices::Kind kind) {
    switch (kind) {
        case PlayerNotices::Kind::Info:
            return UiTheme::kSecondary;
        case PlayerNotices::Kind::Warning:
            return UiTheme::kAccent;
        case PlayerNotices::Kind::Error:
            return UiTheme::kDanger;
    }
    return UiTheme::kAccent;
}

void PlaceRect(Text* text, const UiPlace& place) {
    if (auto* rt = text ? text->GetComponent<RectTransform>() : nullptr) UiKit::Move(*rt, place);
}

// The first `limit` code points of a UTF-8 string, marked when cut.
std::string Cut(std::string_view text, size_t limit) {
    size_t points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a sequence
        // Tested at the first byte of each code point, so a cut never splits a sequence, and text
        // of exactly `limit` points comes back whole. "abcde" with limit 3 gives "abc" plus the
        // mark, which is not counted.
        if (points++ == limit) return std::string(text.substr(0, i)) + "\u2026";
    }
    return std::string(text);
}

}  // namespace

void NoticeBanner::Bind(ClassBinder<NoticeBanner>& b) {
    b.Field("card", &NoticeBanner::card)
        .Field("edge", &NoticeBanner::edge)
        .Field("noticeText", &NoticeBanner::noticeText)
        .Field("detailText", &NoticeBanner::detailText)
        .Field("okButton", &NoticeBanner::okButton)
        .Field("showing", &NoticeBanner::showing)
        .Op("OK", &NoticeBanner::OK);
}

NoticeBanner* NoticeBanner::Build(Scene& scene, float top, float shift, float width) {
    GameObject* canvas = UiKit::MakeCanvas(scene, "NoticeCanvas", kSortingOrder);
    auto* banner = canvas->AddComponent<NoticeBanner>();

    Image* edge =
        UiKit::Panel(canvas, "NoticeBanner", UiPlace::At({0.5f, 1.0f}, {shift, -top}, {width, kCardHeight}),
                     UiTheme::kAccent, UiTheme::kCorner);
    GameObject* card = edge->gameObject();
    // Inset by 4, which leaves the coloured panel behind it visible as a rim; Show recolours that
    // panel by kind.
    UiKit::Panel(card, "Face", UiPlace::Fill(4.0f), Color(0.06f, 0.08f, 0.13f, 0.97f),
                 UiTheme::kCorner - 4.0f);
    Image* badge = UiKit::Panel(card, "Badge", UiPlace::At({0.0f, 0.5f}, {kPad, 0.0f}, {kBadge, kBadge}),
                                UiTheme::kAccent, kBadge * 0.5f);
    UiKit::Label(badge->gameObject(), "Mark", "!", UiPlace::Fill(), 44.0f, UiTheme::kBackdrop,
                 TextAnchor::MiddleCenter, true)
        ->shadow = false;

    Text* headline = UiKit::Label(card, "NoticeText", "", UiPlace::Fill(), 28.0f, UiTheme::kText,
                                  TextAnchor::MiddleLeft, true);
    headline->bestFit = true;  // a long sentence shrinks rather than runs out of the card
    headline->minSize = 18.0f;
    headline->maxSize = 28.0f;
    Text* detail = UiKit::Label(card, "NoticeDetail", "", TextColumn(0.0f, 10.0f, 50.0f), 22.0f,
                                UiTheme::kTextMuted, TextAnchor::MiddleLeft);
    detail->bestFit = true;
    detail->minSize = 16.0f;
    detail->maxSize = 22.0f;

    Button* ok = UiKit::MakeButton(card, "NoticeOK", "OK", UiPlace::At({1.0f, 0.5f}, {-kPad, 0.0f}, kOkSize),
                                   UiTheme::kAccent);
    // Must match the name Bind gives the OK method.
    ok->AddCall(banner, "OK");

    banner->card = card;
    banner->edge = edge;
    banner->noticeText = headline;
    banner->detailText = detail;
    banner->okButton = ok;
    banner->badge_ = badge;
    card->SetActive(false);
    return banner;
}

NoticeBanner::Parts NoticeBanner::Split(std::string_view text) {
    // A sentence has words before its full stop.
    size_t end = text.find(". ");
    while (end == 0)
        end = text.find(". ", end + 1);
    // With no full stop followed by a space, everything is headline. Otherwise the stop stays and
    // the space goes: "Saved. Play on." gives "Saved." and "Play on."
    if (end == std::string_view::npos) return {Cut(text, kMaxPart), {}};
    std::string_view rest = text.substr(end + 2);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    return {Cut(text.substr(0, end + 1), kMaxPart), Cut(rest, kMaxPart)};
}

void NoticeBanner::LateUpdate() {
    const PlayerNotices::Notice* notice = PlayerNotices::Current();
    if (notice && notice->id == shownId_ && notice->kind == PlayerNotices::Kind::Info) {
        // Unscaled time keeps the countdown running when the game's time scale is zero.
        shownFor_ += Time::unscaledDeltaTime();
        if (shownFor_ >= kInfoSeconds) {
            PlayerNotices::Dismiss();
            // Read again, as the old pointer no longer stands for the current notice; a waiting
            // one is then shown in this same pass.
            notice = PlayerNotices::Current();
        }
    }
    // Id 0 stands for an empty card, so a real notice must not carry it.
    if ((notice ? notice->id : 0) != shownId_) Show();
}

void NoticeBanner::OK() {
    // Only the notice the player has read goes; one that replaced it meanwhile is shown first.
    const PlayerNotices::Notice* notice = PlayerNotices::Current();
    if (notice && notice->id == shownId_) PlayerNotices::Dismiss();
    // Runs in either case: it hides the card, or brings up the next notice without waiting for
    // LateUpdate.
    Show();
}

void NoticeBanner::Show() {
    const PlayerNotices::Notice* notice = PlayerNotices::Current();
    shownId_ = notice ? notice->id : 0;
    shownFor_ = 0.0f;
    showing = notice != nullptr;
    if (card) card->SetActive(showing);
    if (!notice) return;

    const Parts parts = Split(notice->text);
    const Color color = KindColor(notice->kind);
    if (edge) edge->color = color;
    if (badge_) badge_->color = color;
    // With a detail, the headline takes 62 to 130 of the 140 high card and the detail 10 to 60, so
    // the two do not meet; alone, the headline takes 10 to 130.
    if (noticeText) {
        noticeText->text = parts.headline;
        // Alone, the sentence has the whole height of the card; with a detail, the upper part.
        PlaceRect(noticeText.get(), parts.detail.empty() ? TextColumn(0.5f, 0.0f, kCardHeight - 20.0f)
                                                         : TextColumn(1.0f, -10.0f, 68.0f));
    }
    if (detailText) {
        detailText->text = parts.detail;
        detailText->gameObject()->SetActive(!parts.detail.empty());
    }
}

}  // namespace titan
