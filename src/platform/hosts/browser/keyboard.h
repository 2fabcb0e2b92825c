// The console keyboard in the browser: the program's reads of one
// character, served from the page's keys. Each time the program waits with
// no key left, the screen is shown first; keys typed ahead are taken without
// showing frames nobody would see.
#pragma once

namespace browser {

// The next console character: the program sleeps until a key is there.
int read_console_char();

}  // namespace browser
