// The web page offers the adapters the table marks as shown in the page, in
// the table's order, by their names and labels.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "adapter_models.h"

namespace {

using Option = std::pair<std::string, std::string>;  // value, label

std::vector<Option> adapter_options_of_page() {
    std::ifstream in(PAGE_HTML);
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    std::smatch list;
    if (!std::regex_search(page, list, std::regex(R"re(<select id="adapter"[^>]*>([\s\S]*?)</select>)re"))) return {};
    const std::string options = list[1];
    const std::regex option(R"re(<option value="([^"]*)">([^<]*)</option>)re");
    std::vector<Option> found;
    for (auto it = std::sregex_iterator(options.begin(), options.end(), option); it != std::sregex_iterator(); ++it)
        found.emplace_back((*it)[1], (*it)[2]);
    return found;
}

TEST(PageAdapters, ThePageListsTheRowsShownInThePageByNameAndLabel) {
    std::vector<Option> shown;
    for (const pc::AdapterModel& model : pc::ADAPTER_MODELS)
        if (model.in_page) shown.emplace_back(model.name, model.label);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(adapter_options_of_page(), shown);
}

}  // namespace
