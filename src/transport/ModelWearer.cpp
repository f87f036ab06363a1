/*
 * Keeps one copy of a model list's look under each wearer. Start dresses the wearers for the first
 * time, and from then on changes to the list's choice or to ownership of one of its records run
 * Wear again. Wear destroys and rebuilds the copies, holding them in worn_ at the same index as
 * their wearer.
 */
#include "src/transport/ModelWearer.h"

#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "src/data/ListModelData.h"
#include "src/data/ModelData.h"

std::shared_ptr<ModelData> ModelWearer::ShownModel() const {
    ListModelData* list = modelData.Get();
    if (!list) return nullptr;
    return list->UsingModel();
}

engine::GameObject* ModelWearer::Worn(std::size_t i) const {
    return i < worn_.size() ? worn_[i].Get() : nullptr;
}

bool ModelWearer::IsMine(const ListModelData& list) const {
    const ListModelData* mine = modelData.Get();
    // Another instance of the list with the same ID counts as this one.
    return mine && (mine == &list || mine->ID == list.ID);
}

void ModelWearer::Awake() {
    onChangeUsing_ = ListModelData::OnChangeUsingModel.Subscribe([this](ListModelData& list, const std::string&) {
        // Changes before Start are skipped, since Start dresses the wearers from the current
        // choice anyway.
        if (started_ && IsMine(list)) Wear();
    });
    // Buying the look already chosen (or losing it) changes what may be worn.
    onChangeOwned_ = LockedFeatureData::OnChangeOwnedState.Subscribe([this](LockedFeatureData& record) {
        ListModelData* list = modelData.Get();
        // The event can carry a record from elsewhere, so the ID is looked up in this list first.
        if (started_ && list && list->GetData(record.ID)) Wear();
    });
}

void ModelWearer::Start() {
    started_ = true;
    if (!modelData) {
        engine::Log::Warningf("{}: no model list to wear", gameObject().Path());
        return;
    }
    Wear();
}

void ModelWearer::Wear() {
    std::shared_ptr<ModelData> model = ShownModel();
    engine::GameObject* prefab = model ? model->Prefab.Get() : nullptr;
    if (model && !prefab) engine::Log::Warningf("{}: look '{}' has no template", gameObject().Path(), model->ID);
    // A wearer added or rebuilt since the last change gets its look too, so each call redoes all.
    std::vector<engine::GameObject*> targets;
    for (const auto& w : wearers)
        targets.push_back(w.Get());
    if (wearers.empty()) targets.push_back(&gameObject());
    worn_.resize(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The old copy goes before the checks below, so a wearer whose slot is not found ends up
        // bare.
        if (engine::GameObject* old = worn_[i].Get()) GetWorld().Destroy(old);
        worn_[i].Reset(nullptr);
        engine::GameObject* wearer = targets[i];
        // An empty entry still uses up its index, which keeps Worn(i) in step with wearers[i].
        if (!wearer) continue;
        engine::GameObject* at = slot.empty() ? wearer : wearer->FindChild(slot);
        if (!at) {
            engine::Log::Warningf("{}: '{}' has no '{}' to wear a look on", gameObject().Path(), wearer->Path(), slot);
            continue;
        }
        engine::GameObject* made = prefab ? engine::Instantiate(*prefab, at) : nullptr;
        worn_[i].Reset(made);
        // The slot's own mesh comes back when there is no template to copy.
        if (hideSlotMesh)
            if (auto* own = at->GetComponent<engine::MeshRenderer>()) own->SetEnabled(made == nullptr);
    }
}
