// Each row of the adapter table describes a card the emulated PC can run:
// found by its name, its memory in powers of two, its windows inside its
// memory, and every BIOS mode it sets one the card can show.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <optional>

#include "adapter_models.h"
#include "adapter_names.h"
#include "video_mode.h"

namespace {

TEST(AdapterModels, EachRowIsFoundByItsName) {
    for (const pc::AdapterModel& model : pc::ADAPTER_MODELS) EXPECT_EQ(pc::adapter_named(model.name), model.kind) << model.name;
    EXPECT_EQ(pc::adapter_named("VGA"), std::nullopt);
}

TEST(AdapterModels, EachRowDescribesMemoryAndModesTheCardCanRun) {
    for (const pc::AdapterModel& model : pc::ADAPTER_MODELS) {
        EXPECT_EQ(model.memory == pc::CardMemory::none, model.memory_size == 0) << model.name;
        EXPECT_TRUE(model.memory_size == 0 || std::has_single_bit(model.memory_size)) << model.name;
        for (const pc::MemoryWindow& window : model.packed_windows) {
            if (window.size == 0) continue;
            EXPECT_EQ(model.memory, pc::CardMemory::packed) << model.name;
            EXPECT_TRUE(std::has_single_bit(window.size)) << model.name;
            EXPECT_LE(window.start + window.size, model.memory_size) << model.name;
        }
        for (int number = 0; number < std::numeric_limits<pc::BiosModes>::digits; ++number) {
            const auto mode = static_cast<std::uint8_t>(number);
            EXPECT_TRUE(!pc::sets_bios_mode(model, mode) || pc::video_mode(mode)) << model.name << " mode " << number;
        }
    }
}

}  // namespace
