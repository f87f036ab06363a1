/*
 * Builds a canvas for the practice ad provider and mirrors the provider's state onto it every
 * frame. SetUp creates the whole object tree once, hidden, and Update then copies visibility,
 * texts and banner placement from the provider. The buttons only pass Close or Click to the
 * provider, so the provider decides what happens and the screen follows on a later Update. The
 * provider is looked up on each use and no pointer to it is kept.
 */
#include "src/services/PracticeAdScreen.h"

#include "engine/core/World.h"
#include "engine/services/PracticeAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "src/services/GameServices.h"

#include <string>

namespace API::Ads {

namespace {

// With equal anchors, size is the element's own size. With anchors {0, 0} and {1, 1}, a size of
// {0, 0} fills the parent. The pivot is the centre, so position places the middle of the element:
// the title, 60 high at y = -56 from the card's top edge, covers 26 to 86 units below that edge.
engine::RectTransform* Rect(engine::GameObject& g, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                            glm::vec2 position = {0, 0}) {
    auto* rt = g.AddComponent<engine::RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Text* Label(engine::World& world, engine::GameObject* parent, const char* name, float size, bool bold,
                    glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 box, glm::vec2 position) {
    engine::GameObject* g = world.CreateObject(name, parent);
    Rect(*g, anchorMin, anchorMax, box, position);
    auto* t = g->AddComponent<engine::Text>();
    t->fontSize = size;
    t->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = engine::Color::White();
    return t;
}

// Banner, and a value outside the enum, end at the last return, so the result is never null.
const char* FormatTitle(engine::AdFormat format) {
    switch (format) {
    case engine::AdFormat::Rewarded:
        return "Rewarded video";
    case engine::AdFormat::Interstitial:
        return "Advertisement";
    case engine::AdFormat::AppOpen:
        return "Welcome back";
    case engine::AdFormat::Banner:
        break;
    }
    return "Advertisement";
}

} // namespace

// Null when no world runs, no services were added, no ads are installed or the ads are another
// provider; dynamic_cast passes a null pointer through. Callers must check the result.
engine::PracticeAdMediation* PracticeAdScreen::Practice() {
    GameServices* s = GameServices::Current();
    return s ? dynamic_cast<engine::PracticeAdMediation*>(s->ads.get()) : nullptr;
}

// The provider has to be installed before this runs. Otherwise nothing is built, root stays empty
// and Update returns early from then on.
void PracticeAdScreen::SetUp() {
    if (Practice()) Build();
}

void PracticeAdScreen::Build() {
    engine::World& world = GetWorld();
    engine::GameObject* canvasObject = world.CreateObject("PracticeAdCanvas", &gameObject());
    Rect(*canvasObject, {0, 0}, {1, 1}, {0, 0});
    canvasObject->AddComponent<engine::Canvas>()->sortOrder = sortOrder;

    // A dim full-screen backdrop that also swallows taps meant for the game.
    engine::GameObject* backdrop = world.CreateObject("Backdrop", canvasObject);
    Rect(*backdrop, {0, 0}, {1, 1}, {0, 0});
    backdrop->AddComponent<engine::UiImage>()->color = engine::Color(0.02f, 0.06f, 0.10f, 0.92f);
    // The backdrop is the switch for the whole ad: the card, texts and close button hang below it
    // and go with it. The banner hangs from the canvas instead, so it can show while no
    // full-screen ad is up.
    root.Reset(backdrop);

    engine::GameObject* card = world.CreateObject("Card", backdrop);
    Rect(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {720, 420});
    card->AddComponent<engine::UiImage>()->color = engine::Color(0.09f, 0.24f, 0.34f, 1.0f);

    title.Reset(Label(world, card, "Title", 40, true, {0.5f, 1}, {0.5f, 1}, {680, 60}, {0, -56}));
    countdown.Reset(Label(world, card, "Countdown", 120, true, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 150}, {0, 30}));
    status.Reset(Label(world, card, "Status", 28, false, {0.5f, 0}, {0.5f, 0}, {680, 50}, {0, 150}));

