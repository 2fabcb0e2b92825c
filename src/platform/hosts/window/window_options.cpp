/*
 * Turns the argument list into one WindowOptions in a single left-to-right pass. Help, version or
 * the first error ends the pass at once, leaving later arguments unread; otherwise the action
 * stays at run.
 */
#include "window_options.h"

#include "adapter_names.h"

namespace window {
namespace {

constexpr std::string_view ADAPTER_OPTION = "--adapter";

// The adapter keeps its default here, even if an earlier argument had chosen another.
WindowOptions only(WindowOptions::Action action, std::string problem = {}) {
    WindowOptions options;
    options.action = action;
    options.problem = std::move(problem);
    return options;
}

WindowOptions usage_error(std::string problem) { return only(WindowOptions::Action::usage_error, std::move(problem)); }

}  // namespace

WindowOptions parse_options(std::span<const std::string_view> arguments) {
    WindowOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help") return only(WindowOptions::Action::help);
        if (argument == "--version") return only(WindowOptions::Action::version);
        std::string_view name;
        if (argument == ADAPTER_OPTION) {
            if (i + 1 == arguments.size()) return usage_error("option --adapter needs an adapter's name");
            // Takes the next argument whatever it looks like, so "--adapter --help" looks up
            // "--help" as a name.
            name = arguments[++i];
        } else if (argument.starts_with("--adapter=")) {
            // The extra 1 skips the equals sign: "--adapter=ega" is cut after 10 characters,
            // leaving "ega".
            name = argument.substr(ADAPTER_OPTION.size() + 1);
        } else if (argument.starts_with("-")) {
            return usage_error("unknown option " + std::string(argument));
        } else {
            return usage_error("unexpected argument " + std::string(argument));
        }
        const auto adapter = pc::adapter_named(name);
        if (!adapter) return usage_error("unknown adapter " + std::string(name));
        // When the option is repeated, the last adapter wins, though each name must be known.
        options.adapter = *adapter;
    }
    return options;
}

}  // namespace window
