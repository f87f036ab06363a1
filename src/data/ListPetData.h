#pragma once

#include "engine/event/Event.h"
#include "src/data/PetData.h"

#include <memory>
#include <string>
#include <vector>

/// Every pet and the chosen one.
class ListPetData {
public:
    std::vector<std::shared_ptr<PetData>> Pets;

    /// Raised after the chosen pet was saved.
    static inline engine::Event<> OnChangeUsingPet;

    std::string UsingPetID() const;
    void SetUsingPetID(const std::string& id);
    /// The chosen pet, or null.
    std::shared_ptr<PetData> UsingPet() const;
    std::shared_ptr<PetData> GetData(const std::string& id) const;
};