    engine::GameObject* button = world.CreateObject("Close", card);
    Rect(*button, {0.5f, 0}, {0.5f, 0}, {300, 64}, {0, 64});
    button->AddComponent<engine::UiImage>()->color = engine::Color(0.91f, 0.46f, 0.17f, 1.0f);
    auto* b = button->AddComponent<engine::Button>();
    // The handler does not hide anything itself. The overlay goes away when Update sees that the
    // provider no longer reports it visible.
    closeSub = b->onClick.Subscribe([] {
        if (engine::PracticeAdMediation* ads = Practice()) ads->Close();
    });
    closeLabel.Reset(Label(world, button, "Label", 28, true, {0, 0}, {1, 1}, {0, 0}, {0, 0}));
    closeButton.Reset(button);
    backdrop->SetActive(false);
    if (drawBanner) BuildBanner(*canvasObject);
}

// Makes a 480 x 64 strip with the clickable 468 x 56 ad centred in it, which leaves a margin of 6
// at the sides and 4 above and below. The strip starts transparent because UpdateBanner gives it
// the provider's background colour.
void PracticeAdScreen::BuildBanner(engine::GameObject& canvasObject) {
    engine::World& world = GetWorld();
    engine::GameObject* g = world.CreateObject("Banner", &canvasObject);
    Rect(*g, {0.5f, 0}, {0.5f, 0}, {480, 64});
    g->AddComponent<engine::UiImage>()->color = engine::Color(1, 1, 1, 0);
    engine::GameObject* ad = world.CreateObject("Ad", g);
    Rect(*ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {468, 56});
    ad->AddComponent<engine::UiImage>()->color = engine::Color(0.96f, 0.94f, 0.88f, 1.0f);
    bannerClickSub = ad->AddComponent<engine::Button>()->onClick.Subscribe([] {
        if (engine::PracticeAdMediation* ads = Practice()) ads->Click();
    });
    engine::Text* label = Label(world, ad, "Label", 22, false, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->color = engine::Color(0.15f, 0.2f, 0.25f, 1.0f);
    label->SetText("Ad: practice banner");
    banner.Reset(g);
    g->SetActive(false);
}

// Returns at once when drawBanner was off during Build, since the banner reference is then empty.
// Turning drawBanner on later has no effect, as it is read only there.
void PracticeAdScreen::UpdateBanner(const engine::PracticeAdMediation& ads) {
    engine::GameObject* g = banner.Get();
    if (!g) return;
    const engine::PracticeBanner& b = ads.Banner();
    if (g->ActiveSelf() != b.visible) g->SetActive(b.visible);
    if (!b.visible) return;
    // The SDK's nine positions: rows top, centre, bottom; columns left, centre, right.
    const int p = static_cast<int>(b.position);
    static constexpr glm::vec2 kAnchors[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0.5f, 0.5f}, {0, 0.5f},
                                             {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    // Indexes 0 to 2 are the top row and 6 to 8 the bottom row, each from left to right. In the
    // middle row 3 is the centre, 4 the left and 5 the right. A value outside 0 to 8 falls back to
    // 7, bottom centre.
    const glm::vec2 a = kAnchors[p >= 0 && p <= 8 ? p : 7];
    if (auto* rt = g->GetComponent<engine::RectTransform>()) {
        rt->SetAnchorMin(a);
        rt->SetAnchorMax(a);
        // Using the anchor as the pivot too keeps the strip inside the screen and flush with its
        // edge. For {0.5, 0} the middle of its bottom edge sits on the middle of the screen's
        // bottom edge.
        rt->SetPivot(a);
        rt->SetAnchoredPosition({0, 0});
    }
    if (auto* bg = g->GetComponent<engine::UiImage>()) bg->color = b.background;
}

bool PracticeAdScreen::IsBannerShowing() const {
    const engine::GameObject* b = banner.Get();
    return b && b->ActiveSelf();
}

bool PracticeAdScreen::IsShowing() const {
    const engine::GameObject* r = root.Get();
    return r && r->ActiveSelf();
}

void PracticeAdScreen::Update() {
    engine::PracticeAdMediation* ads = Practice();
    engine::GameObject* r = root.Get();
    if (!ads || !r) return;
    // Comes before the overlay's early return, so the banner is kept up to date while no
    // full-screen ad is visible.
    UpdateBanner(*ads);
    const engine::PracticeAdOverlay& o = ads->Overlay();
    // SetActive is called only on a change, not every frame. While hidden, the texts keep their
    // last content, which is why Describe checks IsShowing first.
    if (r->ActiveSelf() != o.visible) r->SetActive(o.visible);
    if (!o.visible) return;

    const bool rewarded = o.format == engine::AdFormat::Rewarded;
    if (auto* t = title.Get()) t->SetText(FormatTitle(o.format));
    // At zero the number is blanked, not shown as "0".
    if (auto* t = countdown.Get()) t->SetText(o.Countdown() > 0 ? std::to_string(o.Countdown()) : "");
    if (auto* t = status.Get()) {
        if (rewarded)
            t->SetText(o.rewarded ? "Reward earned!" : "Watch to the end to get your reward");
        else
            t->SetText(o.Countdown() > 0 ? "Back to the game in a moment" : "Thanks for watching");
    }
    if (engine::GameObject* c = closeButton.Get())
        if (c->ActiveSelf() != o.CanClose()) c->SetActive(o.CanClose());
    // The label follows the reward, not the countdown: a rewarded ad that can be closed before the
    // reward is earned warns that closing forfeits it.
    if (auto* t = closeLabel.Get()) t->SetText(rewarded && !o.rewarded ? "Skip (no reward)" : "Close");
}

// Joins the three texts with a "|" after each and adds the close label only while the button is
// active. A finished rewarded ad that can be closed gives "Rewarded video||Reward earned!|Close",
// where the empty part is the blank countdown. The texts are those of the last Update, and the
// result is empty while no ad is up.
std::string PracticeAdScreen::Describe() const {
    if (!IsShowing()) return {};
    std::string out;
    for (const engine::Ref<engine::Text>* t : {&title, &countdown, &status})
        if (const engine::Text* text = t->Get()) out += text->text() + "|";
    const engine::GameObject* c = closeButton.Get();
    if (c && c->ActiveSelf())
        if (const engine::Text* text = closeLabel.Get()) out += text->text();
    return out;
}

} // namespace API::Ads
