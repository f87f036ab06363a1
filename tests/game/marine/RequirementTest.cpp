/*
 * Pins down the rules for an order of fish, held as a list of kinds with current and wanted
 * quantities. One test covers validity, fulfilment and price, and the others follow a list into
 * JSON text and back, including text that is broken. Kinds are built by hand, so no content is
 * loaded.
 */
#include "engine/assets/Json.h"
#include "src/data/MarinerData.h"
#include "src/marine/MarinerRequirement.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<MarinerData> Kind(const char* id, int price) {
    auto d = std::make_shared<MarinerData>();
    d->ID = id;
    d->Price = price;
    return d;
}

} // namespace

TEST(MarinerRequirements, AnswerValidityFulfilmentAndPrice) {
    const std::vector<MarinerRequirement> none;
    // An empty order is not valid, yet counts as met because no entry falls short; callers need
    // both answers.
    EXPECT_FALSE(MarinerRequirementHelper::IsValid(none));
    EXPECT_TRUE(MarinerRequirementHelper::IsMeetRequirements(none));
    std::vector<MarinerRequirement> order = {{Kind("clownfish", 30), 0, 2}, {Kind("tang", 50), 1, 1}};
    EXPECT_TRUE(MarinerRequirementHelper::IsValid(order));
    // 2 * 30 + 1 * 50 = 110: the wanted quantity is priced, and the tang already delivered takes
    // nothing off.
    EXPECT_EQ(MarinerRequirementHelper::GetTotalPrice(order), 110);
    EXPECT_FALSE(MarinerRequirementHelper::IsMeetRequirements(order));
    order[0].CurrentQuantity = 2;
    EXPECT_TRUE(MarinerRequirementHelper::IsMeetRequirements(order));
    order.push_back({nullptr, 0, 1});
    EXPECT_FALSE(MarinerRequirementHelper::IsValid(order)) << "an entry without a kind";
}

TEST(MarinerRequirements, TextFormRoundTripsQuantitiesAndOrder) {
    const std::vector<MarinerRequirement> order = {{Kind("clownfish", 30), 0, 1}, {Kind("tang", 50), 3, 4}};
    const std::string text = MarinerRequirementHelper::ToJson(order);
    const engine::Json j = engine::Json::parse(text);
    ASSERT_TRUE(j.contains("Requirements"));
    // Comparing the dumped text fixes the key order as well as the values; sorted keys would put
    // CurrentQuantity first.
    EXPECT_EQ(j["Requirements"][0].dump(), R"({"ProductID":"clownfish","CurrentQuantity":0,"TotalQuantity":1})");
    const auto back = MarinerRequirementHelper::FromJson(text);
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].Product, nullptr) << "the text holds only the kind's ID";
        EXPECT_EQ(back[i].CurrentQuantity, order[i].CurrentQuantity);
        EXPECT_EQ(back[i].TotalQuantity, order[i].TotalQuantity);
    }
    EXPECT_EQ(MarinerRequirementHelper::ProductIDs(text), (std::vector<std::string>{"clownfish", "tang"}));
}

TEST(MarinerRequirements, MalformedTextReadsAsEmptyOrZero) {
    EXPECT_TRUE(MarinerRequirementHelper::FromJson("not json").empty());
    // This text is valid JSON, but the list is a number, so it reads as empty just like text that
    // does not parse.
    EXPECT_TRUE(MarinerRequirementHelper::FromJson(R"({"Requirements":5})").empty());
    const auto back = MarinerRequirementHelper::FromJson(
        R"({"Requirements":[{"ProductID":"x","CurrentQuantity":-4,"TotalQuantity":"two"}]})");
    // The entry is kept although neither quantity is usable: the negative number and the word both
    // become 0.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].CurrentQuantity, 0);
    EXPECT_EQ(back[0].TotalQuantity, 0);
}
