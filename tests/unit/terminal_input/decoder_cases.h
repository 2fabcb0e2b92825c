// Byte sequences terminals send, with what the decoder must make of them.
// Shared by the unit tests and the decoder fuzz target.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace term_cases {

using namespace std::string_view_literals;

struct KeyCase {
    std::string_view bytes;
    std::uint16_t key;
};

// Complete on their last byte, each one key.
inline constexpr auto key_cases = std::to_array<KeyCase>({
    // F1-F12: xterm, rxvt, linux console, kitty
    {"\033OP"sv, 0x13B}, {"\033OQ"sv, 0x13C}, {"\033OR"sv, 0x13D}, {"\033OS"sv, 0x13E},
    {"\033[11~"sv, 0x13B}, {"\033[12~"sv, 0x13C}, {"\033[13~"sv, 0x13D}, {"\033[14~"sv, 0x13E},
    {"\033[15~"sv, 0x13F}, {"\033[17~"sv, 0x140}, {"\033[18~"sv, 0x141}, {"\033[19~"sv, 0x142},
    {"\033[20~"sv, 0x143}, {"\033[21~"sv, 0x144}, {"\033[23~"sv, 0x185}, {"\033[24~"sv, 0x186},
    {"\033[[A"sv, 0x13B}, {"\033[[B"sv, 0x13C}, {"\033[[C"sv, 0x13D}, {"\033[[D"sv, 0x13E},
    {"\033[[E"sv, 0x13F}, {"\033[P"sv, 0x13B}, {"\033[Q"sv, 0x13C}, {"\033[R"sv, 0x13D},
    {"\033[S"sv, 0x13E},
    // Shift, Ctrl, Alt + function keys, and the combinations
    {"\033[1;2P"sv, 0x154}, {"\033[1;2Q"sv, 0x155}, {"\033[1;2R"sv, 0x156}, {"\033[1;2S"sv, 0x157},
    {"\033[15;2~"sv, 0x158}, {"\033[21;2~"sv, 0x15D}, {"\033[23;2~"sv, 0x187}, {"\033[24;2~"sv, 0x188},
    {"\033[1;5P"sv, 0x15E}, {"\033[1;5R"sv, 0x160}, {"\033[21;5~"sv, 0x167}, {"\033[23;5~"sv, 0x189},
    {"\033[24;5~"sv, 0x18A}, {"\033[1;3P"sv, 0x168}, {"\033[1;3S"sv, 0x16B}, {"\033[21;3~"sv, 0x171},
    {"\033[23;3~"sv, 0x18B}, {"\033[24;3~"sv, 0x18C}, {"\033[1;4P"sv, 0x168}, {"\033[1;6P"sv, 0x15E},
    {"\033[1;7P"sv, 0x168}, {"\033[1;8P"sv, 0x168}, {"\033O2P"sv, 0x154}, {"\033O5R"sv, 0x160},
    {"\033O1;3S"sv, 0x16B}, {"\033[13;2~"sv, 0x156},
    // rxvt: F13-F20 for Shift+F3-F10, $ Shift, ^ Ctrl, @ Ctrl+Shift
    {"\033[25~"sv, 0x156}, {"\033[26~"sv, 0x157}, {"\033[28~"sv, 0x158}, {"\033[29~"sv, 0x159},
    {"\033[31~"sv, 0x15A}, {"\033[32~"sv, 0x15B}, {"\033[33~"sv, 0x15C}, {"\033[34~"sv, 0x15D},
    {"\033[11^"sv, 0x15E}, {"\033[23$"sv, 0x187}, {"\033[24^"sv, 0x18A}, {"\033[2^"sv, 0x192},
    {"\033[3$"sv, 0x153}, {"\033[5^"sv, 0x184}, {"\033[7@"sv, 0x177},
    // cursor and editing keys
    {"\033[A"sv, 0x148}, {"\033[B"sv, 0x150}, {"\033[C"sv, 0x14D}, {"\033[D"sv, 0x14B},
    {"\033[H"sv, 0x147}, {"\033[F"sv, 0x14F}, {"\033OA"sv, 0x148}, {"\033OB"sv, 0x150},
    {"\033OC"sv, 0x14D}, {"\033OD"sv, 0x14B}, {"\033OH"sv, 0x147}, {"\033OF"sv, 0x14F},
    {"\033[1~"sv, 0x147}, {"\033[4~"sv, 0x14F}, {"\033[7~"sv, 0x147}, {"\033[8~"sv, 0x14F},
    {"\033[2~"sv, 0x152}, {"\033[3~"sv, 0x153}, {"\033[5~"sv, 0x149}, {"\033[6~"sv, 0x151},
    {"\033[E"sv, 0x14C}, {"\033OE"sv, 0x14C}, {"\033[G"sv, 0x14C}, {"\033[Z"sv, 0x10F},
    // Shift + cursor keys give the plain keys
    {"\033[1;2A"sv, 0x148}, {"\033[2;2~"sv, 0x152}, {"\033[a"sv, 0x148}, {"\033[b"sv, 0x150},
    {"\033[c"sv, 0x14D}, {"\033[d"sv, 0x14B},
    // Ctrl + cursor keys
    {"\033[1;5D"sv, 0x173}, {"\033[1;5C"sv, 0x174}, {"\033[1;5F"sv, 0x175}, {"\033[6;5~"sv, 0x176},
    {"\033[1;5H"sv, 0x177}, {"\033[5;5~"sv, 0x184}, {"\033[1;5A"sv, 0x18D}, {"\033[1;5B"sv, 0x191},
    {"\033[2;5~"sv, 0x192}, {"\033[3;5~"sv, 0x193}, {"\033[1;5E"sv, 0x18F}, {"\033[5D"sv, 0x173},
    {"\033Oa"sv, 0x18D}, {"\033Ob"sv, 0x191}, {"\033Oc"sv, 0x174}, {"\033Od"sv, 0x173},
    {"\033[1;5Z"sv, 0x194},
    // Alt + cursor keys, also as ESC + the plain sequence
    {"\033[1;3H"sv, 0x197}, {"\033[1;3A"sv, 0x198}, {"\033[5;3~"sv, 0x199}, {"\033[1;3D"sv, 0x19B},
    {"\033[1;3C"sv, 0x19D}, {"\033[1;3F"sv, 0x19F}, {"\033[1;3B"sv, 0x1A0}, {"\033[6;3~"sv, 0x1A1},
    {"\033[2;3~"sv, 0x1A2}, {"\033[3;3~"sv, 0x1A3}, {"\033\033[A"sv, 0x198}, {"\033\033[3~"sv, 0x1A3},
    {"\033\033OP"sv, 0x168}, {"\033\033[[B"sv, 0x169}, {"\033\033[97u"sv, 0x11E},
    // keypad in application mode
    {"\033OM"sv, 0x0D}, {"\033Oj"sv, '*'}, {"\033Ok"sv, '+'}, {"\033Ol"sv, ','}, {"\033Om"sv, '-'},
    {"\033On"sv, '.'}, {"\033Oo"sv, '/'}, {"\033Op"sv, '0'}, {"\033Oy"sv, '9'}, {"\033OX"sv, '='},
    // Alt + byte
    {"\033a"sv, 0x11E}, {"\033A"sv, 0x11E}, {"\033q"sv, 0x110}, {"\033z"sv, 0x12C}, {"\033m"sv, 0x132},
    {"\033o"sv, 0x118}, {"\033p"sv, 0x119}, {"\0331"sv, 0x178}, {"\0339"sv, 0x180}, {"\0330"sv, 0x181},
    {"\033-"sv, 0x182}, {"\033="sv, 0x183}, {"\033!"sv, 0x178}, {"\033+"sv, 0x183}, {"\033;"sv, 0x127},
    {"\033'"sv, 0x128}, {"\033`"sv, 0x129}, {"\033\\"sv, 0x12B}, {"\033,"sv, 0x133}, {"\033."sv, 0x134},
    {"\033/"sv, 0x135}, {"\033{"sv, 0x11A}, {"\033}"sv, 0x11B}, {"\033?"sv, 0x135}, {"\033 "sv, 0x20},
    {"\033\t"sv, 0x1A5}, {"\033\r"sv, 0x11C}, {"\033\x7f"sv, 0x10E}, {"\033\x08"sv, 0x10E},
    {"\033\x01"sv, 0x11E}, {"\033\x1c"sv, 0x1C}, {"\033\x00"sv, 0x103},
    // kitty keyboard protocol
    {"\033[27u"sv, 27}, {"\033[27;3u"sv, 0x101}, {"\033[27;5u"sv, 27}, {"\033[27;2u"sv, 27},
    {"\033[13u"sv, 13}, {"\033[13;2u"sv, 13}, {"\033[13;3u"sv, 0x11C}, {"\033[13;5u"sv, 10},
    {"\033[9u"sv, 9}, {"\033[9;2u"sv, 0x10F}, {"\033[9;5u"sv, 0x194}, {"\033[9;3u"sv, 0x1A5},
    {"\033[127u"sv, 127}, {"\033[127;3u"sv, 0x10E}, {"\033[127;5u"sv, 127}, {"\033[97u"sv, 'a'},
    {"\033[97;2u"sv, 'A'}, {"\033[97;5u"sv, 1}, {"\033[99;5u"sv, 3}, {"\033[115;5u"sv, 19},
    {"\033[122;5u"sv, 26}, {"\033[97;6u"sv, 1}, {"\033[97;3u"sv, 0x11E}, {"\033[97;7u"sv, 0x11E},
    {"\033[91;5u"sv, 27}, {"\033[93;5u"sv, 0x1D}, {"\033[32;5u"sv, 0x103}, {"\033[50;5u"sv, 0x103},
    {"\033[54;5u"sv, 0x1E}, {"\033[49;3u"sv, 0x178}, {"\033[49;5u"sv, '1'}, {"\033[233u"sv, 0x82},
    {"\033[8364u"sv, '?'}, {"\033[97:65;5u"sv, 1}, {"\033[97;5:1u"sv, 1}, {"\033[97;5:2u"sv, 1},
    {"\033[97;69u"sv, 1}, {"\033[57399u"sv, '0'}, {"\033[57414u"sv, 13}, {"\033[57417u"sv, 0x14B},
    {"\033[57419;5u"sv, 0x18D}, {"\033[57427u"sv, 0x14C}, {"\033[57427~"sv, 0x14C},
    {"\033[1;5Q"sv, 0x15F},
    // xterm modifyOtherKeys
    {"\033[27;5;97~"sv, 1}, {"\033[27;3;97~"sv, 0x11E},
});

