/*
 * Works out what a terminal would send back for the queries a program writes. The scan steps from
 * one ESC to the next, picks out tmux passthrough strings, kitty graphics commands and the fixed
 * queries of a table, and passes over the rest. Between calls the only state is the caller's
 * `scanned`, so each call needs the same output, at most appended to. A query cut short at the end
 * leaves `scanned` on its ESC and is answered once the rest has come.
 */
#include "terminal_persona.h"

#include <algorithm>
#include <array>

namespace e2e {

namespace {

constexpr char ESC = '\x1b';
constexpr std::string_view STRING_END = "\x1b\\";
constexpr std::string_view TMUX_PASSTHROUGH = "\x1bPtmux;";

struct Query {
    std::string_view bytes;
    std::string_view xterm_reply, kitty_reply, attributes_only_reply, tmux_reply;
};

// An empty reply means the query is taken but not answered. No query is the start of another, so
// at most one matches at a given ESC. The sizes are constants that agree with each other (30 rows
// of 16 make 480, 80 columns of 8 make 640) and do not follow a resize.
constexpr std::array<Query, 7> QUERIES{{
    {"\x1b[c", "\x1b[?63;1;2;4;6;9;15;16;22;28c", "\x1b[?62;c", "\x1b[?1;2c", "\x1b[?1;2c"},
    {"\x1b[>q", "\x1bP>|XTerm(379)\x1b\\", "\x1bP>|kitty(0.26.5)\x1b\\", "", "\x1bP>|tmux 3.3a\x1b\\"},
    {"\x1b[?u", "", "\x1b[?0u", "", ""},
    {"\x1b[14t", "", "\x1b[4;480;640t", "", ""},
    {"\x1b[16t", "\x1b[6;16;8t", "\x1b[6;16;8t", "", ""},
    // tmux 3.3a gives the columns before the rows.
    {"\x1b[18t", "\x1b[8;30;80t", "\x1b[8;30;80t", "", "\x1b[8;80;30t"},
    {"\x1b[?2;4;0S", "\x1b[?2;0;1000;1000S", "", "", ""},
}};

std::string_view reply_of(const Query& q, Persona persona) {
    switch (persona) {
    case Persona::xterm_sixel: return q.xterm_reply;
    case Persona::kitty: return q.kitty_reply;
    case Persona::attributes_only: return q.attributes_only_reply;
    case Persona::tmux:
    case Persona::tmux_passthrough: return q.tmux_reply;
    case Persona::silent: break;
    }
    return {};
}

// A kitty graphics command: a query (a=q) gets its id back with OK from kitty.
std::string kitty_graphics_reply(std::string_view command, Persona persona) {
    if (persona != Persona::kitty || command.find("a=q") == std::string_view::npos) return {};
    const std::size_t id_at = command.find("i=");
    if (id_at == std::string_view::npos) return {};
    // With "i=31,a=q;AAAA" the id part is "i=31", giving "i=31;OK" in the reply. If neither
    // separator follows, the id runs to the end of the command.
    const std::size_t id_end = command.find_first_of(",;", id_at);
    return std::string("\x1b_G") + std::string(command.substr(id_at, id_end - id_at)) + ";OK" + std::string(STRING_END);
}

// What tmux passes on to the terminal outside: the string's content with
// its doubled ESCs made single again.
std::string passed_on(std::string_view content) {
    std::string out;
    for (std::size_t i = 0; i < content.size(); ++i) {
        out += content[i];
        // Skips the second ESC of a pair, so ESC ESC [ c becomes ESC [ c; a single ESC is kept.
        if (content[i] == ESC && i + 1 < content.size() && content[i + 1] == ESC) ++i;
    }
    return out;
}

// The replies in order, except that what the terminal outside tmux answers
// to a passthrough goes to `outside`, as it comes after tmux's own answers.
std::string answer(Persona persona, std::string_view output, std::size_t& scanned,
                   const std::vector<ReplyInstead>& instead, std::string& outside) {
    std::string replies;
    for (;;) {
        const std::size_t at = output.find(ESC, scanned);
        if (at == std::string_view::npos) {
            scanned = output.size();
            return replies;
        }
        const std::string_view rest = output.substr(at);
        if (rest.size() < 2) {
            scanned = at;
            return replies;
        }
        if ((persona == Persona::tmux || persona == Persona::tmux_passthrough) && rest.starts_with(TMUX_PASSTHROUGH)) {
            // Without passthrough tmux drops the string, escapes and all;
            // with it, xterm outside answers what it carries.
            const std::size_t end = rest.find(STRING_END, TMUX_PASSTHROUGH.size());
            std::size_t after = end;
            // An ESC before the one found means a doubled ESC followed by a backslash: the end of
            // a string inside the carried content, not of the passthrough itself. The search goes
            // on behind it.
            while (after != std::string_view::npos && after > 0 && rest[after - 1] == ESC)
                after = rest.find(STRING_END, after + STRING_END.size());
            if (after == std::string_view::npos) {
                scanned = at;
                return replies;
            }
            if (persona == Persona::tmux_passthrough) {
                const std::string carried = passed_on(rest.substr(TMUX_PASSTHROUGH.size(), after - TMUX_PASSTHROUGH.size()));
                std::size_t carried_scanned = 0;
                std::string none;
                // The carried text is scanned as xterm, which never enters this branch, so the
                // recursion is one level deep and `none` stays empty. The replacements in
                // `instead` do not apply to it.
                outside += answer(Persona::xterm_sixel, carried, carried_scanned, {}, none);
            }
            scanned = at + after + STRING_END.size();
            continue;
        }
        if (rest.starts_with("\x1b_G")) {
            const std::size_t end = rest.find(STRING_END);
            if (end == std::string_view::npos) {
                scanned = at;
                return replies;
            }
            replies += kitty_graphics_reply(rest.substr(0, end), persona);
            // Steps over the whole command whatever the persona, so nothing within it is taken for
            // a query.
            scanned = at + end + STRING_END.size();
            continue;
        }
        bool waiting_for_more = false;
        std::size_t next = at + 1;
        for (const Query& q : QUERIES) {
            if (rest.starts_with(q.bytes)) {
                // The first replacement for exactly this query wins, even where the persona itself
                // would stay silent.
                const auto other = std::find_if(instead.begin(), instead.end(),
                                                [&](const ReplyInstead& r) { return r.query == q.bytes; });
                replies += other == instead.end() ? reply_of(q, persona) : std::string_view(other->reply);
                next = at + q.bytes.size();
                break;
            }
            if (q.bytes.starts_with(rest)) waiting_for_more = true;
        }
        // Output ending in ESC [ 1 may still become one of three size queries, so it is kept for
        // the next call. A sequence that can no longer match loses just its ESC, and the search
        // resumes right behind it.
        if (waiting_for_more && next == at + 1) {
            scanned = at;
            return replies;
        }
        scanned = next;
    }
}

}  // namespace

std::string answer_queries(Persona persona, std::string_view output, std::size_t& scanned,
                           const std::vector<ReplyInstead>& instead) {
    std::string outside;
    std::string replies = answer(persona, output, scanned, instead, outside);
    // The outside replies come last only among those of one call.
    return replies + outside;
}

}  // namespace e2e
