/*
 * Places a pooled product and routes its collection into OnPlayerCollect, the hook that subclasses
 * override to credit something.
 */
#include "src/aquarium/Product.h"

#include "engine/core/GameObject.h"
#include "src/art/MoneyPileArt.h"
#include "src/core/Transformer.h"

void Product::Awake() {
    transformer_.Reset(GetComponent<BrivoExtension::Common::Transformer>());
}

void Product::SetValue(int v) {
    value = v;
    if (auto* art = gameObject().GetComponentInChildren<game::MoneyPileArt>(true)) art->SetAmount(v);
}

void Product::Init(const glm::vec3& startPosition, const glm::vec3& startRotation) {
    transform().SetPosition(startPosition);
    transform().SetLocalEulerAngles(startRotation);
    transform().SetLocalScale(glm::vec3(1.0f));
    // Without a Transformer the product stands at full scale from the start.
    if (auto* t = Transformer()) t->ScaleUp();
}

void Product::OnCollected(FisherMan&) {
    OnPlayerCollect();
}