// A typed character in UTF-8, one key each.
inline constexpr auto utf8_cases = std::to_array<KeyCase>({
    {"\xc3\xa9"sv, 0x82},          // é
    {"\xc3\xbc"sv, 0x81},                  // ü
    {"\xc2\xa3"sv, 0x9C},                  // £
    {"\xc3\x9f"sv, 0xE1},                  // ß
    {"\xc3\x87"sv, 0x80},                  // Ç
    {"\xc2\xa0"sv, 0xFF},                  // no-break space
    {"\xc2\xa7"sv, 0x15},                  // §
    {"\xe2\x96\x91"sv, 0xB0},              // ░
    {"\xce\xb1"sv, 0xE0},                  // α
    {"\xe2\x8c\x82"sv, 0x7F},              // ⌂
    {"\xe2\x82\xac"sv, '?'},               // €: not in code page 437
    {"\xf0\x9f\x98\x80"sv, '?'},           // an emoji
    {"\xe2\x86\x90"sv, '?'},               // ←: its code page 437 code is 27
    {"\xf4\x8f\xbf\xbf"sv, '?'},           // U+10FFFF
});

// Replies to queries, each one reply event carrying exactly these bytes.
inline constexpr std::array reply_cases = {
    "\033[?63;1;2;4;6;9;15;16;22;28c"sv,   // xterm -ti vt340
    "\033[?62;c"sv,                        // kitty
    "\033[?1;2c"sv,                        // tmux
    "\033[>1;4000;15c"sv,                  // secondary device attributes
    "\033P>|XTerm(379)\033\\"sv,
    "\033P>|kitty(0.26.5)\033\\"sv,
    "\033P>|tmux 3.3a\033\\"sv,
    "\033P>|XTerm(379)\x9c"sv,             // 8-bit ST
    "\033_Gi=31;OK\033\\"sv,
    "\033_Gi=31;ENOENT:no such image\033\\"sv,
    "\033[?0u"sv,
    "\033[?1u"sv,
    "\033[4;480;640t"sv,
    "\033[6;16;8t"sv,
    "\033[8;30;80t"sv,
    "\033[?2;0;1000;1000S"sv,            // the largest sixel image
    "\033[?2;3;0S"sv,
    "\033[24;80R"sv,                       // cursor position
    "\033[1;1R"sv,
    "\033[0n"sv,
    "\033[?2026;2$y"sv,
    "\033[<0;10;5M"sv,                     // a mouse report
    "\033]11;rgb:0000/0000/0000\x07"sv,
    "\033]11;rgb:ffff/ffff/ffff\033\\"sv,
    "\033]2;\xc3\x9c\033\\"sv,             // Ü: its UTF-8 holds 0x9C, which is not ST here
};

