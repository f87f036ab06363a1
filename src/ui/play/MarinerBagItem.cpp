/*
 * Keeps one row's number, avatar and visibility in line with its bag entry. A plain update writes
 * the number at once. A catch stores it at once but writes the text only when a pooled icon has
 * landed, so Quantity() can be ahead of what is shown.
 */
#include "src/ui/play/MarinerBagItem.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/core/PoolObjects.h"
#include "src/data/MarinerData.h"
#include "src/player/bag/MarinerBagData.h"

#include <string>

using BrivoExtension::Common::PoolObjects;

void MarinerBagItem::SetData(std::shared_ptr<MarinerData> d) {
    data.asset = std::move(d);
    if (engine::UiImage* a = avatar.Get(); a && data) a->SetSpriteName(data->Avatar);
}

void MarinerBagItem::Show() {
    if (engine::Text* t = quantitiesText.Get()) t->SetText(std::to_string(quantities));
}

void MarinerBagItem::OnUpdateValue(const MarinerBagData& entry) {
    quantities = entry.Quantity;
    // A row hidden here is switched on again by GetFish.
    if (quantities == 0 && !alwayDisplay) gameObject().SetActive(false);
    Show();
}

void MarinerBagItem::GetFish(const MarinerBagData& entry, engine::Transform* getPoint) {
    quantities = entry.Quantity;
    gameObject().SetActive(true);
    engine::Ref<MarinerBagItem> self(this);
    // Shows the stored quantity, not this catch's own: if catches bring it to 4 and then 5 while
    // both icons fly, the first landing already shows 5.
    auto land = [self] {
        MarinerBagItem* row = self.Get();
        if (!row) return;
        if (SpringAnimation* anim = row->avatarHightLightAnim.Get()) anim->Play(nullptr);
        row->Show();
    };
    PoolObjects* pools = PoolObjects::Ins();
    engine::GameObject* parent = parentRect.Get();
    engine::Camera* camera = engine::Camera::Main();
    auto* parentRt = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    CollectedMarinerIcon* icon = pools && catchFishItemPrefab && parentRt
                                     ? pools->SpawnObject(catchFishItemPrefab.Get(), &parent->transform())
                                     : nullptr;
    // Without a pool, template or parent rect there is no flight, and the number still changes.
    if (!icon) {
        land();
        return;
    }
    glm::vec2 from(0.0f);
    if (camera && getPoint) {
        const glm::vec3 screen = camera->WorldToScreenPoint(getPoint->Position());
        // Only a point in front of the camera gives a usable screen position; otherwise the icon
        // starts at anchored (0, 0).
        if (screen.z > 0.0f) from = parentRt->ScreenPointToLocal(glm::vec2(screen));
    }
    if (data) icon->SetImage(data->Avatar);
    // Taken once at launch, so the flight does not follow a row that moves meanwhile.
    const glm::vec3 target = avatar ? avatar->transform().Position() : transform().Position();
    icon->PlayGetAnimation(from, target, land);
}
