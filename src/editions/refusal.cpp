/*
 * Leaves graphics mode before printing, so the message lands on the text screen.
 */
#include "refusal.h"

#include "graphics.h"
#include "runtime.h"

void refuse_adapter(const char* message) {
    restorecrtmode();
    pc::puts(message);
    pc::exit(REFUSAL_STATUS);
}