// Key sequences no PC key matches: each one UNKNOWN_KEY.
inline constexpr std::array unknown_key_cases = {
    "\033[99~"sv, "\033[1;2X"sv, "\033Oz"sv, "\033O1;2;3;4;5P"sv, "\033[[Z"sv, "\033[0u"sv,
    "\033[57441u"sv,          // kitty: left Shift
    "\033[57376u"sv,          // kitty: F13
    "\033[57428;5u"sv,        // kitty: Ctrl+media play
    "\033[1114112u"sv, "\033[55296u"sv, "\033[u"sv, "\033[97;300u"sv, "\033[5;999A"sv,
    "\033[2;3;4;5;6~"sv, "\033[1;2;3A"sv, "\033[99999999999999999999~"sv, "\033[2a"sv,
    "\033[3;2Z"sv, "\033[1;2;3;4;5u"sv, "\033[27;5;1114112~"sv, "\033[J"sv,
};

// Reports and markers that mean nothing here: dropped whole.
inline constexpr std::array swallowed_cases = {
    "\033[200~"sv, "\033[201~"sv, "\033[1 q"sv, "\033[97;5:3u"sv, "\033[12;2$y"sv,
    "\033[I"sv, "\033[O"sv,   // focus in and out
    "\033[0;10;5M"sv,          // a mouse report (urxvt)
    "\033[2;1;1;112;112;1;0x"sv,
};

}  // namespace term_cases
