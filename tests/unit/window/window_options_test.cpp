// The window programs' command line.
#include "window_options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using Action = window::WindowOptions::Action;

// One command line and what parse_options must make of it; `adapter` counts only in rows whose
// action is run.
struct OptionsCase {
    std::vector<std::string_view> arguments;
    Action action;
    pc::AdapterKind adapter;
    std::string_view problem;
};

// A repeated option takes its last value: cga followed by none gives none. The name may follow as
// its own argument or after an equals sign.
const OptionsCase OPTIONS_CASES[] = {
    {{}, Action::run, pc::AdapterKind::vga, ""},
    {{"--adapter", "ega"}, Action::run, pc::AdapterKind::ega, ""},
    {{"--adapter=herc"}, Action::run, pc::AdapterKind::hercules, ""},
    {{"--adapter", "cga", "--adapter", "none"}, Action::run, pc::AdapterKind::none, ""},
    {{"--help"}, Action::help, pc::AdapterKind::vga, ""},
    {{"--adapter", "ega", "--version"}, Action::version, pc::AdapterKind::vga, ""},
    {{"--bogus"}, Action::usage_error, pc::AdapterKind::vga, "unknown option --bogus"},
    {{"-h"}, Action::usage_error, pc::AdapterKind::vga, "unknown option -h"},
    {{"ega"}, Action::usage_error, pc::AdapterKind::vga, "unexpected argument ega"},
    {{"--adapter"}, Action::usage_error, pc::AdapterKind::vga, "option --adapter needs an adapter's name"},
    {{"--adapter", "xga"}, Action::usage_error, pc::AdapterKind::vga, "unknown adapter xga"},
};

TEST(WindowOptions, ReadTheCommandLine) {
    for (const OptionsCase& c : OPTIONS_CASES) {
        const window::WindowOptions options = window::parse_options(c.arguments);
        // Labels a failure by the first argument; the empty command line has no element 0 to read.
        const std::string_view first = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(options.action, c.action) << first;
        EXPECT_EQ(options.problem, c.problem) << first;
        // In the other rows vga is only a filler, as where ega comes before --version, so it is
        // not compared.
        if (c.action == Action::run) {
            EXPECT_EQ(options.adapter, c.adapter) << first;
        }
    }
}

}  // namespace
